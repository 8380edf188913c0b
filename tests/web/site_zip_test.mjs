// SPDX-License-Identifier: MIT
// The release's site zip as a user gets it: index.html at the top of the
// zip, unpacked into a folder whose name has a space and a letter beyond
// ASCII and opened from the disk (file://), a program run to its end and a
// number explained, with no request outside the folder and no error on the
// page; then the run explained: every line of #trace with its statement, a
// tapped number's statement lit in the source, and the error stop at the
// addition that overflowed.
// Usage: node tests/web/site_zip_test.mjs SITE_ZIP WORK_DIR
import { execFileSync } from 'node:child_process';
import { mkdirSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { launchChromium } from './headless.mjs';
import { errorStopProblem, floatBits, tapProblem, tracePage, traceStatementsProblem } from './trace_page.mjs';

const [zip, workDir] = process.argv.slice(2);
if (!zip || !workDir) {
  console.error('usage: node tests/web/site_zip_test.mjs SITE_ZIP WORK_DIR');
  process.exit(2);
}
const members = execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n').filter(Boolean);
if (!members.includes('index.html')) {
  console.error(`site zip: no index.html at its top; it holds ${members.slice(0, 5).join(', ')} ...`);
  process.exit(1);
}
const folder = resolve(workDir, 'unpacked site', 'Jürgen Ü');
rmSync(folder, { recursive: true, force: true });
mkdirSync(folder, { recursive: true });
execFileSync('unzip', ['-q', resolve(zip), '-d', folder]);
const base = pathToFileURL(folder).href + '/';

const browser = await launchChromium();
const page = await browser.newPage();
const problems = [];
page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
page.on('console', (message) => {
  if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
});
page.on('request', (request) => {
  if (!request.url().startsWith(base)) problems.push(`request outside the folder: ${request.url()}`);
});
const patience = { timeout: 20000 };
const trace = tracePage(page, base, patience.timeout);
const screen = () =>
  page.$$eval('#terminal .xterm-rows > div', (rows) => rows.map((row) => row.textContent).join('\n'));

// Each program that asks for nothing, run to its end: a line it writes.
const runs = [
  ['roomsize', 'Esszimmerfläche beträgt 135.416672 Quadratfuss'],
  ['itemcopy', '217.550003'],
];
try {
  for (const [program, wanted] of runs) {
    await page.goto(`${base}index.html?program=${program}`);
    await page.waitForFunction(
      () => document.getElementById('status')?.textContent.includes('ended with status'),
      patience,
    );
    const status = await page.$eval('#status', (element) => element.textContent);
    if (!status.includes('ended with status 0')) problems.push(`${program}: ${status}`);
    if (!(await screen()).includes(wanted))
      problems.push(`${program}: no "${wanted}" on the screen: ${await screen()}`);
  }
  await page.type('#explain-number', '217.55');
  await page
    .waitForFunction(() => document.getElementById('explain')?.textContent.includes('217.550003'), patience)
    .catch(async () =>
      problems.push(`the panel shows ${JSON.stringify(await page.$eval('#explain', (e) => e.textContent))}`),
    );
  await page.screenshot({ path: join(workDir, 'site-zip.png') });
  const explained = [
    ['the statements in #trace', () => traceStatementsProblem(trace, 'distsum', ['5.5', '3', '7.25'])],
    [
      'a tapped number lit in the source',
      () => tapProblem(trace, { lines: ['0', '16777216', '0', '0'], text: '1.677722e+07', bits: floatBits(16777216) }),
    ],
    ['the error stop', () => errorStopProblem(trace)],
  ];
  for (const [name, test] of explained) {
    const problem = await test().catch((error) => error.message);
    if (problem) problems.push(`${name}: ${problem}`);
  }
} catch (error) {
  problems.push(`${error.message}`);
} finally {
  await browser.close();
}
if (problems.length > 0) {
  for (const problem of problems) console.error(`site zip: ${problem}`);
  process.exit(1);
}
console.log(
  `site zip: ${members.length} files, index.html at the top; from file:// `
    + `${runs.map(([program]) => program).join(' and ')} ran to status 0 and 217.55 was explained; `
    + "every line of #trace named its statement, a tapped number's statement was lit, the error stop named the addition",
);
