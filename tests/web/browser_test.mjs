// SPDX-License-Identifier: MIT
// The page in headless Chromium: every program case typed as a person types
// it on the page's terminal, one line at each wait, against the screen and
// the status of the same case run natively on a terminal (terminal_screens),
// the runs of line editing among them; Ctrl-Z, typing ahead, the list of
// programs, the source beside the terminal, and a second run. Ends with
// "N passed, N failed".
// Usage: node tests/web/browser_test.mjs SITE_DIR SCREENS_JSON OUTPUT_DIR
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

import { launchChromium, repository, serveSite } from './headless.mjs';

const [siteDir, screensFile, outputDir] = process.argv.slice(2);
if (!siteDir || !screensFile || !outputDir) {
  console.error('usage: node tests/web/browser_test.mjs SITE_DIR SCREENS_JSON OUTPUT_DIR');
  process.exit(2);
}
const cases = JSON.parse(readFileSync(screensFile, 'utf8'));
mkdirSync(outputDir, { recursive: true });
const patience = 10000;

const site = await serveSite(siteDir);
const browser = await launchChromium();
const page = await browser.newPage();
await page.setViewport({ width: 1400, height: 900 });
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(error.message));

async function open(program) {
  pageErrors.length = 0;
  await page.goto(`${site.url}index.html${program ? `?program=${program}` : ''}`);
}

// The control keys that the cases type, as the keyboard gives them.
const controlKeys = { '\x04': 'KeyD', '\x15': 'KeyU', '\x17': 'KeyW', '\x1a': 'KeyZ' };

// Presses the keys of one wait: printable characters, Enter (CR),
// Backspace (DEL), and Ctrl-D, Ctrl-U, Ctrl-W and Ctrl-Z.
async function press(keys) {
  for (const key of keys) {
    if (key === '\r') await page.keyboard.press('Enter');
    else if (key === '\x7f') await page.keyboard.press('Backspace');
    else if (controlKeys[key]) {
      await page.keyboard.down('Control');
      await page.keyboard.press(controlKeys[key]);
      await page.keyboard.up('Control');
    } else await page.keyboard.type(key);
  }
}

// Types each entry of keys at the next wait, then waits for the end; the
// text shown, the terminal's rows, the status line and the count of waits.
async function typeAtEachWait(keys) {
  for (let wait = 0; wait < keys.length; ++wait) {
    await page.waitForFunction((w) => window.terminalWaits > w || document.body.dataset.state === 'ended',
      { timeout: patience }, wait);
    if (await page.evaluate(() => document.body.dataset.state) === 'ended') break;
    await press(keys[wait]);
  }
  await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: patience });
  return page.evaluate(() => ({
    shown: window.terminalShown,
    rows: [...document.querySelectorAll('#terminal .xterm-rows > div')].map((row) =>
      row.textContent.replace(/\u00a0/g, ' ').trimEnd()),
    status: document.getElementById('status').textContent,
    waits: window.terminalWaits,
  }));
}

// The rows a terminal shows for a text of printable characters, CR, LF
// and backspace (which moves the cursor back: "\b \b" erases).
function rowsOf(text) {
  return text.split('\n').map((line) => {
    const row = [];
    let column = 0;
    for (const ch of line) {
      if (ch === '\r') column = 0;
      else if (ch === '\b') column = Math.max(0, column - 1);
      else row[column++] = ch;
    }
    return Array.from(row, (ch) => ch ?? ' ').join('').trimEnd();
  });
}

function sameRows(got, expected) {
  const wanted = rowsOf(expected);
  const shown = got.slice(0, wanted.length);
  const restEmpty = got.slice(wanted.length).every((row) => row === '');
  return restEmpty && JSON.stringify(shown) === JSON.stringify(wanted);
}

const describe = (value) => JSON.stringify(value);
const failures = [];
let passed = 0;
async function check(name, test) {
  try {
    const problem = await test();
    if (problem === undefined && pageErrors.length === 0) {
      ++passed;
      return;
    }
    failures.push(`${name}: ${problem ?? `page errors ${describe(pageErrors)}`}`);
  } catch (error) {
    failures.push(`${name}: ${error.message}`);
  }
  console.log(`FAILED ${failures.at(-1)}`);
}

// A run of a case against its native screen and status.
async function runMatches(expected, keys = expected.keys, screen = expected.screen) {
  const got = await typeAtEachWait(keys);
  if (got.shown !== screen) return `showed ${describe(got.shown)}, natively ${describe(screen)}`;
  if (!sameRows(got.rows, screen)) return `rows ${describe(got.rows)} for ${describe(screen)}`;
  if (got.status !== `ended with status ${expected.status}`) return `"${got.status}", natively ${expected.status}`;
  if (got.waits !== keys.length) return `waited ${got.waits} times, natively ${keys.length}`;
  return undefined;
}

for (const c of cases) {
  await check(`${c.program} ${c.name}`, async () => {
    await open(c.program);
    const problem = await runMatches(c);
    if (c.program === 'distsum' && c.name === 'example') {
      await page.screenshot({ path: join(outputDir, 'distsum.png'), fullPage: true });
    }
    return problem;
  });
}

const nativeCase = (program, name) => cases.find((c) => c.program === program && c.name === name);

// Ctrl-Z ends the input as Ctrl-D does (natively it would suspend the
// program instead): the screen of the native run that Ctrl-D ended.
await check('Ctrl-Z ends the input', async () => {
  const expected = nativeCase('distsum', 'backspace');
  const keys = expected.keys.map((k) => k.replace('\x04', '\x1a'));
  if (keys.join('') === expected.keys.join('')) return 'no Ctrl-D in the native run';
  await open('distsum');
  return runMatches(expected, keys);
});

// Typed ahead: lines typed before the program waits are echoed at once and
// read in turn, as on a terminal.
await check('typed ahead', async () => {
  await open('distsum');
  await page.waitForFunction(() => window.terminalWaits > 0, { timeout: patience });
  await press('5\r8.5\r3\r7.25\r');
  const got = await typeAtEachWait([]);
  const expected = nativeCase('distsum', 'example');
  if (!sameRows(got.rows, expected.screen)) return `rows ${describe(got.rows)}`;
  return got.status === 'ended with status 0' ? undefined : got.status;
});

await check('run again', async () => {
  const expected = nativeCase('distbuild', 'example');
  await open('distbuild');
  let problem = await runMatches(expected);
  if (problem) return problem;
  await page.click('#again');
  await page.waitForFunction(() => document.body.dataset.state !== 'ended', { timeout: patience });
  problem = await runMatches(expected);
  return problem && `second run: ${problem}`;
});

await check('the list of programs', async () => {
  await open();
  const readme = readFileSync(join(repository, 'README.md'), 'utf8');
  const wanted = [...readme.matchAll(/^\| `([a-z]+)` \| `programs\/[a-z]+\/` \| (.+) \|$/gm)]
    .map(([, name, description]) => ({ name, text: `${name} ${description}`, href: `?program=${name}` }));
  const items = await page.evaluate(() => [...document.querySelectorAll('#programs li')].map((li) => ({
    name: li.querySelector('a').textContent, text: li.textContent, href: li.querySelector('a').getAttribute('href'),
  })));
  if (wanted.length !== 10) return `the README lists ${wanted.length} programs`;
  if (describe(items) !== describe(wanted)) return `listed ${describe(items)}`;
  const terminalShown = await page.evaluate(() => !document.getElementById('run').hidden);
  return terminalShown ? 'a terminal without a program chosen' : undefined;
});

await check('a name that is no program', async () => {
  await open('nosuch');
  const state = await page.evaluate(() => ({
    listed: document.querySelectorAll('#programs li').length,
    terminal: !document.getElementById('run').hidden,
  }));
  return state.listed === 10 && !state.terminal ? undefined : describe(state);
});

await check('the source beside the terminal', async () => {
  await open('lenshow');
  await page.waitForFunction(() => document.getElementById('source').textContent.length > 0, { timeout: patience });
  const shown = await page.evaluate(() => document.getElementById('source').textContent);
  const file = readFileSync(join(repository, 'programs/distance/lenshow.cpp'), 'utf8');
  return shown === file ? undefined : `showed ${describe(shown.slice(0, 200))}`;
});

await browser.close();
site.close();
for (const failure of failures) console.log(`failed: ${failure}`);
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
