// SPDX-License-Identifier: MIT
// The glossary of the program on screen: each text it writes, as it
// writes it, with its meaning in the page's language (in German, in plain
// words). The texts are the programs' own; the meanings are in the
// catalogues under glossary.ID.
'use strict';

(function (page) {
  const feetPrompt = { shown: 'Geben Sie Feet ein:', id: 'feetPrompt' };
  const inchPrompt = { shown: 'Geben Sie Inch ein:', id: 'inchPrompt' };
  // Not German, but the form of every length the distance programs write;
  // zxx is the tag of text in no language.
  const length = { shown: '5\'-8.5"', id: 'length', lang: 'zxx' };
  const prompts = [feetPrompt, inchPrompt];
  const part = { shown: 'Modell …, Teil …, Preis DM …', id: 'part' };

  const GLOSSARY = {
    distsum: [...prompts, length, { shown: '… + … = …', id: 'sum', lang: 'zxx' },
      { shown: 'Floating point error: Overflow. Abnormal program termination', id: 'errorStop', lang: 'en' }],
    distbuild: [...prompts, length, { shown: 'dist1 = … dist2 = … dist3 = …', id: 'distbuildLengths', lang: 'zxx' }],
    lenshow: [...prompts, length, { shown: 'd1 = … d2 = …', id: 'lenshowLengths', lang: 'zxx' }],
    distmethods: [...prompts, length, { shown: 'dist1 = … dist2 = …', id: 'distmethodsLengths', lang: 'zxx' }],
    roomsize: [{ shown: 'Esszimmerfläche beträgt … Quadratfuss', id: 'roomArea' }],
    itemcopy: [part],
    itemclass: [part],
    weekgap: [{ shown: 'Tagesdifferenz = …', id: 'dayDifference' }, { shown: 'Tag 1 kommt vor Tag2', id: 'dayOrder' }],
    rangechart: [{ shown: 'Datentyp  Wertbereich', id: 'rangeHeading' }, { shown: 'Char, int, long', id: 'rangeTypes' },
      { shown: '-128 bis 127', id: 'rangeTo' }],
    rulelines: [],
  };

  // The glossary of the program into the list (a dl); a program without
  // German text says so.
  function showGlossary(list, programName) {
    const { text } = page.language;
    const entries = GLOSSARY[programName] ?? [];
    list.lang = page.language.language;
    if (entries.length === 0) {
      const none = document.createElement('dd');
      none.textContent = text('glossary.none');
      list.replaceChildren(none);
      return;
    }
    list.replaceChildren(...entries.flatMap(({ shown, id, lang = 'de' }) => {
      const term = document.createElement('dt');
      term.textContent = shown;
      term.lang = lang;
      const meaning = document.createElement('dd');
      meaning.textContent = text(`glossary.${id}`);
      return [term, meaning];
    }));
  }

  page.glossary = { GLOSSARY, showGlossary };
})(globalThis.demoPage ??= {});
