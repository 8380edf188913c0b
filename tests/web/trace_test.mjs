// SPDX-License-Identifier: MIT
// The run explained, in headless Chromium: the console's record of a run
// (each read against the reading rules' tables: what it took, where it
// stopped, what it stored or that it failed; each number written with its
// bits; the error stop with its flag), each event with the statement of
// the program that made it; then the page built on it: a tapped number
// explained as the program held it (judged by its bits), a number of the
// program's text said to be text, which read took which part of a typed
// line, a failed read, the error stop with its statement, the statement
// that waits lit, the list without bits until "show the bits" is ticked,
// the entry explained boxed on the terminal, a number reached by keyboard,
// a tap on a phone that
// leaves the focus and the terminal where they are, and the panel beside
// the terminal on a wide screen. Ends with "N passed, N failed".
// Usage: node tests/web/trace_test.mjs SITE_DIR OUTPUT_DIR REALFORM
import { spawnSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { expectAccessible } from './accessibility.mjs';
import { launchChromium, repository, serveSite } from './headless.mjs';
import {
  errorStopProblem,
  floatBits,
  integerBits,
  lineOf,
  phone,
  tapProblem,
  tracePage,
  traceStatementsProblem,
  wide,
} from './trace_page.mjs';
import { readPrograms } from '../../web/node/programs_list.mjs';

const [siteDir, outputDir, realform] = process.argv.slice(2);
if (!siteDir || !outputDir || !realform) {
  console.error('usage: node tests/web/trace_test.mjs SITE_DIR OUTPUT_DIR REALFORM');
  process.exit(2);
}
mkdirSync(outputDir, { recursive: true });
const patience = 15000;

const site = await serveSite(siteDir);
const browser = await launchChromium();
const page = await browser.newPage();
const trace = tracePage(page, site.url, patience);
const { waitFor, run, events, cellOf, held, tapped } = trace;

const pageErrors = [];
page.on('pageerror', (error) => pageErrors.push(`page error: ${error.message}`));
page.on('console', (message) => {
  if (message.type() === 'error') pageErrors.push(`console error: ${message.text()}`);
});

const describe = (value) => JSON.stringify(value);

const lenshowLine = lineOf('programs/distance/distance.h', 'inline void lenshow');
const readsOf = async () => (await events()).filter((e) => e.event === 'read');

const failures = [];
let passed = 0;
async function check(name, test) {
  pageErrors.length = 0;
  let problem;
  try {
    problem = await test();
  } catch (error) {
    problem = `threw ${error.stack ?? error}`;
  }
  if (!problem && pageErrors.length > 0) problem = pageErrors.join('; ');
  if (problem) {
    failures.push(name);
    console.log(`FAIL ${name}: ${problem}`);
  } else {
    passed += 1;
    console.log(`ok   ${name}`);
  }
}

// The reading rules' table, as the record tells each read: the input of a
// prompt, what the read took (white space it skipped included), the byte
// it stopped at (-1: the end of the input), and what it stored. distsum's
// reads are an integer, a real, an integer, a real.
const readingCases = [
  { name: 'a decimal integer', lines: ['12', '0', '0', '0'], read: 0, took: '12', stop: 10, stored: integerBits(12) },
  {
    name: 'the digits wrap, 16 bits stored',
    lines: ['70000', '0', '0', '0'],
    read: 0,
    took: '70000',
    stop: 10,
    stored: integerBits(4464),
  },
  { name: 'a negative integer', lines: ['-3', '0', '0', '0'], read: 0, took: '-3', stop: 10, stored: integerBits(-3) },
  {
    name: 'a hexadecimal integer',
    lines: ['0x1F', '0', '0', '0'],
    read: 0,
    took: '0x1F',
    stop: 10,
    stored: integerBits(31),
  },
  { name: 'an octal integer', lines: ['017', '0', '0', '0'], read: 0, took: '017', stop: 10, stored: integerBits(15) },
  { name: 'a lone zero before an 8', lines: ['08', '0', '0'], read: 0, took: '0', stop: 56, stored: integerBits(0) },
  { name: 'the feet take 5 of 5.5', lines: ['5.5', '0', '0'], read: 0, took: '5', stop: 46, stored: integerBits(5) },
  {
    name: 'the inches take .5 of 5.5',
    lines: ['5.5', '0', '0'],
    read: 1,
    took: '.5',
    stop: 10,
    stored: floatBits(0.5),
  },
  {
    name: 'white space skipped',
    lines: ['0', '  7.25', '0', '0'],
    read: 1,
    took: '\n  7.25',
    stop: 10,
    stored: floatBits(7.25),
  },
  { name: 'a comma ends the real', lines: ['0', '1,5', '0'], read: 1, took: '\n1', stop: 44, stored: floatBits(1) },
  { name: 'the read after the comma fails on it', lines: ['0', '1,5', '0'], read: 2, took: '', stop: 44, failed: true },
  { name: 'an exponent', lines: ['0', '1e5', '0', '0'], read: 1, took: '\n1e5', stop: 10, stored: floatBits(1e5) },
  {
    name: 'an exponent without digits fails',
    lines: ['0', '1e', '0', '0'],
    read: 1,
    took: '\n1e',
    stop: 10,
    failed: true,
  },
  { name: 'a point alone fails', lines: ['0', '.', '0', '0'], read: 1, took: '\n.', stop: 10, failed: true },
  {
    name: 'the nearest float of 0.001234567',
    lines: ['0', '0.001234567', '0', '0'],
    read: 1,
    took: '\n0.001234567',
    stop: 10,
    stored: '0x3aa1d132',
  },
  { name: 'letters fail the read', lines: ['abc'], read: 0, took: '', stop: 97, failed: true },
  { name: 'every read after a failed one stores nothing', lines: ['abc'], read: 3, took: '', failedBefore: true },
  { name: 'the end of the input before a number', lines: ['0', '\x04'], read: 1, took: '\n', stop: -1, failed: true },
];
for (const c of readingCases) {
  await check(`record: ${c.name}`, async () => {
    await run('distsum', c.lines);
    const reads = await readsOf();
    if (reads.length !== 4) return `${reads.length} reads recorded, not 4`;
    const read = reads[c.read];
    const took = await page.evaluate((r) => consolePage.forTests.trace.inputText(r.from, r.to), read);
    const outcome = c.failedBefore ? 'failed before' : c.failed ? 'failed' : 'stored';
    const bits =
      read.kind === 'integer'
        ? integerBits(read.bits)
        : floatBits(new DataView(new Uint32Array([read.bits]).buffer).getFloat32(0, true));
    const problems = [];
    if (read.kind !== (c.read % 2 === 0 ? 'integer' : 'real')) problems.push(`kind ${read.kind}`);
    if (read.outcome !== outcome) problems.push(`outcome ${read.outcome}, not ${outcome}`);
    if (took !== c.took) problems.push(`took ${describe(took)}, not ${describe(c.took)}`);
    if (!c.failedBefore && read.stop !== c.stop) problems.push(`stopped at ${read.stop}, not ${c.stop}`);
    if (c.stored && bits !== c.stored) problems.push(`stored ${bits}, not ${c.stored}`);
    const target = ['d1.feet', 'd1.inches', 'd2.feet', 'd2.inches'][c.read];
    const statement = `${lineOf('programs/distance/distsum.cpp', `cin >> ${target};`)} cin >> ${target}`;
    if (read.statement !== statement) problems.push(`statement ${describe(read.statement)}, not ${statement}`);
    return problems.length > 0 ? problems.join('; ') : undefined;
  });
}

// Every event of every program's run has its statement, in the program's
// own files.
for (const { name } of readPrograms(repository)) {
  await check(`record: every event of ${name} has its statement`, async () => {
    await run(name, ['1', '2.5', '3', '4.5', '5', '6.5']);
    const missing = await page.evaluate((program) => {
      const files = consolePage.sources[program].map((f) => f.path);
      return consolePage.forTests.trace.events
        .filter((e) => !e.statement || !files.includes(e.statement.path))
        .map((e) => `${e.event} ${e.kind ?? ''}`);
    }, name);
    const count = await page.evaluate(() => consolePage.forTests.trace.events.length);
    if (count === 0) return 'no events recorded';
    return missing.length === 0 ? undefined : `without a statement of the program: ${describe(missing)}`;
  });
}

// Each number written: its form, its bits, where its bytes are in the
// output, and the statement; a text of the program with its statement.
await check('record: the numbers written, their bits, places and statements', async () => {
  await run('distsum', ['10', '0', '6', '-3']);
  const numbers = (await events()).filter((e) => e.event === 'written' && (e.kind === 'integer' || e.kind === 'real'));
  const expected = [
    ['integer', '10', integerBits(10), `${lenshowLine} cout << dd.feet`],
    ['real', '0', floatBits(0), `${lenshowLine} cout << dd.inches`],
    ['integer', '6', integerBits(6), `${lenshowLine} cout << dd.feet`],
    ['real', '-3', floatBits(-3), `${lenshowLine} cout << dd.inches`],
    ['integer', '16', integerBits(16), `${lenshowLine} cout << dd.feet`],
    ['real', '-3', floatBits(-3), `${lenshowLine} cout << dd.inches`],
  ];
  const got = numbers.map((e) => [
    e.kind,
    e.text,
    e.kind === 'integer' ? integerBits(e.bits) : `0x${(e.bits >>> 0).toString(16).padStart(8, '0')}`,
    e.statement,
  ]);
  if (describe(got) !== describe(expected)) return `numbers ${describe(got)}`;
  // The places of the numbers in what the program wrote.
  const output = await page.evaluate(() =>
    consolePage.forTests.trace.pieces
      .filter((p) => p.kind === 'output')
      .map((p) => p.text)
      .join(''),
  );
  const written = (await events()).filter((e) => e.event === 'written');
  if (written.map((e) => e.text).join('') !== output) return `the output ${describe(output)} is not what was recorded`;
  for (const e of numbers) {
    if (output.slice(e.at, e.at + e.size) !== e.text) return `${e.text} is not at ${e.at} of the output`;
  }
  const text = written.find((e) => e.text === ' + ');
  if (text?.statement !== `${lineOf('programs/distance/distsum.cpp', 'cout << " + "')} cout << " + "`)
    return `the text's statement ${describe(text?.statement)}`;
  return undefined;
});

await check('record: the error stop, its flag and where the flag was raised', async () => {
  await run('distsum', ['0', '3e38', '0', '3e38']);
  const all = await events();
  const stop = all.find((e) => e.event === 'error stop');
  const raised = all.find((e) => e.event === 'flags raised');
  const sum = `${lineOf('programs/distance/distance.h', 'dd3.inches = dd1.inches + dd2.inches')} + dd2.inches`;
  if (!stop || stop.flags !== 4) return `the error stop ${describe(stop)}`;
  // Raised by the addition itself, as the processor raises it, and found
  // by the console's next operation, lenshow's first write, which stops
  // the run before it writes: nothing is written after the addition.
  if (raised?.statement !== sum) return `the flag raised at ${describe(raised?.statement)}`;
  if (stop.statement !== `${lenshowLine} cout << dd.feet`) return `the error stop at ${describe(stop.statement)}`;
  const after = all.slice(all.indexOf(raised) + 1).map((e) => e.event);
  if (describe(after) !== describe(['error stop'])) return `after the flag: ${describe(after)}`;
  if (all.some((e) => e.event === 'written' && e.kind !== 'text')) return 'a number was written';
  // The operation that overflowed, caught where it happened, with its operands.
  const operations = all.filter((e) => e.event === 'operation');
  const operand = Math.fround(3e38);
  if (
    operations.length !== 1
    || operations[0].operation !== 'addition'
    || operations[0].left !== operand
    || operations[0].right !== operand
    || operations[0].result !== 'Infinity'
    || operations[0].statement !== sum
  ) {
    return `the operations ${describe(operations)}`;
  }
  return undefined;
});

// The five taps: each number explained as the program held it.
const taps = [
  {
    name: '16777216 held, 1.677722e+07 printed',
    lines: ['0', '16777216', '0', '0'],
    text: '1.677722e+07',
    bits: '0x4b800000',
  },
  {
    name: '0.001234567 held, 0.001235 printed',
    lines: ['0', '0.001234567', '0', '0'],
    text: '0.001235',
    bits: '0x3aa1d132',
  },
  {
    name: 'the −3 of 16\'--3"',
    lines: ['10', '0', '6', '-3'],
    text: '16\'--3"',
    nth: 0,
    last: true,
    at: -1,
    bits: floatBits(-3),
  },
  {
    name: '217.550003 is the stored 217.55',
    program: 'itemcopy',
    lines: [],
    text: '217.550003',
    bits: floatBits(217.55),
  },
];
for (const t of taps) await check(`tap: ${t.name}`, () => tapProblem(trace, t));

// The explanation of a held value against realform --bits at the
// explanation's width: the answer, then the steps, folded; and shown once,
// the statement above it saying only what wrote the value.
const heldCases = [
  { lines: ['0', '16777216', '0', '0'], number: 1, bits: '0x4b800000' },
  { lines: ['0', '0.001234567', '0', '0'], number: 1, bits: '0x3aa1d132' },
  { lines: ['10', '0', '6', '-3'], number: 5, bits: floatBits(-3) },
  { lines: ['70000', '0', '0', '0'], number: 0, bits: integerBits(4464), integer: true },
  { lines: ['5', '8.5', '3', '7.25'], number: 5, bits: floatBits(3.75) },
  { lines: ['-7', '1e-45', '0', '0'], number: 1, bits: '0x00000001' },
];
for (const c of heldCases) {
  await check(`the panel against realform --bits ${c.bits}`, async () => {
    await run('distsum', c.lines);
    await page.click(`#numbers li:nth-child(${c.number + 1}) button`);
    await waitFor(() => document.querySelector('#explain > details') !== null);
    const shown = await page.evaluate(() => {
      const output = document.getElementById('explain');
      const lines = (part) => [...part.querySelectorAll('.explain-line')].map((line) => line.textContent).join('\n');
      return {
        columns: output.dataset.columns,
        answer: lines(output.querySelector(':scope > .explain-answer')),
        steps: lines(output.querySelector(':scope > details')),
        open: output.querySelector(':scope > details').open,
        held: document.getElementById('explain-held').textContent,
        explanations: document.querySelectorAll('#held-panel details').length,
      };
    });
    const native = spawnSync(
      realform,
      [...(c.integer ? ['--integer'] : []), '--width', shown.columns, '--bits', c.bits],
      { encoding: 'utf8' },
    ).stdout.replace(/\n$/, '');
    const [answer, ...steps] = native.split('\n\n');
    if (shown.answer !== answer) return `the answer ${describe(shown.answer)}, natively ${describe(answer)}`;
    if (shown.steps !== steps.join('\n\n'))
      return `the steps ${describe(shown.steps)}, natively ${describe(steps.join('\n\n'))}`;
    if (shown.explanations !== 1 || shown.held.includes(answer.split('\n')[0]))
      return `explained twice: ${describe(shown.held)}`;
    return shown.open ? 'the steps are not folded' : undefined;
  });
}

// A program that writes no numbers says so under the list's heading; one
// that writes them does not.
for (const [program, lines, none] of [
  ['rangechart', [], true],
  ['rulelines', [], true],
  ['distsum', ['1', '2', '3', '4'], false],
]) {
  await check(`the numbers written by ${program}: ${none ? 'none, said in a line' : 'a list'}`, async () => {
    await run(program, lines);
    const shown = await page.evaluate(() => ({
      buttons: document.querySelectorAll('#numbers button').length,
      line: document.getElementById('numbers-none').checkVisibility()
        ? document.getElementById('numbers-none').textContent
        : null,
    }));
    if (none)
      return shown.buttons === 0 && shown.line === 'The program wrote no numbers.'
        ? undefined
        : `shown ${describe(shown)}`;
    return shown.buttons > 0 && shown.line === null ? undefined : `shown ${describe(shown)}`;
  });
}

await check("tap: 2147483647 of rangechart is the program's text", async () => {
  await run('rangechart', []);
  const got = await tapped('2147483647');
  if (got.event !== 'written' || got.bits !== '') return `explained ${describe(got)}`;
  if (
    !/part of the program's text/.test(got.text)
    || !got.text.includes(lineOf('programs/lines/rangechart.cpp', '2147483647'))
  )
    return `explained: ${got.text}`;
  return undefined;
});

await check('5.5 at the feet prompt: the two reads "5" and ".5"', async () => {
  await run('distsum', ['5.5', '3', '7.25']);
  const typed = await page.$$eval('#typed li', (items) => items.map((li) => li.textContent));
  if (!typed[0]?.includes('"5" → cin >> d1.feet') || !typed[0]?.includes('".5" → cin >> d1.inches')) {
    return `which read took what: ${describe(typed)}`;
  }
  const trace = await page.$$eval('#trace li', (items) => items.map((li) => li.textContent));
  if (!trace[0].includes('took "5"') || !trace[1].includes('took ".5"') || !trace[1].includes('stored 0.5')) {
    return `the trace: ${describe(trace.slice(0, 2))}`;
  }
  // On the terminal, "5" and ".5" of the typed line are underlined apart.
  await waitFor(() => document.querySelectorAll('#terminal .read-mark').length >= 3);
  const marks = await page.evaluate(() => {
    const screen = document.querySelector('#terminal .xterm-screen');
    const rows = document.querySelectorAll('#terminal .xterm-rows > div');
    const width = screen.clientWidth / Number(document.getElementById('terminal').dataset.columns);
    const height = screen.clientHeight / rows.length;
    return [...document.querySelectorAll('#terminal .read-mark')].map((mark) => {
      const row = Math.round((parseFloat(mark.style.top) + 2) / height) - 1;
      const column = Math.round(parseFloat(mark.style.left) / width);
      return `${rows[row].textContent.replace(/\u00a0/g, ' ')[column]} ${mark.classList.contains('even') ? 'even' : 'odd'}`;
    });
  });
  return describe(marks.slice(0, 3)) === describe(['5 even', '. odd', '5 odd'])
    ? undefined
    : `the marks ${describe(marks)}`;
});

await check('a failed read says why, and that every later read stores nothing', async () => {
  await run('distsum', ['abc']);
  const trace = await page.$$eval('#trace li[data-event="read"]', (items) => items.map((li) => li.textContent));
  if (
    !/took nothing and failed: "a" cannot begin an integer/.test(trace[0])
    || !/by this read or any later one/.test(trace[0])
  ) {
    return `the failed read: ${trace[0]}`;
  }
  if (!trace.slice(1).every((t) => /stored nothing: the input stream is already in the failed state/.test(t)))
    return `later reads: ${describe(trace)}`;
  return undefined;
});

// The bits of the values: not in #trace until "show the bits" is ticked,
// then in every line of a value stored or written, and still after the
// next run, until it is unticked.
const traceLines = () => page.$$eval('#trace li', (items) => items.map((li) => li.textContent));
await check('the trace without bits, with them once asked, kept for the next run', async () => {
  await run('distsum', ['5', '8.5', '3', '7.25']);
  const plain = await traceLines();
  if (plain.length === 0 || plain.some((line) => /bits|0x/.test(line))) return `bits unasked: ${describe(plain)}`;
  await page.click('#show-bits');
  const asked = await traceLines();
  const withBits = asked.filter((line) => /\(bits 0x[0-9a-f]{4,8}\)$/.test(line));
  if (withBits.length !== asked.length) return `not every line with its bits: ${describe(asked)}`;
  if (!asked[1].includes(`stored 8.5 (bits ${floatBits(8.5)})`)) return `the second read: ${asked[1]}`;
  await page.click('#again');
  await waitFor(() => document.body.dataset.state === 'waiting');
  await page.keyboard.type('12\n');
  await waitFor(() => document.querySelectorAll('#trace li').length > 0);
  const again = await traceLines();
  if (!again[0].endsWith(`(bits ${integerBits(12)})`)) return `after another run: ${describe(again)}`;
  await page.click('#show-bits');
  const unticked = await traceLines();
  return unticked.some((line) => /0x/.test(line)) ? `bits after unticking: ${describe(unticked)}` : undefined;
});

// The entry explained marked on the terminal: a box round the cells of the
// number tapped (or of the read's text), none once the next run starts.
const heldMarks = () =>
  page.evaluate(() => {
    const screen = document.querySelector('#terminal .xterm-screen');
    const rows = document.querySelectorAll('#terminal .xterm-rows > div');
    const width = screen.clientWidth / Number(document.getElementById('terminal').dataset.columns);
    const height = screen.clientHeight / rows.length;
    return [...document.querySelectorAll('#terminal .held-mark')].map((mark) => {
      const row = Math.round(parseFloat(mark.style.top) / height);
      const from = Math.round(parseFloat(mark.style.left) / width);
      const to = from + Math.round(parseFloat(mark.style.width) / width);
      return rows[row].textContent.replace(/\u00a0/g, ' ').slice(from, to);
    });
  });
const markCases = [
  { name: 'a float written', program: 'distsum', lines: ['0', '16777216', '0', '0'], tap: '1.677722e+07' },
  { name: 'an integer written', program: 'distsum', lines: ['70000', '0', '0', '0'], tap: '4464' },
  { name: "a number inside the program's text", program: 'rangechart', lines: [], tap: '2147483647' },
  { name: 'a read', program: 'distsum', lines: ['5', '8.5', '3', '7.25'], tap: '8.5', marked: '8.5' },
  {
    name: 'the error stop',
    program: 'distsum',
    lines: ['0', '3e38', '0', '3e38'],
    tap: 'Floating point error',
    marked: ['Floating point error: Overflow.', 'Abnormal program termination'],
  },
];
for (const c of markCases) {
  await check(`the entry explained is marked on the terminal: ${c.name}`, async () => {
    await run(c.program, c.lines);
    await tapped(c.tap);
    await waitFor(() => document.querySelector('#terminal .held-mark') !== null);
    const marks = await heldMarks();
    if (describe(marks) !== describe([c.marked ?? c.tap].flat())) return `marked ${describe(marks)}`;
    // Run again starts without input: nothing is explained until asked.
    await page.click('#again');
    await waitFor(() => document.getElementById('explain-held').hidden);
    const after = await heldMarks();
    return after.length === 0 ? undefined : `still marked after the next run: ${describe(after)}`;
  });
}

await check('the error stop with its statement, in #trace and the panel', () => errorStopProblem(trace));

await check('every line of #trace begins with its statement', () =>
  traceStatementsProblem(trace, 'distsum', ['5.5', '3', '7.25']),
);

await check('while the program waits, the statement that waits is lit', async () => {
  await run('distsum', null);
  const lit = await page.$$eval('#source [aria-current="true"]', (lines) => lines.map((l) => l.textContent));
  const wanted = lineOf('programs/distance/distsum.cpp', 'cin >> d1.feet;').split(':')[1];
  if (lit.length !== 1 || !new RegExp(`^${wanted}\\s*cin >> d1\\.feet;`).test(lit[0])) return `lit ${describe(lit)}`;
  await page.keyboard.type('5\n');
  await waitFor(() =>
    document.querySelector('#source [aria-current="true"]')?.textContent.includes('cin >> d1.inches'),
  );
  return undefined;
});

await check('a number reached by keyboard', async () => {
  await run('distsum', ['1', '2.5', '3', '4']);
  const buttons = await page.$$eval('#numbers button', (list) => list.map((b) => b.textContent));
  if (describe(buttons) !== describe(['1', '2.5', '3', '4', '4', '6.5'])) return `the numbers ${describe(buttons)}`;
  // Tab from the terminal reaches the list, Enter explains.
  await page.focus('#terminal textarea');
  for (let k = 0; k < 40; ++k) {
    await page.keyboard.press('Tab');
    if (await page.evaluate(() => document.activeElement?.closest('#numbers') !== null)) break;
  }
  if (!(await page.evaluate(() => document.activeElement?.closest('#numbers') !== null)))
    return 'Tab does not reach the list';
  await page.keyboard.press('Tab');
  await page.keyboard.press('Enter');
  await waitFor(() => !document.getElementById('explain-held').hidden);
  const got = await held();
  return got.bits === floatBits(2.5) ? undefined : `explained ${describe(got)}`;
});

// The boxes as drawn, against the viewport.
const inView = (selector) =>
  page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 && box.right <= innerWidth && box.height > 0;
  });

await check('a phone: a tap explains without the keyboard, the terminal stays in view', async () => {
  await run('distsum', ['0', '16777216', '0', '0'], phone);
  // The keyboard put away, as after the run.
  await page.evaluate(() => document.activeElement?.blur());
  const { x, y } = await cellOf('1.677722e+07');
  await page.touchscreen.tap(x, y);
  await waitFor(() => !document.getElementById('explain-held').hidden);
  await new Promise((resolve) => setTimeout(resolve, 300));
  const focused = await page.evaluate(
    () =>
      document.activeElement?.tagName
      + (document.getElementById('terminal').contains(document.activeElement) ? ' in the terminal' : ''),
  );
  const got = await held();
  await page.screenshot({ path: join(outputDir, 'trace-phone.png') });
  await expectAccessible(page, 'a tapped number explained, phone');
  if (got.bits !== '0x4b800000') return `explained ${describe(got)}`;
  if (/in the terminal/.test(focused)) return `the focus is on ${focused}`;
  if (!(await inView('#terminal'))) return 'the terminal is out of view';
  if (!(await page.$eval('#explain-held', (e) => e.getBoundingClientRect().top < innerHeight)))
    return 'the explanation is out of view';
  return undefined;
});

await check('a wide screen: the explanation beside the terminal, both in view after a click', async () => {
  await run('distsum', ['0', '16777216', '0', '0'], wide);
  await tapped('1.677722e+07');
  await page.screenshot({ path: join(outputDir, 'trace-wide.png') });
  await expectAccessible(page, 'a tapped number explained, wide');
  const boxes = await page.evaluate(() =>
    ['#terminal', '#explain-held'].map((s) => document.querySelector(s).getBoundingClientRect().toJSON()),
  );
  if (!(await inView('#terminal')) || !(await inView('#explain-held'))) return `not both in view: ${describe(boxes)}`;
  if (boxes[1].left < boxes[0].right) return `the explanation is not beside the terminal: ${describe(boxes)}`;
  const rows = await page.$eval('#terminal .xterm-rows', (r) => r.children.length);
  const used = (await page.evaluate(() => consolePage.forTests.shown)).split('\n').length;
  if (rows > used + 1) return `${rows} rows for ${used} lines`;
  return undefined;
});

await browser.close();
site.close();
console.log(`${passed} passed, ${failures.length} failed`);
process.exit(failures.length > 0 ? 1 : 0);
