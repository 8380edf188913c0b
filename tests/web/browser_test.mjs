// SPDX-License-Identifier: MIT
// The page in headless Chromium: every program case typed as a person types
// it on the page's terminal, one line at each wait, against the screen and
// the status of the same case run natively on a terminal (terminal_screens),
// the runs of line editing among them. Then what a person meets beyond a
// run: the page's own editing keys and the keys and controls it drops, the
// focus, the end of a run, the bounded input queue, the layout on a wide
// screen and on a phone judged by the boxes drawn, the source panel, shared
// links, copying, the page opened from the disk, its security policy and
// its accessibility, and the number explained against the native realform.
// Every page load must give no page error, no console error and no request
// outside the site's folder. Saves screenshots in OUTPUT_DIR and ends with
// "N passed, N failed".
// Usage: node tests/web/browser_test.mjs SITE_DIR SCREENS_JSON OUTPUT_DIR REALFORM
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { readPrograms } from '../../web/node/programs_list.mjs';
import { expectAccessible } from './accessibility.mjs';
import { checker, drawnOn, launchChromium, repository, serveSite } from './headless.mjs';

const [siteDir, screensFile, outputDir, realform] = process.argv.slice(2);
if (!siteDir || !screensFile || !outputDir || !realform) {
  console.error('usage: node tests/web/browser_test.mjs SITE_DIR SCREENS_JSON OUTPUT_DIR REALFORM');
  process.exit(2);
}
const cases = JSON.parse(readFileSync(screensFile, 'utf8'));
mkdirSync(outputDir, { recursive: true });
const patience = 10000;

const site = await serveSite(siteDir);
const fileSite = pathToFileURL(resolve(siteDir)).href + '/';
const browser = await launchChromium();
const page = await browser.newPage();
const wide = { width: 1400, height: 900 };
const phone = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
await page.setViewport(wide);
await browser
  .defaultBrowserContext()
  .overridePermissions(new URL(site.url).origin, ['clipboard-read', 'clipboard-sanitized-write']);

// What must not happen on any page load.
const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(`page error: ${error.message}`));
page.on('console', (message) => {
  if (message.type() === 'error') pageErrors.push(`console error: ${message.text()}`);
});
// The site served or opened from the disk: the browser asks for a page's
// icon when it is ready, at times once the next page has been opened.
page.on('request', (request) => {
  if (![site.url, fileSite].some((base) => request.url().startsWith(base))) {
    pageErrors.push(`request outside the site: ${request.url()}`);
  }
});

const open = (program, more = '') => page.goto(`${site.url}index.html${program ? `?program=${program}${more}` : ''}`);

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

// A paste into the terminal, as the browser hands it over.
function paste(text) {
  return page.evaluate((pasted) => {
    const data = new DataTransfer();
    data.setData('text/plain', pasted);
    document
      .querySelector('#terminal textarea')
      .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  }, text);
}

// Does one action of the page's own key tables: a key by its name
// ("ArrowLeft", "Control+a"), { paste } or { character } (a character as
// an input method gives it), or else text, typed.
async function act(action) {
  if (action.paste !== undefined) return paste(action.paste);
  if (action.character !== undefined) return page.keyboard.sendCharacter(action.character);
  if (!/^([A-Z][A-Za-z0-9]+|(Control|Alt|Shift)\+.+)$/.test(action)) return page.keyboard.type(action);
  const keys = action.split('+');
  const key = keys.pop();
  for (const modifier of keys) await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  for (const modifier of keys.reverse()) await page.keyboard.up(modifier);
  return undefined;
}

const waitFor = (test, argument) => page.waitForFunction(test, { timeout: patience }, argument);
const ended = () => waitFor(() => document.body.dataset.state === 'ended');
// The terminal's rows as drawn, in the page.
const shownRows = () =>
  [...document.querySelectorAll('#terminal .xterm-rows > div')].map((row) =>
    row.textContent.replace(/\u00a0/g, ' ').trimEnd(),
  );
await page.evaluateOnNewDocument(`window.shownRows = ${shownRows}; window.describe = JSON.stringify;`);
const shownState = () =>
  page.evaluate(() => ({
    shown: consolePage.forTests.shown,
    rows: shownRows(),
    status: document.getElementById('status').textContent,
    waits: consolePage.forTests.waits,
    columns: Number(document.getElementById('terminal').dataset.columns),
  }));

// Does each entry of waits at the next wait (a function, or the keys to
// press), then waits for the end; the text shown, the terminal's rows, the
// status line and the count of waits.
async function atEachWait(waits) {
  for (let wait = 0; wait < waits.length; ++wait) {
    await waitFor((w) => window.consolePage?.forTests?.waits > w || document.body.dataset.state === 'ended', wait);
    if ((await page.evaluate(() => document.body.dataset.state)) === 'ended') break;
    await (typeof waits[wait] === 'function' ? waits[wait]() : press(waits[wait]));
  }
  await ended();
  return shownState();
}

// The rows a terminal of that many columns shows for a text of printable
// characters, CR, LF and backspace (which moves the cursor back: "\b \b"
// erases); a line longer than a row goes on in the next.
function rowsOf(text, columns = Infinity) {
  return text.split('\n').flatMap((line) => {
    const rows = [[]];
    let column = 0;
    for (const ch of line) {
      if (ch === '\r') column = 0;
      else if (ch === '\b') column = Math.max(0, column - 1);
      else {
        if (column === columns) {
          rows.push([]);
          column = 0;
        }
        rows.at(-1)[column++] = ch;
      }
    }
    return rows.map((row) =>
      Array.from(row, (ch) => ch ?? ' ')
        .join('')
        .trimEnd(),
    );
  });
}

function sameRows(got, expected, columns) {
  const wanted = rowsOf(expected, columns);
  const shown = got.slice(0, wanted.length);
  const restEmpty = got.slice(wanted.length).every((row) => row === '');
  return restEmpty && JSON.stringify(shown) === JSON.stringify(wanted);
}

const describe = (value) => JSON.stringify(value);
const { check, finish } = checker(pageErrors);

// What was drawn of a run against a native screen and status: the text
// sent to the terminal (when given), its rows, the status and the waits.
function compare(got, expected, { shown = expected.screen, waits = expected.keys.length } = {}) {
  if (shown !== null && got.shown !== shown) return `showed ${describe(got.shown)}, natively ${describe(shown)}`;
  if (!sameRows(got.rows, expected.screen, got.columns)) {
    return `rows ${describe(got.rows)} for ${describe(expected.screen)} in ${got.columns} columns`;
  }
  if (got.status !== `ended with status ${expected.status}`) return `"${got.status}", natively ${expected.status}`;
  if (got.waits !== waits) return `waited ${got.waits} times, natively ${waits}`;
  return undefined;
}
const runMatches = async (expected, keys = expected.keys) =>
  compare(await atEachWait(keys), expected, { waits: keys.length });

for (const c of cases) {
  await check(`${c.program} ${c.name}`, async () => {
    await open(c.program);
    return runMatches(c);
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
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  await press('5\r8.5\r3\r7.25\r');
  const got = await atEachWait([]);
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
  await waitFor(() => document.body.dataset.state !== 'ended');
  problem = await runMatches(expected);
  return problem && `second run: ${problem}`;
});

// The echo less the cursor moves that the page draws its line with (up,
// down, to a column) and the erasing of the screen below it.
const withoutCursorMoves = (text) => text.replace(/\x1b\[\d*[ABGJ]/g, '');

// The page's own editing keys, and what it drops, typed or pasted: each
// run against the native screen of the lines that the keys make.
const F1 = 'F1';
const keyRuns = [
  {
    name: 'Left, Right, Home, End, Delete, Backspace within the line',
    native: 'cursor_keys',
    waits: [
      ['5', '8', 'ArrowLeft', 'ArrowLeft', 'ArrowRight', '1', 'Enter'],
      ['.', '5', 'Home', '8', 'End', '0', 'Enter'],
      ['1', '3', 'Home', 'Delete', 'Delete', 'Delete', '3', 'End', 'Enter'],
      [
        '7',
        '.',
        'x',
        '2',
        '5',
        'ArrowLeft',
        'ArrowLeft',
        'Backspace',
        'ArrowRight',
        'ArrowRight',
        'ArrowRight',
        'Enter',
      ],
    ],
  },
  {
    name: 'Up and Down recall the lines of the run',
    native: 'history',
    waits: [
      ['5', 'Enter'],
      ['ArrowDown', 'ArrowUp', 'Enter'],
      ['3', 'Enter'],
      ['9', 'ArrowUp', 'ArrowUp', 'ArrowDown', 'ArrowDown', 'Backspace', 'ArrowUp', 'ArrowUp', 'ArrowDown', 'Enter'],
    ],
  },
  {
    name: 'function keys, other escape sequences and controls are dropped',
    native: 'example',
    waits: [
      [
        '5',
        F1,
        'F2',
        'F10',
        'Insert',
        'Escape',
        'Alt+x',
        'Control+a',
        'Control+ArrowLeft',
        'Shift+ArrowRight',
        'Enter',
      ],
      [
        '8',
        { paste: '\x1b[2J\x1b[31m\x1b]0;title\x07\x1bc\x1b7\x1bP1$r\x1b\\\t\x01\x0b\x0c\x1b' },
        '.',
        { character: '\x1b[1;2H' },
        '5',
        'Enter',
      ],
      [
        { paste: '\u009b2J\u0085\u0090junk\u009c\u009d0;x\u0007\u0080\u009f' },
        { character: '3' },
        { character: '\u009b' },
        { character: '\u0084' },
        'Enter',
      ],
      [{ paste: '7.25\x1b[1;5D\x1bOP\x1b[15~\u009bZ\n' }],
    ],
  },
];
for (const run of keyRuns) {
  await check(run.name, async () => {
    const expected = nativeCase('distsum', run.native);
    await open('distsum');
    const got = await atEachWait(
      run.waits.map((actions) => async () => {
        for (const action of actions) await act(action);
      }),
    );
    // Only the rows can be the native ones: the page redraws the line.
    const problem = compare(got, expected, { shown: null, waits: run.waits.length });
    if (problem) return problem;
    return /[\x00-\x07\x0b\x0c\x0e-\x1f\u0080-\u009f]/.test(withoutCursorMoves(got.shown))
      ? `sent a control to the screen: ${describe(got.shown)}`
      : undefined;
  });
}

// The line discipline itself, for what the keys above do not reach: each
// entry typed in turn, as separate pieces of input (a sequence never spans
// two), against the lines it hands over and what it dropped; the echo
// holds no control but CR, LF, BS and the cursor moves, and no more than
// each case allows.
const disciplineCases = [
  { typed: ['a\x1b[1;5Db', 'c\x1bOPd\x1b[15~e\r'], lines: ['abcde\n'] },
  { typed: ['a\x1b]0;title\x07b\x1b]2;t\x1b\\c\x1bPq#0;2\x1b\\d\x1b_x\x1b\\e\r'], lines: ['abcde\n'] },
  { typed: ['a\u009b31mb\u009d0;t\u009cc\u0090x\u0007d\u0085\u0080\u0081e\u009fAPC to the end\r'], lines: [] },
  { typed: ['a\u009b31mb\u009d0;t\u009cc\u0090x\u0007d\u0085\u0080\u0081e\r'], lines: ['abcde\n'] },
  { typed: ['a\x1b', 'b\x1b[', 'c\x1b[12', 'd\x1b]0;cut', 'e\r'], lines: ['abcde\n'] },
  { typed: ['a\x1bxb\x1b\x7fc\x1b(Bd\x1b[200~e\x1b[201~\r'], lines: ['abcde\n'] },
  { typed: ['a\x1b\rb\r'], lines: ['a\n', 'b\n'] },
  { typed: ['ab cd\x1b[D\x1b[D\x17\r'], lines: ['cd\n'] },
  { typed: ['abc\x1b[3~\x1b[H\x1b[C\x1b[3~\x04'], lines: ['ac\x04'] },
  { typed: ['\x04\x1a'], lines: ['\x04', '\x04'] },
  { typed: ['x'.repeat(5000), '\r'], lines: [`${'x'.repeat(4095)}\n`], dropped: [905, 'line'] },
  { typed: ['ä'.repeat(3000), '\r'], lines: [`${'ä'.repeat(2047)}\n`], dropped: [953, 'line'] },
  { typed: ['a\r'.repeat(2048), 'b\r'], lines: Array(2048).fill('a\n'), dropped: [2, 'queue'] },
  // CR LF is one Enter within a piece (a paste, a link), two when typed apart.
  { typed: ['a\r\nb\r\n\r\n'], lines: ['a\n', 'b\n', '\n'] },
  { typed: ['a\r', '\n'], lines: ['a\n', '\n'] },
  // Home and End over a long line cost a few bytes each, pasted or typed
  // key by key; an edit at the start of a line draws what follows it.
  {
    typed: [`${'x'.repeat(4000)}${'\x1b[H\x1b[F'.repeat(4200)}\r`],
    lines: [`${'x'.repeat(4000)}\n`],
    echoAtMost: 4100,
  },
  {
    typed: ['x'.repeat(4000), ...Array(4200).fill(['\x1b[H', '\x1b[F']).flat(), '\r'],
    lines: [`${'x'.repeat(4000)}\n`],
    echoAtMost: 4000 + 8400 * 16,
  },
  {
    typed: [`${'y'.repeat(4000)}\x1bOH${'z'.repeat(200)}\r`],
    lines: [`${'z'.repeat(95)}${'y'.repeat(4000)}\n`],
    dropped: [105, 'line'],
    echoAtMost: 2 * 4095 + 100,
  },
];
await check('the line discipline, piece by piece', async () => {
  await open('distsum');
  const results = await page.evaluate(
    (all) =>
      all.map(({ typed }) => {
        let echo = '';
        const discipline = new consolePage.LineDiscipline((text) => {
          echo += text;
        });
        for (const piece of typed) discipline.type(piece);
        return { lines: discipline.handedOver, echo, dropped: [discipline.dropped, discipline.droppedFrom] };
      }),
    disciplineCases,
  );
  for (let k = 0; k < disciplineCases.length; ++k) {
    const { typed, lines, dropped = [0, null], echoAtMost = Infinity } = disciplineCases[k];
    const got = results[k];
    const shortly = describe(typed).slice(0, 80);
    if (describe(got.lines) !== describe(lines)) return `${shortly} handed over ${describe(got.lines).slice(0, 200)}`;
    if (describe(got.dropped) !== describe(dropped)) return `${shortly} dropped ${describe(got.dropped)}`;
    if (got.echo.length > echoAtMost) return `${shortly} echoed ${got.echo.length} characters`;
    if (/[\x00-\x07\x0b-\x0c\x0e-\x1f\x7f-\x9f]/.test(withoutCursorMoves(got.echo))) {
      return `${shortly} echoed ${describe(got.echo).slice(0, 200)}`;
    }
  }
  return undefined;
});

// The line as xterm.js draws it from the discipline's echo, on terminals
// of 80 and 46 columns, lines wrapped over rows and taller than the
// screen: each case types its pieces after a prompt, and the screen must
// then show the text as a terminal wraps it (a line taller than the screen
// its last rows), the cursor on the character where the next one goes.
const prompt = 'Geben Sie Feet ein: ';
const digits = '0123456789'.repeat(100);
const editKeys = [
  '\x1b[H',
  'a',
  'b',
  '\x1b[F',
  'c',
  '\x1b[D',
  '\x1b[D',
  '\x1b[D',
  '\x7f',
  '\x1b[3~',
  '\x1b[H',
  '\x1b[3~',
];
const drawnCases = [
  { size: [80, 24], typed: ['y'.repeat(150), ...editKeys], text: `${prompt}b${'y'.repeat(148)}c`, cursor: [0, 20] },
  { size: [46, 16], typed: ['y'.repeat(150), ...editKeys], text: `${prompt}b${'y'.repeat(148)}c`, cursor: [0, 20] },
  {
    size: [46, 16],
    typed: [`${'y'.repeat(150)}${editKeys.join('')}`],
    text: `${prompt}b${'y'.repeat(148)}c`,
    cursor: [0, 20],
  },
  {
    size: [80, 24],
    typed: ['z'.repeat(60), '\x1b[D', '\x1b[C', 'q'],
    text: `${prompt}${'z'.repeat(60)}q`,
    cursor: [1, 1],
  },
  // A line that ends with its row: the wrap pending, the cursor past the last column.
  { size: [80, 24], typed: ['z'.repeat(60), '\x1b[D', '\x1b[C'], text: `${prompt}${'z'.repeat(60)}`, cursor: [0, 80] },
  { size: [46, 16], typed: [digits, '\x1b[H', 'a', '\x1b[F', 'b'], text: `${prompt}a${digits}b`, cursor: [15, 10] },
  {
    size: [80, 24],
    typed: ['a'.repeat(100), '\r', 'b', '\x1b[A', '\x1b[B'],
    text: `${prompt}${'a'.repeat(100)}\r\nb`,
    cursor: [2, 1],
  },
  {
    size: [80, 24],
    typed: ['w'.repeat(120), ...Array(50).fill('\x1b[D'), '\x15', 'k'],
    text: `${prompt}k`,
    cursor: [0, 21],
  },
  { size: [80, 24], typed: ['v'.repeat(100), '\x7f', '\x7f', '\x17'], text: prompt, cursor: [0, 20] },
  // The terminal resized in the middle of a line: the line drawn again.
  {
    size: [80, 24],
    typed: ['y'.repeat(100), { resize: [46, 16] }, 'ab'],
    text: `${prompt}${'y'.repeat(100)}ab`,
    cursor: [2, 30],
  },
  {
    size: [46, 16],
    typed: ['y'.repeat(100), { resize: [80, 24] }, 'ab'],
    text: `${prompt}${'y'.repeat(100)}ab`,
    cursor: [1, 42],
  },
  {
    size: [80, 24],
    typed: ['y'.repeat(100), '\x1b[H', { resize: [46, 16] }, 'a'],
    text: `${prompt}a${'y'.repeat(100)}`,
    cursor: [0, 21],
  },
];
await check('the line drawn as it is edited, on terminals of two sizes', async () => {
  await open('distsum');
  const results = await page.evaluate(
    async (all, promptText) => {
      const shown = [];
      for (const {
        size: [columns, rows],
        typed,
      } of all) {
        const terminal = new Terminal({ cols: columns, rows, scrollback: 100 });
        terminal.write('\x1b[?45h');
        const discipline = new consolePage.LineDiscipline((text) => terminal.write(text), { columns, rows });
        discipline.write(new TextEncoder().encode(promptText));
        const buffer = terminal.buffer.active;
        for (const piece of typed) {
          if (typeof piece === 'string') {
            discipline.type(piece);
            continue;
          }
          // As the page resizes: once what was written before is laid out.
          await new Promise((resolve) => terminal.write('', resolve));
          terminal.resize(...piece.resize);
          discipline.resize(...piece.resize, buffer.cursorY, buffer.cursorX);
        }
        await new Promise((resolve) => terminal.write('', resolve));
        const screen = [];
        for (let y = 0; y < terminal.rows; ++y) screen.push(buffer.getLine(buffer.baseY + y).translateToString(true));
        shown.push({ screen, cursor: [buffer.cursorY, buffer.cursorX] });
        terminal.dispose();
      }
      return shown;
    },
    drawnCases.map(({ size, typed }) => ({ size, typed })),
    prompt,
  );
  for (let k = 0; k < drawnCases.length; ++k) {
    const { typed, text, cursor } = drawnCases[k];
    const [columns, rows] = typed.findLast((piece) => piece.resize)?.resize ?? drawnCases[k].size;
    const wanted = rowsOf(text, columns).slice(-rows);
    while (wanted.length < rows) wanted.push('');
    const got = results[k];
    const name = `${describe(drawnCases[k].typed).slice(0, 60)} in ${columns}x${rows}`;
    if (describe(got.screen.map((row) => row.trimEnd())) !== describe(wanted))
      return `${name}: ${describe(got.screen)}`;
    if (describe(got.cursor) !== describe(cursor)) return `${name}: the cursor at ${describe(got.cursor)}`;
  }
  return undefined;
});

// Whether the focus is in the terminal.
const inTerminal = () => page.evaluate(() => document.getElementById('terminal').contains(document.activeElement));

// A tap on the first cell of the terminal's last row, where no number is,
// as a person taps to type on a phone.
async function tapTerminal() {
  const point = await page.evaluate(() => {
    const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    const rows = document.querySelectorAll('#terminal .xterm-rows > div').length;
    return { x: screen.left + 2, y: screen.bottom - screen.height / rows / 2 };
  });
  await page.touchscreen.tap(point.x, point.y);
}

// The middle of the cell of text's character `at`, on the first row of the
// terminal that holds text.
const pointOf = (text, at) =>
  page.evaluate(
    (shown, offset) => {
      const rows = [...document.querySelectorAll('#terminal .xterm-rows > div')];
      const row = rows.findIndex((r) => r.textContent.includes(shown));
      const column = rows[row].textContent.indexOf(shown) + offset;
      const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
      const columns = Number(document.getElementById('terminal').dataset.columns);
      return {
        x: screen.left + ((column + 0.5) * screen.width) / columns,
        y: screen.top + ((row + 0.5) * screen.height) / rows.length,
      };
    },
    text,
    at,
  );

// The keys of a run's waits, on a touch screen with a tap on the terminal
// before the first: there the page does not give it the focus.
const tappedFirst = (viewport, keys) =>
  !viewport.hasTouch || keys.length === 0
    ? keys
    : [
        async () => {
          await tapTerminal();
          await press(keys[0]);
        },
        ...keys.slice(1),
      ];

await check('Tab and Shift-Tab leave the terminal, and type nothing', async () => {
  await open('distsum');
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  await page.click('#terminal');
  await press('5');
  if (!(await inTerminal())) return 'the terminal has no focus after a click';
  await page.keyboard.press('Tab');
  const next = await page.evaluate(() => document.activeElement.id);
  if (await inTerminal()) return 'Tab stayed in the terminal';
  await page.keyboard.down('Shift');
  await page.keyboard.press('Tab');
  if (!(await inTerminal())) {
    await page.keyboard.up('Shift');
    return `Shift-Tab from ${next} did not come back to the terminal`;
  }
  await page.keyboard.press('Tab');
  await page.keyboard.up('Shift');
  if (await inTerminal()) return 'Shift-Tab stayed in the terminal';
  await page.click('#terminal');
  await press('\r8.5\r3\r7.25\r');
  const got = await atEachWait([]);
  return compare(got, nativeCase('distsum', 'example'), { shown: null, waits: 4 });
});

// After the end, the run stays: Enter, other keys, the end of input do
// nothing to it, wherever the focus was left.
await check('a key after the end changes nothing', async () => {
  for (const program of ['itemcopy', 'distsum']) {
    await open(program);
    if (program === 'distsum') {
      await waitFor(() => window.consolePage?.forTests?.waits > 0);
      await page.click('#end-input');
    }
    await ended();
    const before = await shownState();
    const focused = await page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
    if (focused === 'again') return `${program}: the focus moved to "Run again"`;
    await press('\r');
    await press('x\r');
    await page.keyboard.press('Space');
    await page.keyboard.press('Enter');
    const after = await shownState();
    const state = await page.evaluate(() => document.body.dataset.state);
    if (state !== 'ended' || describe(after) !== describe(before)) {
      return `${program}: ${describe(before)} became ${describe(after)} (${state}), focus on ${focused}`;
    }
  }
  return undefined;
});

// A megabyte pasted at the first prompt: the queue keeps what fits (4096
// bytes, less what the program has taken), drops the rest and says so, and
// the run ends as with those lines. The time it took is printed.
await check('a pasted megabyte is bounded, with a note', async () => {
  await open('distsum');
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  const megabyte = '1\n'.repeat(512 * 1024);
  const started = Date.now();
  await paste(megabyte);
  await ended();
  const took = Date.now() - started;
  const got = await shownState();
  const note = await page.evaluate(() => {
    const element = document.getElementById('input-note');
    const box = element.getBoundingClientRect();
    return {
      text: element.textContent,
      drawn: element.checkVisibility({ visibilityProperty: true, opacityProperty: true }) && box.height > 0,
    };
  });
  console.log(`a pasted megabyte: handled and the run ended in ${took} ms`);
  const echoed = got.shown.split('1\r\n').length - 1;
  if (echoed < 2000 || echoed > 2049) return `echoed ${echoed} lines of the ${512 * 1024}`;
  const last = got.rows.filter((row) => row !== '').at(-1);
  if (!last.endsWith('1\'-1" + 1\'-1" = 2\'-2"')) return `the last row is ${describe(last)}`;
  if (got.status !== 'ended with status 0') return got.status;
  if (!note.drawn || !/4096 bytes/.test(note.text)) return `the note: ${describe(note)}`;
  const dropped = Number(note.text.match(/(\d+) characters? (was|were) dropped/)?.[1]);
  return dropped === megabyte.length - 2 * echoed ? undefined : `the note counts ${dropped} dropped`;
});

// A long line edited on the page's terminal, wrapped over three rows:
// its rows drawn as the line is, the keys pressed one at a time or pasted
// together.
const wrappedEdits = [
  'Home',
  'a',
  'b',
  'End',
  'c',
  'ArrowLeft',
  'ArrowLeft',
  'ArrowLeft',
  'Backspace',
  'Delete',
  'Home',
  'Delete',
];
const editSequences = { Home: '\x1b[H', End: '\x1b[F', ArrowLeft: '\x1b[D', Backspace: '\x7f', Delete: '\x1b[3~' };
const wrappedLine = `b${'y'.repeat(148)}c`;
for (const together of [false, true]) {
  await check(`a wrapped line edited, the keys ${together ? 'pasted together' : 'one at a time'}`, async () => {
    await open('distsum');
    await waitFor(() => window.consolePage?.forTests?.waits > 0);
    await paste('y'.repeat(150));
    if (together) await paste(wrappedEdits.map((key) => editSequences[key] ?? key).join(''));
    else for (const key of wrappedEdits) await act(key);
    const columns = Number(await page.$eval('#terminal', (box) => box.dataset.columns));
    const wanted = rowsOf(`\nGeben Sie Feet ein: ${wrappedLine}`, columns);
    const drawn = () =>
      waitFor((rows) => describe(shownRows().slice(0, rows.length)) === describe(rows), wanted).then(
        () => undefined,
        async () => `rows ${describe((await shownState()).rows.slice(0, 6))}`,
      );
    const problem = await drawn();
    if (problem) return problem;
    await act('Enter');
    await ended();
    return drawn();
  });
}

// A line longer than a terminal's line is cut at 4095 bytes, with a note.
await check('a line past 4095 bytes is cut, with a note', async () => {
  await open('distsum');
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  await paste(`${'7'.repeat(5000)}\n1\n2\n3\n`);
  await ended();
  const note = await page.$eval('#input-note', (element) => (element.hidden ? null : element.textContent));
  if (!note || !note.includes('4095 bytes') || !note.includes('905 characters were dropped'))
    return `the note: ${describe(note)}`;
  const shown = await page.evaluate(() => window.consolePage.forTests.shown);
  return shown.includes(`ein: ${'7'.repeat(4095)}\r\n`) ? undefined : 'the line shown is not the 4095 digits';
});

// Editing keys by the thousand, pasted or as a link, over http and from
// the disk: the run answers at once, with output in proportion to the
// input. The times and the longest task are printed.
const storm = `${'x'.repeat(4000)}${'\x1b[H\x1b[F'.repeat(4200)}\n`;
const longestTask = () => page.evaluate(() => window.longestTask);
const watchTasks = () =>
  page.evaluateOnNewDocument(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
    }).observe({ type: 'longtask', buffered: true });
  });
await watchTasks();
const stormEnds = async (name) => {
  await ended();
  const got = await shownState();
  if (got.status !== 'ended with status 0') return `${name}: ${got.status}`;
  if (got.shown.length > 8 * storm.length) return `${name}: showed ${got.shown.length} characters`;
  if (!got.shown.includes(`${'x'.repeat(4000)}\r\n`)) return `${name}: the line is not shown whole`;
  return undefined;
};
await check('Home and End by the thousand, pasted or as a link', async () => {
  await open('distsum');
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  let started = Date.now();
  await paste(storm);
  let problem = await stormEnds('pasted');
  if (problem) return problem;
  const times = [`pasted ${Date.now() - started} ms`];
  for (const [name, base] of [
    ['a link', site.url],
    ['a link from the disk', fileSite],
  ]) {
    started = Date.now();
    await page.goto(`${base}index.html?program=distsum&input=${encodeURIComponent(storm)}`);
    problem = await stormEnds(name);
    if (problem) return problem;
    times.push(`${name} ${Date.now() - started} ms (longest task ${Math.round(await longestTask())} ms)`);
  }
  console.log(`46 KB of Home and End: ${times.join(', ')}`);
  return undefined;
});

// A link of 100,000 lines: the program reads its four, the rest is left.
await check('a link of 100,000 lines replays', async () => {
  const started = Date.now();
  await open('distsum', `&input=${encodeURIComponent('1\n'.repeat(100000))}`);
  await ended();
  const got = await shownState();
  console.log(
    `a link of 100,000 lines: ended in ${Date.now() - started} ms (longest task ${Math.round(await longestTask())} ms)`,
  );
  if (got.status !== 'ended with status 0') return got.status;
  return got.shown.endsWith('1\'-1" + 1\'-1" = 2\'-2"\r\n') ? undefined : `showed ${describe(got.shown.slice(-200))}`;
});

// Blank lines before the numbers, each handed over at a wait of the
// program's first read: the time in proportion to the lines, no task over
// 200 ms, as many elements on the page for 100,000 lines as for 10,000,
// and #typed showing its last lines with a note of how many more.
await check('blank lines by the ten thousand before the numbers replay in linear time', async () => {
  const runs = [];
  for (const count of [10000, 20000, 100000]) {
    const started = Date.now();
    await open('distsum', `&input=${'%0A'.repeat(count)}1%0A2%0A3%0A4`);
    await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 120000 });
    const got = await page.evaluate(() => ({
      shown: consolePage.forTests.shown,
      elements: document.getElementsByTagName('*').length,
      typed: document.querySelectorAll('#typed li').length,
      earlier: document.getElementById('typed-earlier').textContent,
      marks: document.querySelectorAll('#terminal .read-mark').length,
    }));
    runs.push({ count, took: Date.now() - started, task: Math.round(await longestTask()), ...got });
  }
  console.log(
    `blank lines: ${runs
      .map((r) => `${r.count} in ${r.took} ms (longest task ${r.task} ms, ` + `${r.elements} elements)`)
      .join(', ')}`,
  );
  for (const r of runs) {
    if (!r.shown.endsWith('1\'-2" + 3\'-4" = 4\'-6"\r\n')) return `${r.count}: showed ${describe(r.shown.slice(-200))}`;
    if (r.task > 200) return `${r.count}: a task of ${r.task} ms`;
    if (r.typed > 50) return `${r.count}: ${r.typed} typed lines listed`;
    if (r.earlier !== `${r.count + 4 - r.typed} lines typed before these are not listed.`)
      return `${r.count}: ${r.earlier}`;
    if (r.marks === 0) return `${r.count}: no read marked on the terminal`;
  }
  const [small, , large] = runs;
  if (large.elements > small.elements + 20)
    return `${small.elements} elements for 10,000 lines, ${large.elements} for 100,000`;
  // Ten times the lines in at most twenty-five times the time: a cost in
  // the square of the lines would take a hundred times.
  return large.took <= 25 * small.took ? undefined : `10,000 lines in ${small.took} ms, 100,000 in ${large.took} ms`;
});

// A run in a tab that the browser does not show (another tab in front)
// goes on and ends there, though the browser draws no frames for it.
await check('a run in a tab in the background ends there', async () => {
  const front = await browser.newPage();
  try {
    await front.goto(`${site.url}index.html`);
    await front.bringToFront();
    await open('distsum', `&input=${'%0A'.repeat(2000)}${encodeURIComponent('5\n8.5\n3\n7.25')}`);
    const hidden = await page.evaluate(() => document.visibilityState);
    if (hidden !== 'hidden') return `the tab behind is ${hidden}`;
    // Asked every 50 ms: the test's usual asking in each frame waits for a
    // frame that a hidden tab never draws.
    await page.waitForFunction(() => document.body.dataset.state === 'ended', { timeout: 30000, polling: 50 });
    const got = await shownState();
    if (got.status !== 'ended with status 0') return got.status;
    return got.shown.endsWith('5\'-8.5" + 3\'-7.25" = 9\'-3.75"\r\n')
      ? undefined
      : `showed ${describe(got.shown.slice(-200))}`;
  } finally {
    await front.close();
    await page.bringToFront();
  }
});

// Text through the text-input path (an input method, dictation, an
// on-screen keyboard), without a key: each line break an Enter, and ten
// kilobytes of it as quick as a paste.
await check('text from the text-input path keeps its line breaks', async () => {
  const expected = nativeCase('distsum', 'example');
  await open('distsum');
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  await page.focus('#terminal textarea');
  const problem = compare(
    await atEachWait(expected.keys.map((keys) => () => page.keyboard.sendCharacter(keys.replace('\r', '\n')))),
    expected,
  );
  if (problem) return problem;
  await open('distsum');
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  await page.focus('#terminal textarea');
  const started = Date.now();
  await page.keyboard.sendCharacter('2\n'.repeat(5000));
  await ended();
  console.log(`10 KB of lines from the text-input path: ended in ${Date.now() - started} ms`);
  const last = (await shownState()).shown;
  return last.endsWith('2\'-2" + 2\'-2" = 4\'-4"\r\n') ? undefined : `showed ${describe(last.slice(-200))}`;
});

// A double click on "Run again" starts one run, which the second click
// leaves going.
await check('a double click on Run again keeps the new run', async () => {
  const expected = nativeCase('distsum', 'example');
  await open('distsum');
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  await page.click('#end-input');
  await ended();
  await page.click('#again', { count: 2, clickCount: 2 });
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  await new Promise((resolve) => setTimeout(resolve, 300));
  const state = await page.evaluate(() => document.body.dataset.state);
  if (state !== 'waiting') return `the new run is ${state}`;
  // The second click left the focus on the button under it.
  await page.click('#terminal', { offset: { x: 5, y: 5 } });
  return runMatches(expected);
});

await check('the list of programs', async () => {
  await open();
  const wanted = readPrograms(repository).map(({ name, description }) => ({
    name,
    text: `${name} ${description}`,
    href: `?program=${name}`,
  }));
  const items = await page.evaluate(() =>
    [...document.querySelectorAll('#programs li')].map((li) => ({
      name: li.querySelector('a').textContent,
      text: li.textContent,
      href: li.querySelector('a').getAttribute('href'),
    })),
  );
  if (wanted.length !== 10) return `programs/programs.txt lists ${wanted.length} programs`;
  if (describe(items) !== describe(wanted)) return `listed ${describe(items)}`;
  return undefined;
});

// What is drawn of an element: its box, whether it is rendered at all.
const drawn = (selector) => drawnOn(page, selector);

// The start page and a program's page, wide and on a phone, by the boxes
// drawn: no empty terminal or source before a program is chosen, the
// picker's list out of the way once one is, the terminal wholly on the
// first screen, terminal and source side by side where they fit and one
// above the other on a phone, nothing wider than the screen.
const layouts = [
  { name: 'wide', viewport: { width: 1280, height: 800 }, sideBySide: true },
  { name: 'phone', viewport: phone, sideBySide: false },
];
for (const layout of layouts) {
  await check(`the start page, ${layout.name}`, async () => {
    await page.setViewport(layout.viewport);
    await open();
    for (const selector of ['#run', '#terminal', '#source', '#status']) {
      if ((await drawn(selector)).visible) return `${selector} is drawn before a program is chosen`;
    }
    for (let k = 1; k <= 10; ++k) {
      if (!(await drawn(`#programs li:nth-child(${k}) a`)).visible) return `program ${k} of the list is not drawn`;
    }
    const header = await drawn('header p');
    if (!header.visible || header.bottom > layout.viewport.height) return 'the header is not on the first screen';
    const width = await page.evaluate(() => document.documentElement.scrollWidth);
    if (width > layout.viewport.width) return `the page is ${width} px wide`;
    await page.screenshot({ path: join(outputDir, `start-${layout.viewport.width}x${layout.viewport.height}.png`) });
    await expectAccessible(page, `the start page, ${layout.name}`);
    // A program runs from the picker.
    const link = '#programs a[href="?program=rulelines"]';
    await Promise.all([page.waitForNavigation(), layout.viewport.hasTouch ? page.tap(link) : page.click(link)]);
    return compare(await atEachWait([]), nativeCase('rulelines', 'three_lines'));
  });
  await check(`a run, ${layout.name}`, async () => {
    await page.setViewport(layout.viewport);
    await open('distsum');
    const got = await atEachWait(tappedFirst(layout.viewport, nativeCase('distsum', 'example').keys));
    const problem = compare(got, nativeCase('distsum', 'example'));
    if (problem) return problem;
    const terminal = await drawn('#terminal');
    const source = await drawn('#source');
    const list = await drawn('#programs');
    const { width, height } = layout.viewport;
    if (list.visible) return 'the list of programs is drawn above the run';
    if (!terminal.visible || terminal.top < 0 || terminal.bottom > height || terminal.right > width) {
      return `the terminal is not wholly on the first screen: ${describe(terminal)}`;
    }
    // Beside the terminal, below the glossary, and begun on the first screen.
    if (layout.sideBySide && !(source.left >= terminal.right && source.top < height)) {
      return `the source is not beside the terminal: ${describe({ terminal, source })}`;
    }
    if (!layout.sideBySide && source.top < terminal.bottom) {
      return `the source is not below the terminal: ${describe({ terminal, source })}`;
    }
    const pageWidth = await page.evaluate(() => document.documentElement.scrollWidth);
    if (pageWidth > width) return `the page is ${pageWidth} px wide`;
    await page.screenshot({ path: join(outputDir, `run-${width}x${height}.png`) });
    await expectAccessible(page, `a run ended, ${layout.name}`);
    return undefined;
  });
}

// On a phone the widest lines show whole, each row of the output ends
// within the screen, and the button ends the input where a touch keyboard
// has no Ctrl-D.
await check('on a phone, the widest output shows whole', async () => {
  await page.setViewport(phone);
  for (const [program, name] of [
    ['rulelines', 'three_lines'],
    ['rangechart', 'framed_table'],
    ['roomsize', 'area_with_code_page_bytes'],
  ]) {
    await open(program);
    const expected = nativeCase(program, name);
    const problem = await runMatches(expected, tappedFirst(phone, expected.keys));
    if (problem) return `${program}: ${problem}`;
    const rightmost = await page.evaluate(() =>
      Math.max(
        ...[...document.querySelectorAll('#terminal .xterm-rows > div')].map((row) => {
          const range = document.createRange();
          range.selectNodeContents(row);
          return row.textContent.trim() === '' ? 0 : Math.max(...[...range.getClientRects()].map((r) => r.right));
        }),
      ),
    );
    if (rightmost > phone.width) return `${program}: a row ends at ${rightmost} px`;
  }
  return undefined;
});

await check('on a phone, the button ends the input', async () => {
  await page.setViewport(phone);
  const expected = nativeCase('distsum', 'backspace');
  if (expected.keys.at(-1) !== '\x04') return 'the native run did not end with Ctrl-D';
  await open('distsum');
  const waits = [...tappedFirst(phone, expected.keys.slice(0, -1)), () => page.tap('#end-input')];
  return compare(await atEachWait(waits), expected, { shown: null });
});

// The touch keyboard stays down where there is nothing to type: on a phone
// the terminal takes the focus only from a tap, and lets go of it when the
// program ends. On a desktop it has the focus from the start, so that a
// key typed goes to it, and keeps it after the end.
for (const viewport of [wide, phone]) {
  const touch = viewport.hasTouch === true;
  await check(`the terminal's focus on load and after the end, ${touch ? 'on a phone' : 'on a desktop'}`, async () => {
    await page.setViewport(viewport);
    await open('distsum');
    await waitFor(() => window.consolePage?.forTests?.waits > 0);
    if ((await inTerminal()) === touch) return `on load the focus is ${touch ? '' : 'not '}in the terminal`;
    const expected = nativeCase('distsum', 'example');
    const problem = compare(await atEachWait(tappedFirst(viewport, expected.keys)), expected);
    if (problem) return problem;
    const onTextarea = await page.evaluate(
      () => document.activeElement === document.querySelector('#terminal textarea'),
    );
    return onTextarea === touch ? `after the end the focus is ${touch ? '' : 'not '}in the terminal` : undefined;
  });
}

// A tap on a number while the program waits leaves the focus off the
// terminal, and with it the keyboard down; a tap beside it gives the
// terminal the focus.
await check('on a phone, a tap on a number leaves the focus off the terminal', async () => {
  await page.setViewport(phone);
  await open('distsum');
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  await tapTerminal();
  await press('5\r');
  await waitFor(() => window.consolePage?.forTests?.waits > 1);
  await page.evaluate(() => document.activeElement.blur());
  const number = await pointOf('ein: 5', 5);
  await page.touchscreen.tap(number.x, number.y);
  if (await inTerminal()) return 'the tap on the number gave the terminal the focus';
  const beside = await pointOf('Geben Sie Inch', 1);
  await page.touchscreen.tap(beside.x, beside.y);
  return (await inTerminal()) ? undefined : 'a tap beside the number left the terminal without the focus';
});
await page.setViewport(wide);

// The panel explains a number as realform does: the lines of the native
// command for a table of numbers typed, read as reals and as integers; and
// 217.550003 clicked, or tapped on a phone, in itemcopy's output.
// The panel holds as many columns as fit it, and says how many: realform
// is asked for the same width.
const nativeExplanation = (text, integer, columns, bits = false) =>
  spawnSync(
    realform,
    [...(integer ? ['--integer'] : []), ...(bits ? ['--bits'] : []), '--width', String(columns), '--', text],
    { encoding: 'utf8' },
  ).stdout;
const explainCases = [
  ['217.55', false],
  ['0.0001', false],
  ['16777216', false],
  ['12abc', false],
  ['abc', false],
  ['1e39', false],
  ['-0', false],
  ['99999.99', false],
  ['6244', true],
  ['70000', true],
  ['0x1A', true],
  ['09', true],
];
// The explanation as the panel holds it: the lines of its answer, then a
// blank line and the lines of its folded steps, as realform writes them.
const explainedText = () => {
  const output = document.getElementById('explain');
  const lines = (part) =>
    [...(part?.querySelectorAll('.explain-line') ?? [])].map((line) => `${line.textContent}\n`).join('');
  const steps = output.querySelector(':scope > details');
  return lines(output.querySelector(':scope > .explain-answer')) + (steps ? `\n${lines(steps)}` : '');
};
await page.evaluateOnNewDocument(`window.explainedText = ${explainedText};`);
// The explanation as the panel shows it, the steps opened: whether they
// were folded, and whether each line is whole within the panel.
const explanationShown = () =>
  page.$eval('#explain', (output) => {
    const steps = output.querySelector(':scope > details');
    const folded = steps !== null && !steps.open;
    if (steps) steps.open = true;
    const box = output.getBoundingClientRect();
    const lines = [...output.querySelectorAll('.explain-line')];
    return {
      text: explainedText(),
      folded,
      cut:
        output.scrollWidth > output.clientWidth || lines.some((line) => line.getBoundingClientRect().right > box.right),
    };
  });
// The answer comes first; the steps after it are folded until opened, and
// then each line is whole.
const explanationIs = async (text, integer, bits = false) => {
  await waitFor(() => document.getElementById('explain').dataset.columns !== undefined);
  const columns = Number(await page.$eval('#explain', (output) => output.dataset.columns));
  const wanted = nativeExplanation(text, integer, columns, bits);
  return waitFor((w) => explainedText() === w, wanted).then(
    async () => {
      const shown = await explanationShown();
      const hasSteps = wanted.replace(/\n$/, '').includes('\n\n');
      if (hasSteps && !shown.folded) return 'the steps are not folded';
      return shown.cut ? 'the explanation is cut' : undefined;
    },
    async () => `showed ${describe((await explanationShown()).text)}, natively ${describe(wanted)}`,
  );
};
await check('a number explained as realform explains it', async () => {
  await open('distsum');
  for (const [text, integer] of explainCases) {
    if ((await page.$eval('#explain-integer', (box) => box.checked)) !== integer) await page.click('#explain-integer');
    await page.$eval('#explain-number', (input) => {
      input.value = '';
    });
    await page.type('#explain-number', text);
    const problem = await explanationIs(text, integer);
    if (problem) return `${text}${integer ? ' as an integer' : ''}: ${problem}`;
  }
  await expectAccessible(page, 'a number explained, its steps open');
  return undefined;
});
// A number of 1.4 million digits goes to the explaining module through
// its memory and is explained as realform explains it from its standard
// input; 217.55 after it is explained as ever.
await check('a number of 1.4 million digits explained, then 217.55', async () => {
  await open('distsum');
  const digits = '1'.repeat(1400000);
  await page.$eval(
    '#explain-number',
    (input, text) => {
      input.value = text;
      input.dispatchEvent(new Event('input'));
    },
    digits,
  );
  await waitFor(() => document.getElementById('explain').dataset.columns !== undefined);
  const columns = Number(await page.$eval('#explain', (output) => output.dataset.columns));
  const wanted = spawnSync(realform, ['--width', String(columns)], { input: `${digits}\n`, encoding: 'utf8' }).stdout;
  const problem = await waitFor((w) => explainedText() === w, wanted).then(
    () => undefined,
    async () => `showed ${describe((await explanationShown()).text.slice(0, 300))}`,
  );
  if (problem) return problem;
  await page.$eval('#explain-number', (input) => {
    input.value = '';
  });
  await page.type('#explain-number', '217.55');
  return explanationIs('217.55', false);
});

// A failure on the way to the module is said in the panel, and the next
// number is explained by a new instance as ever.
await check('the panel explains again after a failure', async () => {
  await open('distsum');
  await page.type('#explain-number', '1');
  await explanationIs('1', false);
  await page.evaluate(() => {
    const encode = TextEncoder.prototype.encode;
    TextEncoder.prototype.encode = function once(text) {
      TextEncoder.prototype.encode = encode;
      throw new Error(`no room for ${text}`);
    };
  });
  await page.type('#explain-number', '2');
  const failed = await waitFor(() =>
    document.getElementById('explain').textContent.includes('could not be made: no room for 12'),
  ).then(
    () => undefined,
    async () => `showed ${describe((await explanationShown()).text.slice(0, 200))}`,
  );
  if (failed) return failed;
  await page.$eval('#explain-number', (input) => {
    input.value = '';
  });
  await page.type('#explain-number', '217.55');
  return explanationIs('217.55', false);
});

for (const viewport of [wide, phone]) {
  await check(`a number ${viewport.hasTouch ? 'tapped' : 'clicked'} in the output is explained`, async () => {
    await page.setViewport(viewport);
    await open('itemcopy');
    await ended();
    const point = await pointOf('217.550003', 3);
    if (viewport.hasTouch) await page.touchscreen.tap(point.x, point.y);
    else await page.mouse.click(point.x, point.y);
    if (viewport.hasTouch && (await inTerminal())) return 'the tap gave the terminal the focus';
    // Explained as the program held it: the bits of the float of 217.55.
    const problem = await explanationIs('0x43598ccd', false, true);
    if (problem) return problem;
    // One explanation, not the answer twice.
    const explanations = await page.$$eval('#held-panel details', (all) => all.length);
    if (explanations !== 1) return `${explanations} explanations after the tap`;
    await page.$eval('#explain > details', (steps) => {
      steps.open = false;
    });
    const panel = await drawn('#explain');
    await page.screenshot({ path: join(outputDir, `explained-${viewport.width}x${viewport.height}.png`) });
    return panel.visible && panel.top >= 0 && panel.top < viewport.height
      ? undefined
      : `the explanation is not on the screen: ${describe(panel)}`;
  });
}
await page.setViewport(wide);

// On a slow link the later parts come a moment after the prompt: what is
// asked of them before (a number clicked in the output, a number typed
// into the explanation's field) is answered once they have come, not
// dropped. asked() asks it with later.js held back; then later.js comes,
// and the explanation is that of explained, explanationIs's arguments.
async function askedBeforeTheLaterParts(asked, explained) {
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  const hold = (request) => {
    if (request.isInterceptResolutionHandled()) return;
    if (new URL(request.url()).pathname.endsWith('/later.js')) held.then(() => request.continue());
    else request.continue();
  };
  // Past the page's service worker, whose copies would answer unseen.
  await page.setBypassServiceWorker(true);
  await page.setRequestInterception(true);
  page.on('request', hold);
  try {
    await open('itemcopy');
    await ended();
    await asked();
    if (await page.evaluate(() => consolePage.forTests.laterSetUp > 0)) return 'the later parts were not held back';
    release();
    return await explanationIs(...explained);
  } finally {
    release();
    page.off('request', hold);
    await page.setRequestInterception(false);
    await page.setBypassServiceWorker(false);
  }
}
await check('a number clicked before the later parts have come is explained once they have', () =>
  askedBeforeTheLaterParts(
    async () => {
      const point = await pointOf('217.550003', 3);
      await page.mouse.click(point.x, point.y);
    },
    // As the program held it: the bits of the float of 217.55.
    ['0x43598ccd', false, true],
  ),
);
await check('a number typed before the later parts have come is explained once they have', () =>
  askedBeforeTheLaterParts(() => page.type('#explain-number', '217.55'), ['217.55', false]),
);

await check('a name that is no program', async () => {
  await open('nosuch');
  const message = await drawn('#unknown');
  const text = await page.evaluate(() => document.getElementById('unknown').textContent);
  const list = await drawn('#programs');
  if (!message.visible || !text.includes('“nosuch”')) return `the message: ${describe({ message, text })}`;
  if (!list.visible || list.top < message.bottom || list.top - message.bottom > 100) {
    return `the list is not beside the message: ${describe({ message, list })}`;
  }
  if ((await drawn('#terminal')).visible) return 'a terminal is drawn';
  return undefined;
});

// The source panel: a tab for the program's file and for each header of
// its own, each line numbered and whole, coloured by Prism.
const sourceTabs = [
  { program: 'distsum', files: ['programs/distance/distsum.cpp', 'programs/distance/distance.h'] },
  { program: 'rangechart', files: ['programs/lines/rangechart.cpp', 'programs/lines/repchar.h'] },
  { program: 'itemcopy', files: ['programs/parts/itemcopy.cpp'] },
];
for (const viewport of [wide, phone]) {
  for (const { program, files } of sourceTabs) {
    await check(`the source of ${program}, ${viewport.width} px wide`, async () => {
      await page.setViewport(viewport);
      await open(program);
      // The source's tabs come with the later parts, once the first prompt is drawn.
      await waitFor(() => consolePage.forTests.laterSetUp === consolePage.forTests.programsSetUp);
      const tabs = await page.$$eval('#source-tabs [role=tab]', (all) => all.map((tab) => tab.title));
      if (describe(tabs) !== describe(files)) return `tabs ${describe(tabs)}`;
      for (let k = 0; k < files.length; ++k) {
        await page.click(`#source-tabs [role=tab]:nth-child(${k + 1})`);
        const shown = await page.evaluate(() => {
          const source = document.getElementById('source');
          const box = source.getBoundingClientRect();
          const lines = [...source.querySelectorAll('.line')];
          const plain = getComputedStyle(source).color;
          return {
            selected: document.querySelector('[role=tab][aria-selected=true]').title,
            text: lines.map((line) => line.querySelector('.line-text').textContent).join('\n'),
            numbers: lines.map((line) => line.querySelector('.line-number').textContent),
            cut: lines.filter((line) => {
              const text = line.querySelector('.line-text');
              return text.scrollWidth > text.clientWidth || line.getBoundingClientRect().right > box.right + 0.5;
            }).length,
            overflow: source.scrollWidth > source.clientWidth || box.right > window.innerWidth,
            coloured: [...source.querySelectorAll('.token')].filter((t) => getComputedStyle(t).color !== plain).length,
          };
        });
        const file = readFileSync(join(repository, files[k]), 'utf8');
        if (shown.selected !== files[k]) return `the tab of ${files[k]} shows ${shown.selected}`;
        if (shown.text !== file.replace(/\n$/, '')) return `${files[k]} shown as ${describe(shown.text.slice(0, 200))}`;
        if (describe(shown.numbers) !== describe(shown.numbers.map((_, i) => String(i + 1)))) return 'line numbers';
        if (shown.cut > 0 || shown.overflow) return `${files[k]}: ${shown.cut} lines cut, overflow ${shown.overflow}`;
        if (shown.coloured < 5) return `${files[k]}: ${shown.coloured} coloured tokens`;
      }
      return undefined;
    });
  }
}
await page.setViewport(wide);

// Each program's glossary has an entry for every German word that it writes.
await check('the glossary and the note on cout and cin', async () => {
  const typed = new Set(cases.flatMap((c) => c.keys.join(' ').split(/\s+/)));
  for (const program of new Set(cases.map((c) => c.program))) {
    await open(program);
    const glossary = await page.$eval('#glossary', (list) =>
      [...list.querySelectorAll('dt')].map((dt) => dt.textContent),
    );
    // The runs that end normally: the error stop's message is English.
    const words = new Set(
      cases
        .filter((c) => c.program === program && c.status === 0)
        .flatMap((c) => c.screen.split(/[\s:=,'"+]+/))
        .filter((w) => /^\p{L}{2,}$/u.test(w)),
    );
    const missing = [...words].filter(
      (w) => !typed.has(w) && !glossary.some((entry) => entry.split(/[\s,:]+/).includes(w)),
    );
    if (missing.length > 0) return `${program}: no glossary entry for ${describe(missing)}`;
  }
  const note = await page.evaluate(() => document.querySelector('.source-side').textContent);
  return /cout.*cin/s.test(note) && note.includes('console/console.h') ? undefined : 'no note on cout and cin';
});

// A shared link replays its lines as if typed, one at each wait; "Copy
// link" gives the link of the run on the screen, "Copy text" its text.
await check('a shared link replays a run', async () => {
  const expected = nativeCase('distsum', 'example');
  await open('distsum', `&input=${encodeURIComponent('5\n8.5\n3\n7.25')}`);
  return compare(await atEachWait([]), expected, { waits: 4 });
});

const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
await check('Copy link gives the run again, Copy text its screen', async () => {
  const expected = nativeCase('distsum', 'backspace');
  await open('distsum');
  let problem = await runMatches(expected);
  if (problem) return problem;
  await page.click('#copy-link');
  await waitFor(() => document.getElementById('copy-note').textContent !== '');
  const link = await clipboard();
  const wanted = `${site.url}index.html?program=distsum&input=${encodeURIComponent('5\n8.5\n\x04')}`;
  if (link !== wanted) return `the link ${describe(link)}, not ${describe(wanted)}`;
  await page.click('#copy-text');
  await waitFor(() => document.getElementById('copy-note').textContent.includes('text'));
  const text = await clipboard();
  const rows = rowsOf(expected.screen);
  while (rows.at(-1) === '') rows.pop();
  if (text !== rows.join('\n')) return `the text ${describe(text)}`;
  await page.goto(link);
  problem = compare(await atEachWait([]), expected, { shown: null, waits: 3 });
  return problem && `the link's run: ${problem}`;
});

// Opened from the disk, the page runs its programs and explains a number
// as served.
await check('opened from the disk (file://)', async () => {
  const expected = nativeCase('distsum', 'example');
  await page.goto(`${fileSite}index.html?program=distsum`);
  const problem = await runMatches(expected);
  if (problem) return problem;
  const lines = await page.$$eval('#source .line', (all) => all.length);
  if (lines < 10) return `the source has ${lines} lines`;
  await page.type('#explain-number', '217.55');
  return explanationIs('217.55', false);
});

await check('the content security policy', async () => {
  await open('distsum');
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (meta) => meta.content);
  const directives = Object.fromEntries(
    policy
      .split(';')
      .map((d) => d.trim().split(/\s+/))
      .map(([k, ...v]) => [k, v]),
  );
  if (describe(directives['default-src']) !== describe(["'none'"])) return `default-src ${directives['default-src']}`;
  const scripts = directives['script-src'] ?? [];
  if (
    scripts.includes("'unsafe-inline'")
    || scripts.includes("'unsafe-eval'")
    || !scripts.includes("'wasm-unsafe-eval'")
  ) {
    return `script-src ${scripts.join(' ')}`;
  }
  const elsewhere = Object.values(directives)
    .flat()
    .filter((source) => /[:*.]/.test(source) && !source.startsWith("'"));
  if (elsewhere.length > 0) return `other origins allowed: ${elsewhere.join(' ')}`;
  const inline = await page.$$eval('script:not([src])', (all) => all.length);
  if (inline > 0) return `${inline} inline scripts`;
  await atEachWait(nativeCase('distsum', 'example').keys);
  return site.outside.length > 0 ? `requests outside the site: ${describe(site.outside)}` : undefined;
});

// xterm.js's screen reader mode, every control reached by Tab alone, and
// every text drawn at a contrast of at least 4.5 (3 for large text).
await check('accessibility', async () => {
  await open('distsum');
  await waitFor(() => window.consolePage?.forTests?.waits > 0);
  await waitFor(() =>
    document.querySelector('#terminal .xterm-accessibility-tree')?.textContent.includes('Geben Sie Feet ein:'),
  );
  await expectAccessible(page, 'a program picked, waiting for input');
  if (!(await page.$('#terminal [aria-live]'))) return 'no live region in the terminal';
  const controls = await page.evaluate(() => {
    const all = [...document.querySelectorAll('a[href], button, input, summary, textarea, [tabindex="0"]')].filter(
      (element) => element.checkVisibility() && !element.disabled,
    );
    all.forEach((element, k) => {
      element.dataset.control = k;
    });
    return all.length;
  });
  await page.evaluate(() => document.activeElement.blur());
  const reached = new Set();
  for (let k = 0; k < 3 * controls && reached.size < controls; ++k) {
    await page.keyboard.press('Tab');
    const control = await page.evaluate(() => document.activeElement.dataset.control);
    if (control !== undefined) reached.add(control);
  }
  if (reached.size < controls) return `Tab reached ${reached.size} of ${controls} controls`;
  const poor = await page.evaluate(() => {
    const rgba = (colour) => {
      const [r, g, b, a = 1] = colour.match(/[\d.]+/g).map(Number);
      return [r, g, b, a];
    };
    const over = (top, bottom) =>
      top
        .slice(0, 3)
        .map((c, i) => c * top[3] + bottom[i] * (1 - top[3]))
        .concat(1);
    const background = (element) => {
      const layers = [];
      for (let e = element; e; e = e.parentElement) layers.push(rgba(getComputedStyle(e).backgroundColor));
      return layers.reverse().reduce((under, layer) => over(layer, under), [255, 255, 255, 1]);
    };
    const luminance = (colour) => {
      const [r, g, b] = colour.slice(0, 3).map((c) => {
        const s = c / 255;
        return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const found = [];
    for (const element of document.querySelectorAll('body *')) {
      if (
        !element.checkVisibility({ visibilityProperty: true, opacityProperty: true })
        || element.closest('.xterm-accessibility')
      )
        continue;
      if (![...element.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim())) continue;
      const style = getComputedStyle(element);
      const foreground = rgba(style.color);
      if (foreground[3] === 0) continue;
      const back = background(element);
      const [l1, l2] = [luminance(over(foreground, back)), luminance(back)].sort((a, b) => b - a);
      const ratio = (l1 + 0.05) / (l2 + 0.05);
      const size = parseFloat(style.fontSize);
      const large = size >= 24 || (size >= 18.66 && Number(style.fontWeight) >= 700);
      if (ratio < (large ? 3 : 4.5)) found.push(`${element.tagName}.${element.className}: ${ratio.toFixed(2)}`);
    }
    return found;
  });
  return poor.length > 0 ? `too little contrast: ${describe(poor.slice(0, 10))}` : undefined;
});

await browser.close();
site.close();
process.exit(finish());
