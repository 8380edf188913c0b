// SPDX-License-Identifier: MIT
// The glossary of the program on screen: each text it writes, as it
// writes it, with its meaning in the page's language (in German, in plain
// words). The texts are the programs' own; each meaning is the page's
// text of its key.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const feetPrompt = { shown: 'Geben Sie Feet ein:', meaning: 'meaningFeetPrompt' };
  const inchPrompt = { shown: 'Geben Sie Inch ein:', meaning: 'meaningInchPrompt' };
  // Not German, but the form of every length the distance programs write;
  // zxx is the tag of text in no language.
  const length = { shown: '5\'-8.5"', meaning: 'meaningLength', lang: 'zxx' };
  const prompts = [feetPrompt, inchPrompt];
  const part = { shown: 'Modell …, Teil …, Preis DM …', meaning: 'meaningPart' };

  const GLOSSARY = {
    distsum: [
      ...prompts,
      length,
      { shown: '… + … = …', meaning: 'meaningSum', lang: 'zxx' },
      {
        shown: 'Floating point error: Overflow. Abnormal program termination',
        meaning: 'meaningErrorStop',
        lang: 'en',
      },
    ],
    distbuild: [
      ...prompts,
      length,
      { shown: 'dist1 = … dist2 = … dist3 = …', meaning: 'meaningDistbuildLengths', lang: 'zxx' },
    ],
    lenshow: [...prompts, length, { shown: 'd1 = … d2 = …', meaning: 'meaningLenshowLengths', lang: 'zxx' }],
    distmethods: [
      ...prompts,
      length,
      { shown: 'dist1 = … dist2 = …', meaning: 'meaningDistmethodsLengths', lang: 'zxx' },
    ],
    roomsize: [{ shown: 'Esszimmerfläche beträgt … Quadratfuss', meaning: 'meaningRoomArea' }],
    itemcopy: [part],
    itemclass: [part],
    weekgap: [
      { shown: 'Tagesdifferenz = …', meaning: 'meaningDayDifference' },
      { shown: 'Tag 1 kommt vor Tag2', meaning: 'meaningDayOrder' },
    ],
    rangechart: [
      { shown: 'Datentyp  Wertbereich', meaning: 'meaningRangeHeading' },
      { shown: 'Char, int, long', meaning: 'meaningRangeTypes' },
      { shown: '-128 bis 127', meaning: 'meaningRangeTo' },
    ],
    rulelines: [],
  };

  // The glossary of the program into the list (a dl); a program without
  // German text says so.
  function showGlossary(list, programName) {
    const entries = GLOSSARY[programName] ?? [];
    list.lang = page.language;
    if (entries.length === 0) {
      const none = document.createElement('dd');
      none.textContent = page.text('glossaryNone');
      list.replaceChildren(none);
      return;
    }
    list.replaceChildren(
      ...entries.flatMap(({ shown, meaning, lang = 'de' }) => {
        const term = document.createElement('dt');
        term.textContent = shown;
        term.lang = lang;
        const definition = document.createElement('dd');
        definition.textContent = page.text(meaning);
        return [term, definition];
      }),
    );
  }

  page.glossary = { GLOSSARY, showGlossary };
}
