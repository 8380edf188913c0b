// SPDX-License-Identifier: MIT
// The page in the learners' languages, in headless Chromium: a German
// browser gets the German page and an English one the English page, lang=
// and the switch choose, the explanation follows the page's language
// (where the site has realform's catalogue), the things to try run with
// one click as the native program runs them, the glossary is in view
// beside the terminal on a wide screen and right under it on a phone, a
// question hides the result until a prediction and then marks the
// difference, a question's run is explained only after the prediction,
// the run is explained in the page's language, a question is shown as
// text, ?program= ignores case, no hint names Ctrl-W, and on a phone the
// title keeps to one line and the terminal starts within 200 px. Every page load
// must give no page error, no console error and no request outside the
// site's folder. Saves screenshots in OUTPUT_DIR and ends with
// "N passed, N failed".
// Usage: node tests/web/language_test.mjs SITE_DIR PROGRAM_DIR OUTPUT_DIR
//        (PROGRAM_DIR: the native programs)
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { expectAccessible } from './accessibility.mjs';
import { checker, drawnOn, launchChromium, repository, serveSite } from './headless.mjs';
import { readPrograms } from '../../web/node/programs_list.mjs';

const [siteDir, programDir, outputDir] = process.argv.slice(2);
if (!siteDir || !programDir || !outputDir) {
  console.error('usage: node tests/web/language_test.mjs SITE_DIR PROGRAM_DIR OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outputDir, { recursive: true });
const patience = 10000;
const wide = { width: 1280, height: 800 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

const site = await serveSite(siteDir);
// A browser whose user reads German first, and one whose user reads English.
const browsers = {
  de: await launchChromium(['--accept-lang=de-DE,de,en']),
  en: await launchChromium(['--accept-lang=en-US,en']),
};

const pageErrors = [];
const pages = {};
for (const [lang, browser] of Object.entries(browsers)) {
  const page = await browser.newPage();
  await page.setViewport(wide);
  await browser
    .defaultBrowserContext()
    .overridePermissions(new URL(site.url).origin, ['clipboard-read', 'clipboard-sanitized-write']);
  page.on('pageerror', (error) => pageErrors.push(`${lang}: page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') pageErrors.push(`${lang}: console error: ${message.text()}`);
  });
  page.on('request', (request) => {
    if (!request.url().startsWith(site.url)) pageErrors.push(`${lang}: request outside the site: ${request.url()}`);
  });
  pages[lang] = page;
}

const describe = (value) => JSON.stringify(value);
const { check, finish } = checker(pageErrors);

const address = (query) => `${site.url}index.html${query}`;
const waitFor = (page, test, argument) => page.waitForFunction(test, { timeout: patience }, argument);
const state = (page) => page.evaluate(() => document.body.dataset.state);
const ended = (page) => waitFor(page, () => document.body.dataset.state === 'ended');
const waits = (page) => page.evaluate(() => window.consolePage.forTests.waits);
const shown = (page) => page.evaluate(() => window.consolePage.forTests.shown);
// The terminal's rows as drawn, without trailing blanks and empty rows.
const rows = (page) =>
  page.evaluate(() => {
    const all = [...document.querySelectorAll('#terminal .xterm-rows > div')].map((row) =>
      row.textContent.replace(/\u00a0/g, ' ').trimEnd(),
    );
    while (all.length > 0 && all.at(-1) === '') all.pop();
    return all;
  });
const textOf = (page, selector) => page.$eval(selector, (element) => element.textContent);

// A native program's run of the lines typed: the last line it writes
// (standard output, then standard error), less the prompts that the
// terminal's echo would break, and its status.
function nativeRun(program, input) {
  const result = spawnSync(join(programDir, program), [], { input: `${input}\n` });
  // The distance programs write ASCII only.
  const text = Buffer.concat([result.stdout, result.stderr]).toString('latin1');
  const last = text
    .split('\n')
    .map((line) => line.trimEnd())
    .filter((line) => line !== '')
    .at(-1);
  return { last: last.replace(/^(Geben Sie (Feet|Inch) ein: ?)+/, ''), status: result.status };
}

// The page's own texts in each language, and the page's language.
const languageCases = [
  {
    lang: 'de',
    query: '?program=distsum',
    htmlLang: 'de',
    title: /^distsum: Zehn deutsche Konsolenprogramme$/,
    button: 'Eingabe beenden (Strg-D)',
    keys: /Rücktaste/,
    ended: 'beendet mit Status 0',
    glossary: /ganzen Fuß/,
  },
  {
    lang: 'en',
    query: '?program=distsum',
    htmlLang: 'en',
    title: /^distsum: Ten German console programs$/,
    button: 'End input (Ctrl-D)',
    keys: /Backspace/,
    ended: 'ended with status 0',
    glossary: /whole feet/,
  },
  {
    lang: 'de',
    query: '?program=distsum&lang=en',
    htmlLang: 'en',
    title: /Ten German/,
    button: 'End input (Ctrl-D)',
    keys: /Backspace/,
    ended: 'ended with status 0',
    glossary: /whole feet/,
  },
  {
    lang: 'en',
    query: '?program=distsum&lang=de',
    htmlLang: 'de',
    title: /Zehn deutsche/,
    button: 'Eingabe beenden (Strg-D)',
    keys: /Rücktaste/,
    ended: 'beendet mit Status 0',
    glossary: /ganzen Fuß/,
  },
];
for (const c of languageCases) {
  await check(`a browser in ${c.lang}, ${c.query}`, async () => {
    const page = pages[c.lang];
    await page.goto(address(`${c.query}&input=${encodeURIComponent('5\n8.5\n3\n7.25')}`));
    await ended(page);
    const got = await page.evaluate(() => ({
      htmlLang: document.documentElement.lang,
      title: document.title,
      button: document.getElementById('end-input').textContent,
      keys: document.querySelector('.keys').textContent,
      status: document.getElementById('status').textContent,
      glossary: document.getElementById('glossary').textContent,
    }));
    if (got.htmlLang !== c.htmlLang) return `<html lang="${got.htmlLang}">`;
    if (!c.title.test(got.title)) return `the title ${describe(got.title)}`;
    if (got.button !== c.button) return `the button ${describe(got.button)}`;
    if (!c.keys.test(got.keys)) return `the keys ${describe(got.keys)}`;
    if (got.status !== c.ended) return `the status ${describe(got.status)}`;
    if (!c.glossary.test(got.glossary)) return `the glossary ${describe(got.glossary)}`;
    await expectAccessible(page, `a run ended in ${c.htmlLang}, a browser in ${c.lang}`);
    // The program's own bytes are the same in every language.
    const last = (await rows(page)).at(-1);
    return last.endsWith('5\'-8.5" + 3\'-7.25" = 9\'-3.75"') ? undefined : `the last row ${describe(last)}`;
  });
}

// The switch goes to the other language with the run so far replayed, and
// keeps lang= in the links the page gives.
await check('the switch changes the language and keeps the run', async () => {
  const page = pages.en;
  await page.goto(address('?program=distsum'));
  await waitFor(page, () => window.consolePage.forTests.waits > 0);
  await page.click('#terminal');
  await page.keyboard.type('5\n');
  await waitFor(page, () => window.consolePage.forTests.waits > 1);
  await Promise.all([page.waitForNavigation(), page.click('#languages a[hreflang="de"]')]);
  await waitFor(page, () => window.consolePage.forTests.waits > 1);
  const url = new URL(page.url());
  if (url.searchParams.get('lang') !== 'de' || url.searchParams.get('input') !== '5') return `went to ${url.href}`;
  if ((await page.evaluate(() => document.documentElement.lang)) !== 'de') return 'the page is not German';
  const screen = await rows(page);
  if (!screen.some((row) => row.endsWith('Geben Sie Inch ein:'))) return `the run: ${describe(screen)}`;
  await page.click('#copy-link');
  await waitFor(page, () => document.getElementById('copy-note').textContent !== '');
  const link = new URL(await page.evaluate(() => navigator.clipboard.readText()));
  if (link.searchParams.get('lang') !== 'de') return `the copied link ${link.href}`;
  const current = await page.$eval('#languages a[aria-current]', (a) => a.hreflang);
  if (current !== 'de') return `the switch marks ${current}`;
  const links = await page.$$eval('h1 a, #programs a, #try a', (all) => all.map((a) => a.href));
  const without = links.filter((href) => new URL(href).searchParams.get('lang') !== 'de');
  return without.length === 0 ? undefined : `links without the language: ${describe(without)}`;
});

// The explanation in the page's language, from realform's catalogue, where
// the site has it and its explaining module takes messages (the command's
// German labels: Gelesen, Gespeichert, Ausgabe); the numbers are the same.
const siteFile = (path) => join(siteDir, path);
const explainsInGerman =
  existsSync(siteFile('explain/realform_de.js'))
  && readFileSync(siteFile('explain/realform_explain.js'), 'latin1').includes('realform_translate_as');
if (!explainsInGerman) console.log('skipped: the explanation in German (the site has no catalogue for its module)');
if (explainsInGerman) {
  await check('the explanation in German', async () => {
    const explained = async (page) => {
      await page.goto(address('?program=itemcopy'));
      await page.type('#explain-number', '217.55');
      await waitFor(page, () => document.querySelectorAll('#explain .explain-line').length > 3);
      return page.$eval('#explain', (output) => output.textContent);
    };
    const [german, english] = [await explained(pages.de), await explained(pages.en)];
    // German lines are longer: each still fits the panel, none cut at its
    // right edge.
    try {
      await waitFor(pages.de, () => {
        const output = document.getElementById('explain');
        return output.scrollWidth <= output.clientWidth;
      });
    } catch {
      return 'the German explanation is wider than its panel';
    }
    await pages.de.screenshot({ path: join(outputDir, 'explained-de-1280x800.png'), fullPage: true });
    if (!/Gelesen/.test(german) || !/Ausgabe/.test(german)) return `in German: ${describe(german.slice(0, 300))}`;
    if (/Gelesen/.test(english)) return `in English: ${describe(english.slice(0, 300))}`;
    // A long number may be wrapped at another place: its digits in turn.
    const digits = (text) => text.replace(/\D/g, '');
    return digits(german) === digits(english)
      ? undefined
      : `the digits differ: ${describe(digits(german))}, ${describe(digits(english))}`;
  });
}

// Every thing to try runs with one click, as the native program runs the
// same lines.
for (const program of ['distsum', 'distbuild', 'lenshow', 'distmethods']) {
  await check(`things to try with ${program}`, async () => {
    const page = pages.de;
    await page.goto(address(`?program=${program}`));
    const count = await page.$$eval('#try a', (all) => all.length);
    if (count < 5) return `${count} things to try`;
    const reasons = await page.$$eval('#try li', (all) => all.map((li) => li.textContent));
    if (reasons.some((reason) => reason.length < 20)) return `reasons ${describe(reasons)}`;
    for (let k = 0; k < count; ++k) {
      if (k > 0) await page.goto(address(`?program=${program}`));
      const link = `#try li:nth-child(${k + 1}) a`;
      await Promise.all([page.waitForNavigation(), page.click(link)]);
      const input = new URL(page.url()).searchParams.get('input');
      // A thing to try that asks a question ends once a line is predicted.
      if (new URL(page.url()).searchParams.has('ask')) {
        await waitFor(page, () => document.body.dataset.state === 'asking');
        await page.type('#prediction', '?');
        await page.keyboard.press('Enter');
      }
      await ended(page);
      const want = nativeRun(program, input);
      const got = (await rows(page)).at(-1);
      if (want.last === '' || !got.endsWith(want.last)) {
        return `${describe(input)}: the last row ${describe(got)}, natively ${describe(want.last)}`;
      }
      const status = await textOf(page, '#status');
      if (status !== `beendet mit Status ${want.status}`)
        return `${describe(input)}: ${status}, natively ${want.status}`;
      if (new URL(page.url()).searchParams.get('program') !== program) return `went to ${page.url()}`;
    }
    return undefined;
  });
}

// The glossary on the first screen: beside the terminal on a wide screen,
// right under it on a phone; on a wide screen the things to try of a
// program that reads input on the first screen too, under the terminal.
for (const [name, viewport] of [
  ['wide', wide],
  ['phone', phone],
]) {
  for (const program of ['distsum', 'distbuild', 'roomsize', 'rangechart']) {
    await check(`the glossary of ${program} in view, ${name}`, async () => {
      const page = pages.de;
      await page.setViewport(viewport);
      await page.goto(address(`?program=${program}`));
      await waitFor(page, () => document.body.dataset.state !== 'running');
      const glossary = await drawnOn(page, '#glossary');
      const terminal = await drawnOn(page, '#terminal');
      if (!glossary?.visible) return 'no glossary drawn';
      const width = await page.evaluate(() => document.documentElement.scrollWidth);
      if (width > viewport.width) return `the page is ${width} px wide`;
      await page.screenshot({ path: join(outputDir, `glossary-${program}-${viewport.width}x${viewport.height}.png`) });
      if (name === 'wide') {
        if (glossary.top < 0 || glossary.bottom > viewport.height) return `the glossary at ${describe(glossary)}`;
        if (glossary.left < terminal.right)
          return `the glossary is not beside the terminal: ${describe({ glossary, terminal })}`;
        const tries = await drawnOn(page, '#try-section');
        if (program === 'distsum' && !tries.visible) return 'no things to try drawn';
        if (
          tries.visible
          && (tries.top < terminal.bottom || tries.bottom > viewport.height || tries.right > glossary.left)
        ) {
          return `the things to try at ${describe({ tries, terminal, glossary })}`;
        }
        return undefined;
      }
      const gap = glossary.top - terminal.bottom;
      return gap >= 0 && gap < 200 ? undefined : `the glossary ${gap} px under the terminal`;
    });
  }
}
await pages.de.setViewport(wide);

// The phone's first screen in both languages: on the start page the
// introduction open; on a program's page the title on one line, the
// introduction folded and the terminal's top within 200 px of the top.
const programNames = readPrograms(repository).map((p) => p.name);
for (const lang of ['de', 'en']) {
  await check(`the phone's first screen, ${lang}`, async () => {
    const page = pages[lang];
    await page.setViewport(phone);
    await page.goto(address(`?lang=${lang}`));
    if (!(await page.$eval('#intro', (intro) => intro.open))) return 'the introduction is folded on the start page';
    const far = [];
    for (const program of programNames) {
      await page.goto(address(`?program=${program}&lang=${lang}`));
      await waitFor(page, () => document.querySelector('#terminal .xterm-screen') !== null);
      const title = await page.$eval('header h1', (h1) => {
        const line = parseFloat(getComputedStyle(h1).lineHeight);
        return { lines: Math.round(h1.getBoundingClientRect().height / line), cut: h1.scrollWidth > h1.clientWidth };
      });
      if (title.lines !== 1 || title.cut) return `${program}: the title ${describe(title)}`;
      if (await page.$eval('#intro', (intro) => intro.open)) return `${program}: the introduction is open`;
      const terminal = await drawnOn(page, '#terminal');
      if (!terminal.visible || terminal.top > 200) far.push(`${program} ${Math.round(terminal.top)} px`);
      if (program === 'distsum') await page.screenshot({ path: join(outputDir, `first-screen-${lang}-390x844.png`) });
    }
    await page.setViewport(wide);
    return far.length === 0 ? undefined : `the terminal's top: ${far.join(', ')}`;
  });
}

// A question: the prompts and the lines typed, not the result, until the
// prediction; then the run, and the prediction beside the real line with
// the difference marked and its number explained.
const questionInput = '5\n8.5\n3\n7.25';
const questionAddress = (ask, more = '') =>
  address(`?program=distsum&input=${encodeURIComponent(questionInput)}&ask=${encodeURIComponent(ask)}${more}`);
await check('a question hides the result until a prediction', async () => {
  const page = pages.en;
  await page.goto(questionAddress('What does distsum write for these two lengths?'));
  await waitFor(page, () => document.body.dataset.state !== 'running');
  await waitFor(page, () => window.consolePage.forTests.waits >= 4);
  // Time for the program to write its result, were it shown.
  await new Promise((resolve) => setTimeout(resolve, 500));
  const before = await rows(page);
  if (before.some((row) => row.includes(' = '))) return `the result is shown: ${describe(before)}`;
  if (!before.some((row) => row.endsWith('Geben Sie Inch ein: 7.25'))) return `the prompts: ${describe(before)}`;
  if (/ended/.test(await textOf(page, '#status'))) return 'the status tells the end';
  if ((await textOf(page, '#question-text')) !== 'What does distsum write for these two lengths?')
    return 'the question';
  const field = await drawnOn(page, '#prediction');
  if (!field?.visible) return 'no #prediction';
  await expectAccessible(page, 'a question, before the prediction');
  await page.type('#prediction', '5\'-8.5" + 3\'-7.25" = 8\'-15.75"');
  await page.keyboard.press('Enter');
  await ended(page);
  const after = await rows(page);
  if (after.at(-1) !== '5\'-8.5" + 3\'-7.25" = 9\'-3.75"') return `after the prediction: ${describe(after)}`;
  const comparison = await page.$$eval('#comparison dd', (all) =>
    all.map((dd) => ({
      text: dd.textContent,
      marked: [...dd.querySelectorAll('mark')].map((mark) => mark.textContent).join('|'),
    })),
  );
  if (comparison.length !== 2) return `the comparison ${describe(comparison)}`;
  if (
    comparison[0].text !== '5\'-8.5" + 3\'-7.25" = 8\'-15.75"'
    || comparison[1].text !== '5\'-8.5" + 3\'-7.25" = 9\'-3.75"'
  ) {
    return `the lines ${describe(comparison)}`;
  }
  if (comparison[0].marked === '' || comparison[1].marked === '') return `nothing marked: ${describe(comparison)}`;
  if (!/\b9\b|3\.75/.test(await textOf(page, '#comparison-summary'))) return 'the summary names no number';
  const explained = await page.$eval('#explain-number', (input) => input.value);
  if (explained !== '9' && explained !== '3.75') return `the panel explains ${describe(explained)}`;
  await page.screenshot({ path: join(outputDir, 'question-1280x800.png') });
  await expectAccessible(page, 'a question, the prediction compared');
  return undefined;
});

await check('a right prediction is said to be right, in German', async () => {
  const page = pages.de;
  await page.goto(questionAddress('Was schreibt distsum?'));
  await waitFor(page, () => window.consolePage.forTests.waits >= 4);
  await page.type('#prediction', '5\'-8.5" + 3\'-7.25" = 9\'-3.75"');
  await page.keyboard.press('Enter');
  await ended(page);
  const summary = await textOf(page, '#comparison-summary');
  const marks = await page.$$eval('#comparison mark', (all) => all.length);
  return summary === 'Genau richtig.' && marks === 0 ? undefined : `${describe(summary)}, ${marks} marks`;
});

// Questions of other kinds: a program that reads nothing, whose whole
// output is the result, and a run that the error stop ends, its message
// held back too; each prediction against the line it comes nearest.
const questionCases = [
  {
    program: 'weekgap',
    input: '',
    prediction: 'Tagesdifferenz = 2',
    hidden: 'Tagesdifferenz',
    real: 'Tagesdifferenz = 1',
    marked: '1',
    status: 'ended with status 0',
  },
  {
    program: 'distsum',
    input: '0\n3e38\n0\n3e38',
    prediction: '0\'-3e+38" + 0\'-3e+38" = 0\'-6e+38"',
    hidden: 'Floating',
    real: null,
    marked: null,
    status: 'ended with status 3',
  },
];
for (const c of questionCases) {
  await check(`a question about ${c.program} ${describe(c.input)}`, async () => {
    const page = pages.en;
    await page.goto(
      address(`?program=${c.program}&input=${encodeURIComponent(c.input)}&ask=${encodeURIComponent('What now?')}`),
    );
    await waitFor(page, () => document.body.dataset.state === 'asking');
    const before = await rows(page);
    if (before.some((row) => row.includes(c.hidden))) return `the result is shown: ${describe(before)}`;
    await page.type('#prediction', c.prediction);
    await page.keyboard.press('Enter');
    await ended(page);
    if ((await textOf(page, '#status')) !== c.status) return `the status ${describe(await textOf(page, '#status'))}`;
    const after = await rows(page);
    if (!after.some((row) => row.includes(c.hidden))) return `after the prediction: ${describe(after)}`;
    const compared = await page.$$eval('#comparison dd', (all) =>
      all.map((dd) => ({
        text: dd.textContent,
        marked: [...dd.querySelectorAll('mark')].map((mark) => mark.textContent).join('|'),
      })),
    );
    if (compared.length !== 2 || compared[0].text !== c.prediction) return `the comparison ${describe(compared)}`;
    if (c.real !== null && (compared[1].text !== c.real || compared[1].marked !== c.marked)) {
      return `the real line ${describe(compared[1])}`;
    }
    return undefined;
  });
}

// A question's run explained only once the prediction is in: until then
// the lists of the run (#trace, #numbers, #typed) hold nothing that the
// program wrote after the question's lines, nor its error stop.
const shownOfRun = (page) =>
  page.evaluate(() => ({
    numbers: [...document.querySelectorAll('#numbers button')].map((button) => button.textContent),
    events: [...document.querySelectorAll('#trace li')].map((item) => item.dataset.event),
    typed: document.getElementById('typed').textContent,
    held: !document.getElementById('explain-held').hidden,
  }));
const heldBackCases = [
  {
    input: questionInput,
    prediction: '5\'-8.5" + 3\'-7.25" = 9\'-3.75"',
    numbers: ['5', '8.5', '3', '7.25', '9', '3.75'],
    last: 'written',
    typed: '"7.25" → cin >> d2.inches',
  },
  {
    input: '0\n3e38\n0\n3e38',
    prediction: 'Floating point error: Overflow.',
    numbers: [],
    last: 'error stop',
    typed: '"3e38" → cin >> d2.inches',
  },
];
for (const c of heldBackCases) {
  await check(`a question's run is explained only after the prediction, ${describe(c.input)}`, async () => {
    const page = pages.en;
    await page.goto(
      address(`?program=distsum&input=${encodeURIComponent(c.input)}&ask=${encodeURIComponent('And now?')}`),
    );
    await waitFor(page, () => document.body.dataset.state === 'asking');
    // Time for the page to show what it knows, were it shown.
    await new Promise((resolve) => setTimeout(resolve, 300));
    const before = await shownOfRun(page);
    if (before.numbers.length > 0 || before.held || before.events.some((e) => e === 'written' || e === 'error stop')) {
      return `before the prediction: ${describe(before)}`;
    }
    await page.type('#prediction', c.prediction);
    await page.keyboard.press('Enter');
    await ended(page);
    const after = await shownOfRun(page);
    // The numbers written, each by its first characters (an infinity as cout writes it).
    if (after.numbers.length !== c.numbers.length || !after.numbers.every((n, k) => n.startsWith(c.numbers[k]))) {
      return `after the prediction, the numbers ${describe(after.numbers)}`;
    }
    if (after.events.at(-1) !== c.last || !after.typed.includes(c.typed))
      return `after the prediction: ${describe(after)}`;
    return undefined;
  });
}

// The run explained in the German page's language: its headings, the
// reads, the numbers, a failed read and the error stop; the program's own
// texts and the error stop's message as the program writes them.
const germanTraceCases = [
  {
    input: '5.5\n3\n7.25',
    trace: [
      /^distsum\.cpp:\d+  cin >> d1\.feet: nahm "5", hielt bei "\." an und speicherte 5$/,
      /nahm "\.5", hielt am Zeilenende an und speicherte 0\.5$/,
    ],
    typed: '"5" → cin >> d1.feet',
  },
  {
    input: 'abc',
    trace: [
      /nahm nichts und scheiterte: eine ganze Zahl kann nicht mit "a" beginnen\. Gespeichert wird nichts/,
      /speicherte nichts: Der Eingabestrom ist schon im Fehlerzustand/,
    ],
    typed: 'cin >> d1.feet nahm nichts (gescheitert)',
  },
  {
    input: '0\n3e38\n0\n3e38',
    trace: [/speicherte 0$/],
    typed: '"3e38" → cin >> d1.inches',
    stop: new RegExp(
      '^Floating point error: Overflow\\. Ausgelöst wurde der Fehler bei distance\\.h:\\d+ .* \\(die Addition '
        + '3e\\+38 \\+ 3e\\+38 ergibt unendlich\\)\\. .*Die Meldung besagt: Ein Ergebnis ist größer als die größte '
        + 'float-Zahl',
    ),
  },
];
for (const c of germanTraceCases) {
  await check(`the run explained in German, ${describe(c.input)}`, async () => {
    const page = pages.de;
    await page.goto(address(`?program=distsum&input=${encodeURIComponent(c.input)}`));
    await ended(page);
    const got = await page.evaluate(() => ({
      headings: ['run-title', 'numbers-title'].map((id) => document.getElementById(id).textContent),
      trace: [...document.querySelectorAll('#trace li')].map((item) => item.textContent),
      typed: document.getElementById('typed').textContent,
      numbers: [...document.querySelectorAll('#numbers button')].map((button) => button.getAttribute('aria-label')),
      held: document.getElementById('explain-held').textContent,
    }));
    if (describe(got.headings) !== describe(['So lief das Programm', 'Die ausgegebenen Zahlen']))
      return `the headings ${describe(got.headings)}`;
    const problem = c.trace.map((pattern, k) => (pattern.test(got.trace[k]) ? null : `${pattern}`)).find(Boolean);
    if (problem) return `the trace ${describe(got.trace)} is not ${problem}`;
    if (!got.typed.includes(c.typed)) return `which read took what: ${describe(got.typed)}`;
    if (!got.numbers.every((label) => /, geschrieben von \S+:\d+ /.test(label)))
      return `the numbers ${describe(got.numbers)}`;
    const stop = got.trace.at(-1);
    if (c.stop && (!c.stop.test(stop) || !got.held.includes('Die Meldung besagt'))) {
      return `the error stop ${describe({ stop, held: got.held })}`;
    }
    // No English word of the page's in it.
    const english = /\b(took|stored|stopped|failed|wrote|written|the addition|gives|Raised|The message means)\b/;
    const all = [...got.trace, got.typed, ...got.numbers, got.held].map((text) =>
      text.replace(/Floating point error: \w+\./, ''),
    );
    const left = all.find((text) => english.test(text));
    return left === undefined ? undefined : `English in ${describe(left)}`;
  });
}

// A number chosen is explained in German as the program held it; the
// panel asks the explaining module for its steps in the page's language,
// where the site has realform's catalogue.
if (explainsInGerman) {
  await check('a number of the run explained in German', async () => {
    const page = pages.de;
    await page.goto(address(`?program=distsum&input=${encodeURIComponent('0\n16777216\n0\n0')}`));
    await ended(page);
    // The run's numbers are listed once the later parts have come.
    await page.waitForSelector('#numbers li:nth-child(2) button');
    await page.click('#numbers li:nth-child(2) button');
    await waitFor(page, () => document.querySelector('#explain summary') !== null);
    const held = await textOf(page, '#held-panel');
    return /die float-Zahl 16777216|Die Schritte/.test(held) && !/as the program held it/.test(held)
      ? undefined
      : `explained ${describe(held)}`;
  });
}

await check('a question is shown as text, never as markup', async () => {
  const page = pages.en;
  const ask = '<script>window.injected = 1</script><img src=x onerror="window.injected = 2"><b>bold?</b>';
  await page.goto(questionAddress(ask));
  await waitFor(page, () => document.getElementById('question-text').textContent !== '');
  const got = await page.evaluate(() => ({
    text: document.getElementById('question-text').textContent,
    elements: document.getElementById('question-text').children.length,
    injected: window.injected,
  }));
  return got.text === ask && got.elements === 0 && got.injected === undefined ? undefined : describe(got);
});

// "Make a question" turns the run on the screen and a typed question into
// a question's link.
await check('Make a question gives the link of the run with the question', async () => {
  const page = pages.en;
  await page.goto(address(`?program=lenshow&input=${encodeURIComponent('5.5\n3\n7.25')}`));
  await ended(page);
  await page.click('#question-maker summary');
  await page.type('#question-field', 'What is d1?');
  await page.click('#question-maker button');
  await waitFor(page, () => document.getElementById('copy-note').textContent.includes('http'));
  const link = new URL(await page.evaluate(() => navigator.clipboard.readText()));
  if (link.searchParams.get('ask') !== 'What is d1?' || link.searchParams.get('input') !== '5.5\n3\n7.25') {
    return `the link ${link.href}`;
  }
  await page.goto(link.href);
  await waitFor(page, () => document.getElementById('question-text').textContent !== '');
  await new Promise((resolve) => setTimeout(resolve, 500));
  const screen = await rows(page);
  return screen.some((row) => row.startsWith('d1 =')) ? `the result is shown: ${describe(screen)}` : undefined;
});

await check('?program= ignores case', async () => {
  const page = pages.en;
  await page.goto(address('?program=DISTSUM'));
  await waitFor(page, () => window.consolePage.forTests.waits > 0);
  const name = await textOf(page, '#program-name');
  return name === 'distsum' && !(await drawnOn(page, '#unknown')).visible ? undefined : `showed ${describe(name)}`;
});

// No text of the page names Ctrl-W, which closes a browser's tab; the key
// still erases a word in the terminal.
await check('no hint names Ctrl-W, and Ctrl-W still erases a word', async () => {
  for (const lang of ['en', 'de']) {
    const page = pages[lang];
    await page.goto(address('?program=distsum'));
    await waitFor(page, () => window.consolePage.forTests.waits > 0);
    const text = await page.evaluate(() => document.body.innerText);
    if (/\b(Ctrl|Strg)-W\b/i.test(text)) return `${lang}: a text names Ctrl-W`;
  }
  const page = pages.en;
  await page.click('#terminal');
  await page.keyboard.type('5 77');
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyW');
  await page.keyboard.up('Control');
  await page.keyboard.press('Enter');
  await waitFor(page, () => window.consolePage.forTests.waits > 1);
  await page.click('#end-input');
  await ended(page);
  const last = (await rows(page)).at(-1);
  return last.endsWith('5\'-0" + 0\'-0" = 5\'-0"') ? undefined : `the run ended with ${describe(last)}`;
});

for (const browser of Object.values(browsers)) await browser.close();
site.close();
process.exit(finish());
