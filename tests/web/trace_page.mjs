// SPDX-License-Identifier: MIT
// The explained run of a page in headless Chromium, for the tests of the
// tree's page (trace_test.mjs) and of the released site zip
// (site_zip_test.mjs): a program run with lines typed, the console's
// record of it, the terminal's cells, the panel of a held value, and the
// checks both make of the statements the record names.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { repository } from './headless.mjs';

export const wide = { width: 1280, height: 800 };
export const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };

const describe = (value) => JSON.stringify(value);

// The line of a program's source that holds the text, as "NAME:LINE".
export function lineOf(path, text) {
  const lines = readFileSync(join(repository, path), 'utf8').split('\n');
  const line = lines.findIndex((l) => l.includes(text)) + 1;
  if (line === 0) throw new Error(`${path} has no line with ${text}`);
  return `${path.slice(path.lastIndexOf('/') + 1)}:${line}`;
}

// The bits of a float, as the tests write them.
export const floatBits = (value) => {
  const view = new DataView(new ArrayBuffer(4));
  view.setFloat32(0, value);
  return `0x${view.getUint32(0).toString(16).padStart(8, '0')}`;
};
export const integerBits = (value) => `0x${(value & 0xffff).toString(16).padStart(4, '0')}`;

// The helpers for a page whose site is at base (an http:// or file://
// address ending in /).
export function tracePage(page, base, patience = 15000) {
  const waitFor = (test, argument) => page.waitForFunction(test, { timeout: patience }, argument);
  const ended = () => waitFor(() => document.body.dataset.state === 'ended');
  const waiting = () => waitFor(() => document.body.dataset.state === 'waiting');

  // The program run with the lines typed, one at each wait.
  async function run(program, lines, viewport = wide) {
    await page.setViewport(viewport);
    const input = lines === null ? '' : `&input=${encodeURIComponent(lines.join('\n'))}`;
    await page.goto(`${base}index.html?program=${program}${input}`);
    if (lines === null) await waiting();
    else await ended();
    // The run explained comes after the prompt, and is told the run so far.
    await waitFor(() => consolePage.forTests.laterSetUp === consolePage.forTests.programsSetUp);
  }

  // The record's events, with their statements as "file:line operation".
  const events = () =>
    page.evaluate(() =>
      consolePage.forTests.trace.events.map((e) => ({
        ...e,
        // An infinity, as text: the page's values arrive here as JSON.
        ...(e.result === undefined ? {} : { result: String(e.result) }),
        statement: e.statement ? `${e.statement.name}:${e.statement.line} ${e.statement.short}` : null,
      })),
    );

  // The middle of the screen cell of the nth (from 0) showing of text on the
  // terminal, in the page's coordinates; its last character when last.
  async function cellOf(text, nth = 0, { last = false } = {}) {
    const found = await page.evaluate(
      (wanted, n, lastCharacter) => {
        const box = document.getElementById('terminal');
        const screen = box.querySelector('.xterm-screen');
        const rect = screen.getBoundingClientRect();
        const rows = box.querySelectorAll('.xterm-rows > div');
        let seen = 0;
        for (let row = 0; row < rows.length; ++row) {
          const line = rows[row].textContent.replace(/\u00a0/g, ' ');
          for (let at = line.indexOf(wanted); at >= 0; at = line.indexOf(wanted, at + 1)) {
            if (seen++ !== n) continue;
            const columns = Number(box.dataset.columns);
            const column = at + (lastCharacter ? wanted.length - 1 : 0);
            return {
              x: rect.left + (column + 0.5) * (rect.width / columns),
              y: rect.top + (row + 0.5) * (rect.height / rows.length),
            };
          }
        }
        return null;
      },
      text,
      nth,
      last,
    );
    if (!found) throw new Error(`${describe(text)} is not on the terminal`);
    return found;
  }

  // What the panel explains: the event, the bits, the text.
  const held = () =>
    page.$eval('#explain-held', (panel) => ({
      shown: !panel.hidden,
      event: panel.dataset.event,
      bits: panel.dataset.bits,
      text: panel.textContent,
    }));
  async function tapped(text, nth, options) {
    const { x, y } = await cellOf(text, nth, options);
    await page.mouse.click(x, y);
    await waitFor(() => !document.getElementById('explain-held').hidden);
    return held();
  }

  return { page, waitFor, ended, waiting, run, events, cellOf, held, tapped };
}

// The checks below return what is wrong, or undefined.

// A number tapped on the terminal ({ lines, text, bits, program, nth,
// last }): explained by its bits, with the statement that wrote it, lit in
// the source panel. last: the cell left of the text's last character.
export async function tapProblem(trace, t) {
  const { page } = trace;
  await trace.run(t.program ?? 'distsum', t.lines);
  let { x, y } = await trace.cellOf(t.text, t.nth ?? 0, { last: t.last });
  if (t.last)
    x -=
      (await page.$eval('#terminal .xterm-screen', (s) => s.getBoundingClientRect().width))
      / Number(await page.$eval('#terminal', (b) => b.dataset.columns));
  await page.mouse.click(x, y);
  await trace.waitFor(() => !document.getElementById('explain-held').hidden);
  const got = await trace.held();
  if (got.bits !== t.bits) return `explained bits ${got.bits}, not ${t.bits}: ${got.text}`;
  if (!/cout << /.test(got.text)) return `no statement: ${got.text}`;
  const lit = await page.$eval('#source', (s) => [...s.children].findIndex((l) => l.hasAttribute('data-lit')) + 1);
  if (lit === 0) return 'no statement lit';
  return undefined;
}

// distsum given 0, 3e38, 0, 3e38: the error stop in #trace names the
// addition that overflowed and the statement that wrote the infinity, the
// addition's line is lit, and the panel tells the stop.
export async function errorStopProblem(trace) {
  const { page } = trace;
  await trace.run('distsum', ['0', '3e38', '0', '3e38']);
  const item = await page.$eval('#trace li[data-event="error stop"]', (li) => li.textContent).catch(() => '');
  const sum = lineOf('programs/distance/distance.h', 'dd3.inches = dd1.inches + dd2.inches');
  const lenshowLine = lineOf('programs/distance/distance.h', 'inline void lenshow');
  if (
    !/Floating point error: Overflow/.test(item)
    || !item.includes(`${sum}  dd3.inches = dd1.inches + dd2.inches`)
    || !item.includes('the addition 3e+38 + 3e+38 gives infinity')
    || !item.includes(`${lenshowLine}  cout << dd.feet`)
    || /WebAssembly/.test(item)
  ) {
    return `the trace: ${item}`;
  }
  // Nothing after the stop: no write in #trace, no number to tap, and on
  // the screen the native run's lines, the prompts and the message.
  const listed = await page.$$eval('#trace li', (items) => items.map((li) => li.dataset.event));
  if (listed.includes('written') || listed.at(-1) !== 'error stop') return `#trace ${describe(listed)}`;
  const numbers = await page.$$eval('#numbers button', (buttons) => buttons.map((b) => b.textContent));
  if (numbers.length !== 0) return `#numbers ${describe(numbers)}`;
  const screen = await page.$eval('#terminal .xterm-rows', (r) =>
    [...r.children].map((row) => row.textContent.replace(/\u00a0/g, ' ').trimEnd()).filter((row) => row !== ''),
  );
  const native = [
    'Geben Sie Feet ein: 0',
    'Geben Sie Inch ein: 3e38',
    'Geben Sie Feet ein: 0',
    'Geben Sie Inch ein: 3e38',
    'Floating point error: Overflow.',
    'Abnormal program termination',
  ];
  if (describe(screen) !== describe(native)) return `the screen ${describe(screen)}`;
  const lit = await page.$eval(
    '#source',
    (s) => `${s.getAttribute('aria-label')}:${[...s.children].findIndex((l) => l.hasAttribute('data-lit')) + 1}`,
  );
  if (lit !== `programs/distance/distance.h:${sum.split(':')[1]}`) {
    return `lit ${lit}, not the addition's line ${sum}`;
  }
  const got = await trace.held();
  if (!got.shown || got.event !== 'error stop' || !/status 3/.test(got.text) || !/infinity/.test(got.text)) {
    return `the panel: ${describe(got)}`;
  }
  return undefined;
}

// Every line of #trace for a read, a number written or an operation begins
// with its statement, a file of the program and a line ("distsum.cpp:14",
// "distance.h:9"), not an empty name or the console.
export async function traceStatementsProblem(trace, program, lines) {
  await trace.run(program, lines);
  const items = await trace.page.$$eval('#trace li', (list) =>
    list.filter((li) => li.dataset.event !== 'error stop').map((li) => li.textContent),
  );
  if (items.length === 0) return 'no line in #trace';
  const unnamed = items.filter((text) => !/^[A-Za-z0-9_]+\.(cpp|h):[1-9][0-9]* /.test(text));
  return unnamed.length === 0 ? undefined : `lines without a statement: ${describe(unnamed.slice(0, 3))}`;
}
