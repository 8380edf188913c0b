// SPDX-License-Identifier: MIT
// The texts that the page's scripts write, looked up by key: each one once,
// here, so that another language is another table of the same keys. A
// text with parts that vary is a function of them. It is kept with the
// languages' texts (texts_en.js, texts_de.js), which add to its tables: the
// site's build reads the three alone as the page's catalogue.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // consolePage.texts, this script's: a table for each language, the
  // English one added to by texts_en.js, the German one made by texts_de.js.
  page.texts = {
    en: {
      unknownProgram: (name) => `There is no program named “${name}”. Choose one of the ten:`,
      anotherProgram: 'Another of the ten programs',
      terminalInput: (name) => `${name}: the terminal's input`,
      running: 'running',
      waiting: 'waits for input',
      ended: (status) => `ended with status ${status}`,
      failed: (error) => `failed: ${error}`,
      notLoaded: (error) => `could not be loaded: ${error}.`,
      // Where a browser does not load scripts from the disk, a local server does.
      notFromDisk:
        ' This browser does not run it from the disk: run scripts/web.sh --serve in the source tree '
        + 'and open http://127.0.0.1:8000/ instead.',
      droppedQueue: (bytes, count) =>
        `The terminal keeps at most ${bytes} bytes typed ahead of the program; `
        + `${count} ${count === 1 ? 'character was' : 'characters were'} dropped.`,
      droppedLine: (bytes, count) =>
        `A line holds at most ${bytes} bytes, as on a terminal; `
        + `${count} ${count === 1 ? 'character was' : 'characters were'} dropped.`,
      linkCopied: (link) => `Link copied: ${link}`,
      textCopied: 'The screen is copied as text.',
      notCopied: (error, text) => `Could not copy (${error}); here it is to copy by hand: ${text}`,
      explanationFailed: (error) => `(The explanation could not be made: ${error}.)`,
      numberTooLong: (bytes) => `(A text of ${bytes} bytes is more than the explanation can hold.)`,
    },
  };
  // The text of that key in the page's language (consolePage.language,
  // language.js's; English where none is chosen), with its parts filled in.
  page.text = (key, ...parts) => {
    const text = page.texts[page.language ?? 'en']?.[key] ?? page.texts.en[key];
    if (text === undefined) throw new Error(`no page text ${key}`);
    return typeof text === 'function' ? text(...parts) : text;
  };
}
