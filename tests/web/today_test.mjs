// SPDX-License-Identifier: MIT
// The view "Today" (#today): for each case, today's transcript on the page
// is, its echo of the typed lines aside, byte for byte what the native
// today build (bin/today/) writes for the same input; the characters that
// differ from the old run are marked, and each kind of difference has one
// sentence, in English and in German. A link with today=1 opens the view,
// one without leaves it closed.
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

await browser.close();
site.close();
process.exit(finish());
