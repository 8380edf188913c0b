// SPDX-License-Identifier: MIT
// The view "Today" (#today): for each case, today's transcript on the page
// is, its echo of the typed lines aside, byte for byte what the native
// today build (bin/today/) writes for the same input; the characters that
// differ from the old run are marked, and each kind of difference has one
// sentence, in English and in German. A link with today=1 opens the view,
// one without leaves it closed. Where a read of today's stream takes other
// bytes or stores another value, the view says so, read by read. A question
// that asks for today's output compares the prediction with today's
// transcript and opens the view once the prediction is in.
// Usage: node tests/web/today_test.mjs SITE_DIR NATIVE_BIN
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';

import { checker, launchChromium, serveSite } from './headless.mjs';

const [siteDir, nativeBin] = process.argv.slice(2);
if (!siteDir || !nativeBin) {
  console.error('usage: node tests/web/today_test.mjs SITE_DIR NATIVE_BIN');
  process.exit(2);
}
const patience = { timeout: 20000 };

// Each case: the program, the lines typed, and what today's run marks with
// the kind of each difference, in order.
const cases = [
  { program: 'itemcopy', input: '', marks: ['217.55', '217.55'], kinds: ['real-form'] },
  { program: 'distsum', input: '70000\n1\n0\n2', marks: ['70000', '70000'], kinds: ['int-width'] },
  { program: 'distsum', input: 'abc', marks: [], kinds: [] },
  {
    program: 'distsum',
    input: '0\n3e38\n0\n3e38',
    marks: [`0'-3e+38" + 0'-3e+38" = 1'-inf"\n`],
    kinds: ['error-stop'],
  },
  { program: 'roomsize', input: '', marks: ['ä', 'ä', '135.417'], kinds: ['code-page', 'real-form'] },
  {
    program: 'distbuild',
    input: '0\n16777217',
    marks: ['1.67772e+07', '1.67772e+07'],
    kinds: ['real-form'],
  },
];

// What the native today build writes for the input, each line ended.
function nativeToday(program, input) {
  const typed = input === '' ? '' : `${input}\n`;
  const result = spawnSync(join(nativeBin, 'today', program), { input: Buffer.from(typed, 'utf8'), timeout: 60000 });
  if (result.error) throw result.error;
  return { out: result.stdout.toString('utf8'), err: result.stderr.toString('utf8'), status: result.status };
}

const site = await serveSite(siteDir);
const browser = await launchChromium();
await browser
  .defaultBrowserContext()
  .overridePermissions(new URL(site.url).origin, ['clipboard-read', 'clipboard-sanitized-write']);
const page = await browser.newPage();
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(error.message));
page.on('console', (message) => {
  if (message.type() === 'error') pageErrors.push(message.text());
});
const { check, finish } = checker(pageErrors);

const address = (program, input, more = '') =>
  `${site.url}index.html?program=${program}${input ? `&input=${encodeURIComponent(input)}` : ''}${more}`;

// What the view shows once today's run is in.
async function shownToday() {
  await page.waitForFunction(() => globalThis.consolePage.forTests.today !== null, patience);
  return page.evaluate(() => {
    const transcript = document.getElementById('today-transcript');
    const withoutEcho = transcript.cloneNode(true);
    for (const echo of withoutEcho.querySelectorAll('.today-echo')) echo.remove();
    const errors = document.getElementById('today-errors');
    return {
      open: document.getElementById('today').open,
      text: transcript.textContent,
      out: withoutEcho.textContent,
      err: errors.textContent,
      echoes: Array.from(transcript.querySelectorAll('.today-echo'), (e) => e.textContent),
      marks: Array.from(document.querySelectorAll('#today mark'), (m) => m.textContent),
      sentences: Array.from(document.querySelectorAll('#today-differences li'), (li) => ({
        kind: li.dataset.kind,
        text: li.textContent,
        link: li.querySelector('a')?.getAttribute('href'),
      })),
    };
  });
}

const same = (got, wanted, what) =>
  JSON.stringify(got) === JSON.stringify(wanted)
    ? null
    : `${what}: ${JSON.stringify(got)}, wanted ${JSON.stringify(wanted)}`;

// The words each language's sentence of a kind must hold.
const sentenceWords = {
  en: { 'real-form': "today's cout would print", 'int-width': '32 bits', 'error-stop': 'inf', 'code-page': 'UTF-8' },
  de: { 'real-form': 'heute würde cout', 'int-width': '32 Bit', 'error-stop': 'inf', 'code-page': 'UTF-8' },
};

for (const language of ['en', 'de']) {
  for (const c of cases) {
    await check(`${language}: ${c.program} ${JSON.stringify(c.input)}`, async () => {
      await page.goto(address(c.program, c.input, `&today=1&lang=${language}`));
      const shown = await shownToday();
      const native = nativeToday(c.program, c.input);
      if (native.status !== 0) return `the native today run ended with status ${native.status}`;
      const problem =
        (shown.open ? null : 'the view is closed')
        ?? same(shown.out, native.out, "today's output")
        ?? same(shown.err, native.err, "today's error output")
        ?? same(shown.echoes.join(''), c.input === '' ? '' : `${c.input}\n`, 'the echo')
        ?? same(shown.marks, c.marks, 'the marks')
        ?? same(
          shown.sentences.map((s) => s.kind),
          c.kinds,
          'the sentences',
        );
      if (problem) return problem;
      for (const s of shown.sentences) {
        const words = sentenceWords[language][s.kind];
        if (words && !s.text.includes(words)) return `the sentence "${s.text}" lacks "${words}"`;
        if (!s.link?.endsWith(language === 'en' ? '#then-and-now' : '#damals-und-heute'))
          return `the sentence "${s.text}" links to ${s.link}`;
      }
      return undefined;
    });
  }
}

await check('without today=1 the view stays closed until opened', async () => {
  await page.goto(address('itemcopy', ''));
  await page.waitForFunction(() => document.body.dataset.state === 'ended', patience);
  if (await page.evaluate(() => document.getElementById('today').open)) return 'the view is open';
  await page.click('#today summary');
  const shown = await shownToday();
  return same(shown.marks, ['217.55', '217.55'], 'the marks') ?? undefined;
});

// Reads that part: 0x1A at the feet prompt (the old stream reads 26,
// today's 0 and then fails at x) and 010 (8 against 10).
const readCases = [
  {
    input: '0x1A\n8.5',
    en: [
      'Read 1: the old stream took "0x1A" and stored 26; today\'s took "0" and stored 0.',
      'Read 2: the old stream took "8.5" and stored 8.5; today\'s failed at "x".',
    ],
    de: [
      'Lesevorgang 1: Der alte Eingabestrom nahm "0x1A" und speicherte 26; der heutige nahm "0" und speicherte 0.',
      'Lesevorgang 2: Der alte Eingabestrom nahm "8.5" und speicherte 8.5; der heutige scheiterte an "x".',
    ],
  },
  {
    input: '010\n8.5',
    en: ['Read 1: the old stream took "010" and stored 8; today\'s took "010" and stored 10.'],
    de: ['Lesevorgang 1: Der alte Eingabestrom nahm "010" und speicherte 8; der heutige nahm "010" und speicherte 10.'],
  },
];
const baseWords = { en: 'decimal only', de: 'nur Dezimalzahlen' };

for (const language of ['en', 'de']) {
  for (const c of readCases) {
    await check(`${language}: the reads of ${JSON.stringify(c.input)}`, async () => {
      await page.goto(address('distbuild', c.input, `&today=1&lang=${language}`));
      const shown = await shownToday();
      const reads = await page.evaluate(() =>
        Array.from(document.querySelectorAll('#today-reads li'), (li) => li.textContent),
      );
      const base = shown.sentences.find((s) => s.kind === 'integer-base');
      return (
        same(reads, c[language], 'the reads')
        ?? (base?.text.includes(baseWords[language]) ? null : `the integer-base sentence ${JSON.stringify(base)}`)
        ?? undefined
      );
    });
  }
}

await check('reads that went alike are not named', async () => {
  await page.goto(address('distbuild', '1\n217.55', '&today=1'));
  await shownToday();
  const reads = await page.evaluate(() => document.querySelectorAll('#today-reads li').length);
  return reads === 0 ? undefined : `${reads} reads named`;
});

// A question that asks for today's output, made through the form: its link
// keeps it, the view stays closed until the prediction is in, and the
// prediction is compared with today's line.
const questionWords = {
  en: { checkbox: "Ask for today's output", right: 'Exactly right.', reason: "today's cout would print" },
  de: { checkbox: 'Nach der heutigen Ausgabe fragen', right: 'Genau richtig.', reason: 'heute würde cout' },
};

async function madeTodayQuestion(language) {
  await page.goto(address('distbuild', '1\n217.55', `&lang=${language}`));
  await page.waitForFunction(() => document.body.dataset.state === 'ended', patience);
  await page.click('#question-maker summary');
  const label = await page.evaluate(() => document.querySelector('label.question-today').textContent.trim());
  if (label !== questionWords[language].checkbox) throw new Error(`the checkbox is labelled ${label}`);
  await page.type('#question-field', 'Und heute?');
  await page.click('#question-today');
  await page.click('#question-form button');
  await page.waitForFunction(() => document.getElementById('copy-note').textContent.includes('http'), patience);
  return new URL(await page.evaluate(() => navigator.clipboard.readText()));
}

// The question answered: the view's state before the prediction, then the
// comparison and the reason shown.
async function answered(link, prediction) {
  await page.goto(link.href);
  await page.waitForFunction(() => document.body.dataset.state === 'asking', patience);
  const openBefore = await page.evaluate(() => document.getElementById('today').open);
  await page.type('#prediction', prediction);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.getElementById('comparison-summary').hidden, patience);
  return page.evaluate((before) => {
    const rows = Array.from(document.querySelectorAll('#comparison dd'), (dd) => dd.textContent);
    return {
      openBefore: before,
      open: document.getElementById('today').open,
      real: rows[1],
      summary: document.getElementById('comparison-summary').textContent,
      reason: document.getElementById('comparison-today').hidden
        ? null
        : document.getElementById('comparison-today').textContent,
      today: globalThis.consolePage.forTests.today?.out ?? null,
    };
  }, openBefore);
}

for (const language of ['en', 'de']) {
  await check(`${language}: a question that asks for today's output`, async () => {
    const link = await madeTodayQuestion(language);
    if (link.searchParams.get('today') !== '1' || link.searchParams.get('ask') !== 'Und heute?') {
      return `the link ${link.href}`;
    }
    const words = questionWords[language];
    const native = nativeToday('distbuild', '1\n217.55');
    const todayLine = 'dist1 = 1\'-217.55"';
    if (!native.out.includes(`${todayLine}\n`)) return `today's native run wrote ${JSON.stringify(native.out)}`;
    const right = await answered(link, todayLine);
    const problem =
      (right.openBefore ? 'the view was open before the prediction' : null)
      ?? (right.open ? null : 'the view is closed after the prediction')
      ?? same(right.real, todayLine, "today's line")
      ?? same(right.summary, words.right, 'the summary')
      ?? same(right.reason, null, 'the reason')
      ?? same(right.today, native.out, "today's output");
    if (problem) return `right: ${problem} ${JSON.stringify(right)}`;
    // The old run's line is wrong for today's build: its number explained
    // with the view's sentence.
    const wrong = await answered(link, 'dist1 = 1\'-217.550003"');
    return (
      same(wrong.real, todayLine, "today's line")
      ?? (wrong.summary.includes('217.55') ? null : `the summary ${wrong.summary}`)
      ?? (wrong.reason?.includes(words.reason) ? null : `the reason ${wrong.reason}`)
      ?? undefined
    );
  });
}

await check("a thing to try asks for today's output", async () => {
  await page.goto(address('distbuild', ''));
  const href = await page.evaluate(() =>
    Array.from(document.querySelectorAll('#try a'), (a) => a.href).find((h) => h.includes('ask=')),
  );
  if (!href) return 'no thing to try asks a question';
  const link = new URL(href);
  if (link.searchParams.get('today') !== '1') return `the link ${href}`;
  const wrong = await answered(link, 'dist1 = 1\'-217.550003"');
  return same(wrong.real, 'dist1 = 1\'-217.55"', "today's line") ?? undefined;
});

await browser.close();
site.close();
process.exit(finish());
