// SPDX-License-Identifier: MIT
// The programs run as they are built (bin/) and as today's compiler and C++
// library make them (bin/today/), on the same typed input: each run's
// output, error output and status byte for byte, and the differences that
// web/browser/today_differences.js finds between the two, by kind and by the
// characters it marks.
// Usage: node tests/programs/today_runs_test.mjs BIN [EMULATOR WORD...]
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const repository = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const [bin, ...emulator] = process.argv.slice(2);
if (!bin) throw new Error('usage: node tests/programs/today_runs_test.mjs BIN [EMULATOR WORD...]');

const context = vm.createContext({ TextEncoder });
vm.runInContext(readFileSync(join(repository, 'web', 'browser', 'today_differences.js'), 'utf8'), context, {
  filename: 'today_differences.js',
});
const { differencesOf, kinds } = context.consolePage.todayDifferences;

const twoLengthsPrompts = '\nGeben Sie Feet ein: Geben Sie Inch ein: \nGeben Sie Feet ein: Geben Sie Inch ein: ';
const distsumShows = (d1, d2, d3) => `${twoLengthsPrompts}${d1} + ${d2} = ${d3}\n`;
const lenshowShows = (d1, d2) =>
  `\nGeben Sie Feet ein:Geben Sie Inch ein:\nGeben Sie Feet ein:Geben Sie Inch ein:\nd1 = ${d1}\nd2 = ${d2}`;
const distbuildShows = (dist1, dist3) =>
  `\nGeben Sie Feet ein: Geben Sie Inch ein: \ndist1 = ${dist1}\ndist2 = 11'-6.65"\ndist3 = ${dist3}`;
const partLine = (cost) => `\nModell 6244, Teil 373, Preis DM ${cost}`;
const overflowMessage = 'Floating point error: Overflow.\nAbnormal program termination\r\n';

// Each case: the old run's output in its bytes (a code-page letter as
// "\x84"), today's in UTF-8, and each difference as its kind with the
// texts it marks in the old run and in today's.
const cases = [
  {
    name: 'the part record costs 217.55',
    program: 'itemcopy',
    old: { out: partLine('217.550003') + partLine('217.550003') },
    today: { out: partLine('217.55') + partLine('217.55') },
    differences: [
      ['real-form', '217.550003', '217.55'],
      ['real-form', '217.550003', '217.55'],
    ],
  },
  {
    name: 'the part class costs 217.55',
    program: 'itemclass',
    old: { out: partLine('217.550003') },
    today: { out: partLine('217.55') },
    differences: [['real-form', '217.550003', '217.55']],
  },
  {
    name: '70000 feet are 4464 in 16 bits',
    program: 'distsum',
    input: '70000\n1\n0\n2\n',
    old: { out: distsumShows(`4464'-1"`, `0'-2"`, `4464'-3"`) },
    today: { out: distsumShows(`70000'-1"`, `0'-2"`, `70000'-3"`) },
    differences: [
      ['int-width', '4464', '70000'],
      ['int-width', '4464', '70000'],
    ],
  },
  {
    name: 'lenshow shows 70000 feet',
    program: 'lenshow',
    input: '70000\n1\n0\n2\n',
    old: { out: lenshowShows(`4464'-1"`, `0'-2"`) },
    today: { out: lenshowShows(`70000'-1"`, `0'-2"`) },
    differences: [['int-width', '4464', '70000']],
  },
  {
    name: 'a sum of feet beyond 16 bits',
    program: 'distsum',
    input: '32767\n1\n1\n2\n',
    old: { out: distsumShows(`32767'-1"`, `1'-2"`, `-32768'-3"`) },
    today: { out: distsumShows(`32767'-1"`, `1'-2"`, `32768'-3"`) },
    differences: [['int-width', '-32768', '32768']],
  },
  // Both streams fail at the letters; the old one stores nothing, today's
  // stores 0, and the records start at 0: the runs are alike.
  {
    name: 'letters first',
    program: 'distsum',
    input: 'abc\n5\n',
    old: { out: distsumShows(`0'-0"`, `0'-0"`, `0'-0"`) },
    today: { out: distsumShows(`0'-0"`, `0'-0"`, `0'-0"`) },
    differences: [],
  },
  {
    name: 'letters after the inches',
    program: 'distsum',
    input: '1\n12abc\n3\n4\n',
    old: { out: distsumShows(`1'-12"`, `0'-0"`, `2'-0"`) },
    today: { out: distsumShows(`1'-12"`, `0'-0"`, `2'-0"`) },
    differences: [],
  },
  // Today's library stores the largest float and fails the stream; the old
  // reading stores the largest float and goes on.
  {
    name: 'inches beyond the range of float',
    program: 'distsum',
    input: '0\n1e39\n0\n1\n',
    old: { out: distsumShows(`0'-3.402823e+38"`, `0'-1"`, `1'-3.402823e+38"`) },
    today: { out: distsumShows(`0'-3.40282e+38"`, `0'-0"`, `1'-3.40282e+38"`) },
    differences: [
      ['real-form', '3.402823e+38', '3.40282e+38'],
      ['failed-read', '1', '0'],
      ['real-form', '3.402823e+38', '3.40282e+38'],
    ],
  },
  {
    name: '3e38 + 3e38',
    program: 'distsum',
    input: '0\n3e38\n0\n3e38\n',
    old: { out: twoLengthsPrompts, err: overflowMessage, status: 3 },
    today: { out: distsumShows(`0'-3e+38"`, `0'-3e+38"`, `1'-inf"`) },
    differences: [['error-stop', overflowMessage, `0'-3e+38" + 0'-3e+38" = 1'-inf"\n`]],
  },
  {
    name: 'the dining room',
    program: 'roomsize',
    old: { out: '\nEsszimmerfl\x84che betr\x84gt 135.416672 Quadratfuss' },
    today: { out: '\nEsszimmerfläche beträgt 135.417 Quadratfuss' },
    differences: [
      ['code-page', '\x84', 'ä'],
      ['code-page', '\x84', 'ä'],
      ['real-form', '135.416672', '135.417'],
    ],
  },
  {
    name: '16777217 inches',
    program: 'distbuild',
    input: '0\n16777217\n',
    old: { out: distbuildShows(`0'-1.677722e+07"`, `12'-16777210"`) },
    today: { out: distbuildShows(`0'-1.67772e+07"`, `12'-1.67772e+07"`) },
    differences: [
      ['real-form', '1.677722e+07', '1.67772e+07'],
      ['real-form', '16777210', '1.67772e+07'],
    ],
  },
  {
    name: 'small and long inches',
    program: 'distsum',
    input: '0\n123.456\n0\n0.0001\n',
    old: { out: distsumShows(`0'-123.456001"`, `0'-1e-04"`, `1'-111.4561"`) },
    today: { out: distsumShows(`0'-123.456"`, `0'-0.0001"`, `1'-111.456"`) },
    differences: [
      ['real-form', '123.456001', '123.456'],
      ['real-form', '1e-04', '0.0001'],
      ['real-form', '111.4561', '111.456'],
    ],
  },
  // Today's stream writes the sign of a negative zero.
  {
    name: 'minus zero inches',
    program: 'distsum',
    input: '0\n-0\n0\n0\n',
    old: { out: distsumShows(`0'-0"`, `0'-0"`, `0'-0"`) },
    today: { out: distsumShows(`0'--0"`, `0'-0"`, `0'-0"`) },
    differences: [['real-form', '0', '-0']],
  },
  // Today's stream reads decimal digits only: 010 is ten, and of 0x1A the
  // 0, after which the inches fail at the x.
  {
    name: 'octal and hexadecimal feet',
    program: 'distsum',
    input: '010\n1\n0x1A\n2\n',
    old: { out: distsumShows(`8'-1"`, `26'-2"`, `34'-3"`) },
    today: { out: distsumShows(`10'-1"`, `0'-0"`, `10'-1"`) },
    differences: [
      ['integer-base', '8', '10'],
      ['integer-base', '26', '0'],
      ['failed-read', '2', '0'],
      ['follow-on', '34', '10'],
      ['follow-on', '3', '1'],
    ],
  },
  {
    name: 'feet beyond the range of int',
    program: 'distsum',
    input: '99999999999\n1\n2\n3\n',
    old: { out: distsumShows(`-6145'-1"`, `2'-3"`, `-6143'-4"`) },
    today: { out: distsumShows(`2147483647'-0"`, `0'-0"`, `2147483647'-0"`) },
    differences: [
      ['int-range', '-6145', '2147483647'],
      ['failed-read', '1', '0'],
      ['failed-read', '2', '0'],
      ['failed-read', '3', '0'],
      ['int-range', '-6143', '2147483647'],
      ['failed-read', '4', '0'],
    ],
  },
  // The largest ints added: today's sum wraps (-fwrapv), defined, as the
  // old 16-bit sum of -1 and -1 happens to give too.
  {
    name: 'the largest int twice',
    program: 'distsum',
    input: '2147483647\n0\n2147483647\n0\n',
    old: { out: distsumShows(`-1'-0"`, `-1'-0"`, `-2'-0"`) },
    today: { out: distsumShows(`2147483647'-0"`, `2147483647'-0"`, `-2'-0"`) },
    differences: [
      ['int-width', '-1', '2147483647'],
      ['int-width', '-1', '2147483647'],
    ],
  },
  {
    name: 'the weekdays',
    program: 'weekgap',
    old: { out: 'Tagesdifferenz = 1\nTag 1 kommt vor Tag2\n' },
    today: { out: 'Tagesdifferenz = 1\nTag 1 kommt vor Tag2\n' },
    differences: [],
  },
  {
    name: 'the lines',
    program: 'rulelines',
    old: { out: `${'*'.repeat(45)}\n${'='.repeat(45)}\n${'+'.repeat(30)}\n` },
    today: { out: `${'*'.repeat(45)}\n${'='.repeat(45)}\n${'+'.repeat(30)}\n` },
    differences: [],
  },
];

function run(path, input) {
  const [command, ...words] = [...emulator, path];
  const result = spawnSync(command, words, { input: Buffer.from(input, 'latin1'), timeout: 60000 });
  if (result.error) throw result.error;
  return { out: result.stdout, err: result.stderr, status: result.status };
}

const textOf = (run, { stream, start, end }, encoding) => run[stream].subarray(start, end).toString(encoding);

for (const c of cases) {
  test(`${c.program}: ${c.name}`, () => {
    const input = c.input ?? '';
    const old = run(join(bin, c.program), input);
    const today = run(join(bin, 'today', c.program), input);
    assert.deepEqual(old.out, Buffer.from(c.old.out, 'latin1'), 'the old output');
    assert.equal(old.err.toString('latin1'), c.old.err ?? '', 'the old error output');
    assert.equal(old.status, c.old.status ?? 0, 'the old status');
    assert.equal(today.out.toString('utf8'), c.today.out, "today's output");
    assert.equal(today.err.toString('utf8'), '', "today's error output");
    assert.equal(today.status, 0, "today's status");

    // Arrays made here: the module's own belong to the context's realm.
    const found = Array.from(differencesOf({ input: Buffer.from(input, 'latin1'), old, today }), (d) => [
      d.kind,
      textOf(old, d.old, 'latin1'),
      textOf(today, d.today, 'utf8'),
    ]);
    assert.deepEqual(found, c.differences);
  });
}

test('every kind of difference but the unexplained shows in a case', () => {
  const shown = new Set(cases.flatMap((c) => c.differences.map(([kind]) => kind)));
  assert.deepEqual(
    Array.from(kinds).filter((kind) => !shown.has(kind)),
    ['unexplained'],
  );
});

// The classifier alone, on texts given as strings: the page may hold the
// old run's output as the terminal showed it (its letters already UTF-8).
test('strings: positions in UTF-16 units, a letter shown alike is no difference', () => {
  const run = (out) => ({ out, err: '', status: 0 });
  assert.equal(differencesOf({ old: run('Fläche 1.5'), today: run('Fläche 1.5') }).length, 0);
  const [letter] = differencesOf({ old: run('Fl\x84che'), today: run('Fläche') });
  assert.equal(letter.kind, 'code-page');
  assert.deepEqual([letter.old.start, letter.old.end, letter.today.start, letter.today.end], [2, 3, 2, 3]);
});

test('texts that part otherwise are unexplained from where they part', () => {
  const run = (out, status = 0, err = '') => ({ out, err, status });
  const [text] = differencesOf({ old: run('Tag 1 kommt'), today: run('Tag 1 geht') });
  assert.equal(text.kind, 'unexplained');
  assert.deepEqual([text.old.start, text.old.end, text.today.start, text.today.end], [6, 11, 6, 10]);
  const [number] = differencesOf({ old: run('x 7'), today: run('x 9') });
  assert.equal(number.kind, 'unexplained');
  // A status of its own, with no error stop's message, is no error stop.
  const [end] = differencesOf({ old: run('a', 1), today: run('a') });
  assert.deepEqual([end.kind, end.old.stream], ['unexplained', 'err']);
});
