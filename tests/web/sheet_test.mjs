// SPDX-License-Identifier: MIT
// The worksheet in headless Chromium: a sheet of three questions made
// through the question maker's buttons, opened in fresh browser profiles
// from its link and from its file, answered one right and one wrong, a
// reload in the middle, the summary's text and its print form (as PDF,
// its pages as PNG for a look), refused sheets, and the same in German
// and on a phone.
// Usage: node tests/web/sheet_test.mjs SITE_DIR OUTPUT_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { expectAccessible } from './accessibility.mjs';
import { checker, launchChromium, serveSite } from './headless.mjs';

const [siteDir, outputDir] = process.argv.slice(2);
if (!siteDir || !outputDir) {
  console.error('usage: node tests/web/sheet_test.mjs SITE_DIR OUTPUT_DIR');
  process.exit(2);
}
mkdirSync(outputDir, { recursive: true });
const downloads = join(outputDir, 'downloads');
rmSync(downloads, { recursive: true, force: true });
mkdirSync(downloads, { recursive: true });

const patience = 15000;
const site = await serveSite(siteDir);
const browser = await launchChromium();
const wide = { width: 1280, height: 900 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
const pageErrors = [];
const { check, finish } = checker(pageErrors);

// A fresh profile (an incognito context): nothing kept from another.
async function freshPage(viewport = wide) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(new URL(site.url).origin, ['clipboard-read', 'clipboard-sanitized-write']);
  const tab = await context.newPage();
  await tab.setViewport(viewport);
  tab.on('pageerror', (error) => pageErrors.push(`page error: ${error.message}`));
  tab.on('console', (message) => {
    if (message.type() === 'error') pageErrors.push(`console error: ${message.text()}`);
  });
  // The sheet's texts are never taken as markup: the question that holds
  // an image's markup must never run its handler.
  await tab.evaluateOnNewDocument(() => {
    window.injected = false;
  });
  return tab;
}

const waitFor = (tab, test, argument) => tab.waitForFunction(test, { timeout: patience }, argument);
const ended = (tab) => waitFor(tab, () => document.body.dataset.state === 'ended');
const textOf = (tab, selector) => tab.$eval(selector, (element) => element.textContent);
const shown = (tab, selector) =>
  tab.$eval(selector, (element) => element.checkVisibility() && element.getBoundingClientRect().height > 0);

const markup = 'What does dist1 show? <img src=x onerror="window.injected=true"><b>bold</b>';
const questions = [
  { program: 'distbuild', input: '0\n217.55', question: markup, right: 'dist1 = 0\'-217.550003"' },
  { program: 'lenshow', input: '5.5\n3\n7.25', question: 'Feet 5.5: what is d1?', wrong: 'd1 = 5\'-6"' },
  {
    program: 'distsum',
    input: '0\n3e38\n0\n3e38',
    question: '3e38 + 3e38: the last line?',
    right: 'Abnormal program termination',
  },
];

// What one check hands the next: the sheet's link and file, and the
// summary's tab.
let sheetLink = '';
let sheetFile = '';
let summaryPage = null;

// The teacher: each question made on its run's page and added.
async function makeSheet(tab, language) {
  for (const [k, q] of questions.entries()) {
    await tab.goto(`${site.url}index.html?program=${q.program}&input=${encodeURIComponent(q.input)}&lang=${language}`);
    await ended(tab);
    await tab.$eval('#question-maker', (details) => {
      details.open = true;
    });
    await tab.$eval('#question-field', (field) => {
      field.value = '';
    });
    await tab.type('#question-field', q.question);
    await tab.click('#sheet-add');
    await waitFor(tab, (count) => document.querySelectorAll('#sheet-list li').length === count, k + 1);
  }
}

await check('the teacher makes a sheet of three questions, moves and removes one', async () => {
  const tab = await freshPage();
  await makeSheet(tab, 'en');
  // One more, moved up, then down again, then removed: the three remain in order.
  await tab.click('#sheet-add');
  await waitFor(tab, () => document.querySelectorAll('#sheet-list li').length === 4);
  await tab.click('#sheet-list li:nth-child(4) button:nth-of-type(1)');
  const moved = await tab.$$eval('#sheet-list li span', (spans) => spans.map((span) => span.textContent));
  if (moved[2] !== `distsum: ${questions[2].question}`) return `moved up: ${JSON.stringify(moved)}`;
  await tab.click('#sheet-list li:nth-child(3) button:nth-of-type(2)');
  await tab.click('#sheet-list li:nth-child(4) button:nth-of-type(3)');
  const listed = await tab.$$eval('#sheet-list li span', (spans) => spans.map((span) => span.textContent));
  const expected = questions.map((q) => `${q.program}: ${q.question}`);
  if (JSON.stringify(listed) !== JSON.stringify(expected)) return `listed: ${JSON.stringify(listed)}`;
  // The list shows the markup as text.
  if (await tab.$('#sheet-list img, #sheet-list b')) return 'the question taken as markup in the list';
  await expectAccessible(tab, 'a worksheet being made');
  await tab.click('#sheet-link');
  await waitFor(tab, () => document.getElementById('sheet-note').textContent.includes('#sheet='));
  sheetLink = await tab.evaluate(() => navigator.clipboard.readText());
  if (!sheetLink.includes('#sheet=')) return `copied: ${sheetLink}`;
  const session = await tab.createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allow',
    downloadPath: resolve(downloads),
    browserContextId: tab.browserContext().id,
  });
  await tab.click('#sheet-file');
  const deadline = Date.now() + patience;
  while (!readdirSync(downloads).includes('worksheet.json') && Date.now() < deadline) {
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  sheetFile = join(downloads, 'worksheet.json');
  const saved = JSON.parse(readFileSync(sheetFile, 'utf8'));
  const rows = questions.map((q) => [q.program, q.input, q.question, 0]);
  if (JSON.stringify(saved) !== JSON.stringify([1, rows])) return `the file: ${JSON.stringify(saved)}`;
  console.log(`a sheet of three questions: a link of ${sheetLink.length} bytes`);
  await tab.browserContext().close();
});
// A question of the sheet answered: the prediction typed and Enter.
async function answer(tab, prediction) {
  await waitFor(tab, () => document.body.dataset.state === 'asking');
  await tab.type('#prediction', prediction);
  await tab.keyboard.press('Enter');
  await waitFor(tab, () => !document.getElementById('sheet-next').hidden);
}
async function next(tab) {
  await Promise.all([tab.waitForNavigation(), tab.click('#sheet-next')]);
}

const progress = (tab) => textOf(tab, '#sheet-progress');

await check('a learner opens the link in a fresh profile, answers, reloads, and gets the summary', async () => {
  const tab = await freshPage();
  await tab.goto(sheetLink);
  await waitFor(tab, () => new URLSearchParams(location.search).get('sheet') === '1');
  if ((await progress(tab)) !== 'Question 1 of 3') return `progress: ${await progress(tab)}`;
  if ((await textOf(tab, '#question-text')) !== markup) return `question: ${await textOf(tab, '#question-text')}`;
  if (await tab.$('#question-text *')) return 'the question taken as markup';
  if (await shown(tab, '#sheet-next')) return 'the next question offered before the answer';
  await answer(tab, questions[0].right);
  if ((await textOf(tab, '#comparison-summary')) !== 'Exactly right.') return 'not right';
  await expectAccessible(tab, "a worksheet's question answered");
  await next(tab);
  if ((await progress(tab)) !== 'Question 2 of 3') return `progress: ${await progress(tab)}`;
  // Half typed, then the tab reloaded: the draft and the first answer stay.
  await waitFor(tab, () => document.body.dataset.state === 'asking');
  await tab.type('#prediction', 'd1 = ');
  await tab.reload();
  await waitFor(tab, () => document.body.dataset.state === 'asking');
  if ((await tab.$eval('#prediction', (field) => field.value)) !== 'd1 = ') return 'the draft lost on reload';
  await tab.$eval('#prediction', (field) => {
    field.value = '';
  });
  await answer(tab, questions[1].wrong);
  // Reloaded once answered: answered again as it was.
  await tab.reload();
  await waitFor(tab, () => !document.getElementById('sheet-next').hidden);
  if ((await tab.$eval('#prediction', (field) => field.value)) !== questions[1].wrong) return 'the answer lost';
  if ((await progress(tab)) !== 'Question 2 of 3') return `progress after reload: ${await progress(tab)}`;
  // Closed and opened again from the link: where the learner was.
  await tab.goto(sheetLink);
  await waitFor(tab, () => new URLSearchParams(location.search).get('sheet') === '2');
  await next(tab);
  await answer(tab, questions[2].right);
  if ((await textOf(tab, '#sheet-next')) !== 'To the summary') return `last: ${await textOf(tab, '#sheet-next')}`;
  await next(tab);
  await waitFor(tab, () => document.body.dataset.state === 'summary');
  await tab.click('#sheet-copy');
  await waitFor(tab, () => document.getElementById('sheet-copy-note').textContent !== '');
  const copied = await tab.evaluate(() => navigator.clipboard.readText());
  const wanted = [
    '3 questions, 2 of them answered right.',
    `1. ${markup}`,
    `   Your prediction: ${questions[0].right}`,
    `     ${questions[0].right}  (right)`,
    '   Program lenshow, lines typed: 5.5 | 3 | 7.25',
    `   Your prediction: ${questions[1].wrong}`,
    '     d1 = 5\'-0.5"  (not right)',
    '     d2 = 3\'-7.25"',
    '   Not right: 3 characters differ; the first number that differs is 0.5.',
    '     Floating point error: Overflow.',
    '     Abnormal program termination  (right)',
  ];
  const missing = wanted.filter((line) => !copied.includes(line));
  if (missing.length > 0) return `the summary lacks ${JSON.stringify(missing)} in ${JSON.stringify(copied)}`;
  // The difference explained, by realform, after the count.
  if (!/first number that differs is 0\.5\. \S.+/.test(copied)) return `no explanation in ${JSON.stringify(copied)}`;
  const page = await textOf(tab, '#sheet-summary');
  if (!page.includes(questions[1].wrong) || (await tab.$('#sheet-items img, #sheet-items b')))
    return 'the summary shown';
  if (await tab.evaluate(() => window.injected)) return "the sheet's markup ran";
  await expectAccessible(tab, "a worksheet's summary");
  await tab.pdf({ path: join(outputDir, 'sheet-summary.pdf'), format: 'A4', printBackground: true });
  summaryPage = tab;
});
await check('the summary prints on A4: the questions and answers, no buttons, no terminal', async () => {
  const pdf = join(outputDir, 'sheet-summary.pdf');
  for (const old of readdirSync(outputDir).filter((file) => /^sheet-print-.*\.png$/.test(file))) {
    rmSync(join(outputDir, old));
  }
  execFileSync('pdftoppm', ['-png', '-r', '70', pdf, join(outputDir, 'sheet-print')]);
  const pictures = readdirSync(outputDir).filter((file) => /^sheet-print-.*\.png$/.test(file));
  if (pictures.length === 0) return 'no page';
  const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
  // A4 is 595 by 842 points.
  if (!/Page size:\s+595\.\d* x 841\.\d*|Page size:\s+595\.\d* x 842/.test(info)) return info;
  const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
  for (const wanted of ['Worksheet: summary', 'Feet 5.5: what is d1?', 'Abnormal program termination', 'not right']) {
    if (!text.includes(wanted)) return `the print lacks ${wanted}`;
  }
  for (const unwanted of ['Copy the summary', 'Start again', 'Ten German console programs', 'The ten programs']) {
    if (text.includes(unwanted)) return `the print shows ${unwanted}`;
  }
  console.log(`the summary printed: ${pictures.join(', ')} in ${outputDir}`);
});

await check('start again clears the answers and goes back to the first question', async () => {
  await Promise.all([summaryPage.waitForNavigation(), summaryPage.click('#sheet-summary-restart')]);
  if ((await progress(summaryPage)) !== 'Question 1 of 3') return `progress: ${await progress(summaryPage)}`;
  await waitFor(summaryPage, () => document.body.dataset.state === 'asking');
  if ((await summaryPage.$eval('#prediction', (field) => field.value)) !== '') return 'the answer kept';
  await summaryPage.browserContext().close();
});

await check('the file opens the same sheet in a fresh profile', async () => {
  const tab = await freshPage();
  await tab.goto(`${site.url}index.html`);
  const input = await tab.$('#sheet-open');
  await Promise.all([tab.waitForNavigation(), input.uploadFile(sheetFile)]);
  if ((await progress(tab)) !== 'Question 1 of 3') return `progress: ${await progress(tab)}`;
  if ((await textOf(tab, '#question-text')) !== markup) return 'another question';
  await answer(tab, 'dist1 = 217.55');
  if (!(await textOf(tab, '#comparison-summary')).includes('differ')) return 'the wrong answer taken as right';
  await tab.browserContext().close();
});

await check('a malformed and an over-long sheet are refused with a clear message', async () => {
  const tab = await freshPage();
  const refusals = [
    ['#sheet=not*base64', 'cannot be read'],
    [`#sheet=${sheetLink.split('#sheet=')[1].slice(0, 20)}`, 'cannot be read'],
    [`#sheet=${'A'.repeat(500 * 1024)}`, 'longer than the page takes'],
  ];
  // Each a page of its own: the address differs before the fragment.
  for (const [k, [fragment, reason]] of refusals.entries()) {
    await tab.goto(`${site.url}index.html?lang=en&k=${k}${fragment}`);
    await waitFor(tab, () => !document.getElementById('sheet-refused').hidden);
    const message = await textOf(tab, '#sheet-refused');
    if (!message.includes(reason)) return `${fragment.slice(0, 40)}: ${message}`;
    if (!(await shown(tab, '#picker'))) return 'no picker beside the refusal';
  }
  // Forty-one questions, made by the page's own encoding.
  const encoded = await tab.evaluate(() =>
    consolePage.sheetFormat.encode({
      questions: Array.from({ length: 41 }, () => ({ program: 'distsum', input: '5', question: 'Why?', today: false })),
    }),
  );
  await tab.goto(`${site.url}index.html?sheet=summary#sheet=${encoded}`);
  await waitFor(tab, () => !document.getElementById('sheet-refused').hidden);
  if (!(await textOf(tab, '#sheet-refused')).includes('longer than the page takes')) return 'forty-one questions taken';
  await tab.browserContext().close();
});

await check('in German: the page speaks German, the teacher’s texts as written', async () => {
  const teacher = await freshPage();
  await makeSheet(teacher, 'de');
  if ((await textOf(teacher, '#sheet-add')) !== 'Zum Arbeitsblatt hinzufügen') return 'the button in English';
  await teacher.click('#sheet-link');
  await waitFor(teacher, () => document.getElementById('sheet-note').textContent.includes('#sheet='));
  const link = await teacher.evaluate(() => navigator.clipboard.readText());
  await teacher.browserContext().close();
  const tab = await freshPage(phone);
  await tab.goto(link);
  await waitFor(tab, () => new URLSearchParams(location.search).get('sheet') === '1');
  if ((await progress(tab)) !== 'Frage 1 von 3') return `progress: ${await progress(tab)}`;
  if ((await textOf(tab, '#question-text')) !== markup) return 'the question changed';
  for (const [k, q] of questions.entries()) {
    await answer(tab, q.right ?? q.wrong);
    if (!(await shown(tab, '#sheet-next'))) return `question ${k + 1}: no way on`;
    await next(tab);
  }
  await waitFor(tab, () => document.body.dataset.state === 'summary');
  const title = await textOf(tab, '#sheet-summary-title');
  if (title !== 'Arbeitsblatt: Zusammenfassung') return `title: ${title}`;
  const summary = await textOf(tab, '#sheet-summary');
  for (const wanted of [
    'Ihre Vorhersage',
    'nicht richtig',
    'die erste abweichende Zahl ist 0.5.',
    'Noch einmal von vorn',
  ]) {
    if (!summary.includes(wanted)) return `the summary lacks ${wanted}`;
  }
  // On a phone: nothing wider than the screen.
  const overflow = await tab.evaluate(() => document.documentElement.scrollWidth - innerWidth);
  if (overflow > 0) return `${overflow} pixels wider than the phone`;
  await tab.screenshot({ path: join(outputDir, 'sheet-summary-phone-de.png'), fullPage: true });
  await tab.pdf({ path: join(outputDir, 'sheet-summary-de.pdf'), format: 'A4', printBackground: true });
  execFileSync('pdftoppm', [
    '-png',
    '-r',
    '70',
    join(outputDir, 'sheet-summary-de.pdf'),
    join(outputDir, 'sheet-print-de'),
  ]);
  const text = execFileSync('pdftotext', [join(outputDir, 'sheet-summary-de.pdf'), '-'], { encoding: 'utf8' });
  if (!text.includes('Arbeitsblatt: Zusammenfassung') || text.includes('Zusammenfassung kopieren')) return text;
  await tab.browserContext().close();
});

await check('on a phone, a question of the sheet shows where the learner is and the way on', async () => {
  const tab = await freshPage(phone);
  await tab.goto(sheetLink);
  await waitFor(tab, () => new URLSearchParams(location.search).get('sheet') === '1');
  await answer(tab, questions[0].right);
  for (const selector of ['#sheet-progress', '#sheet-next', '#question-text', '#comparison']) {
    if (!(await shown(tab, selector))) return `${selector} not shown`;
  }
  const overflow = await tab.evaluate(() => document.documentElement.scrollWidth - innerWidth);
  if (overflow > 0) return `${overflow} pixels wider than the phone`;
  await tab.screenshot({ path: join(outputDir, 'sheet-question-phone.png') });
  await tab.browserContext().close();
});

await browser.close();
site.close();
process.exit(finish());
