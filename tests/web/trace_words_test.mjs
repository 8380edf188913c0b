// SPDX-License-Identifier: MIT
// The run's record in words, without a browser: a table of records (a
// read that took, that stopped, that failed, after a failure; a number
// written; the error stop) against their English and German texts; long
// white space quoted by its ends; and the screen map's typed lines, the
// last ones kept, the parts of the reads in them.
// Usage: node --test tests/web/trace_words_test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const repository = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const context = vm.createContext({ TextEncoder, TextDecoder });
for (const script of [
  'texts/texts.js',
  'texts/texts_en.js',
  'texts/texts_de.js',
  'browser/held_value.js',
  'browser/run_trace.js',
  'browser/trace_words.js',
  'browser/screen_map.js',
]) {
  vm.runInContext(readFileSync(join(repository, 'web', script), 'utf8'), context, { filename: script });
}
const page = context.consolePage;
const words = page.traceWords;

const feet = { path: 'programs/distance/distsum.cpp', name: 'distsum.cpp', line: 12, short: 'cin >> d1.feet' };
const inches = { path: 'programs/distance/distsum.cpp', name: 'distsum.cpp', line: 14, short: 'cin >> d1.inches' };
const show = { path: 'programs/distance/distance.h', name: 'distance.h', line: 30, short: 'cout << dd.inches' };
const sum = {
  path: 'programs/distance/distance.h',
  name: 'distance.h',
  line: 21,
  text: 'dd3.inches = dd1.inches + dd2.inches;',
  short: '+ dd2.inches',
};

// A record of the input typed, and its events in order.
function recordOf(input, events = []) {
  const record = new page.RunTrace(null, []);
  record.typed(new TextEncoder().encode(input));
  record.events = events.map((e, index) => ({ ...e, index }));
  return record;
}

const cases = [
  {
    name: 'a read that took a number',
    input: '12\n',
    entry: { event: 'read', kind: 'integer', from: 0, to: 2, stop: 10, outcome: 'stored', bits: 12, statement: feet },
    en: 'distsum.cpp:12  cin >> d1.feet: took "12", stopped at the line end, stored 12 (bits 0x000c)',
    de: 'distsum.cpp:12  cin >> d1.feet: nahm "12", hielt am Zeilenende an, speicherte 12 (Bits 0x000c)',
  },
  {
    name: 'a read that skipped white space and stopped at a point',
    input: '\n  5.5\n',
    entry: { event: 'read', kind: 'integer', from: 0, to: 4, stop: 46, outcome: 'stored', bits: 5, statement: feet },
    en: 'distsum.cpp:12  cin >> d1.feet: skipped "\\n  ", took "5", stopped at ".", stored 5 (bits 0x0005)',
    de: 'distsum.cpp:12  cin >> d1.feet: übersprang "\\n  ", nahm "5", hielt bei "." an, speicherte 5 (Bits 0x0005)',
  },
  {
    name: 'a read that failed',
    input: 'abc\n',
    entry: { event: 'read', kind: 'integer', from: 0, to: 0, stop: 97, outcome: 'failed', statement: feet },
    en: /^distsum\.cpp:12 {2}cin >> d1\.feet: took "" and failed: "a" cannot begin an integer.*every later read stores nothing/,
    de: /^distsum\.cpp:12 {2}cin >> d1\.feet: nahm "" und scheiterte: .*"a".*/,
  },
  {
    name: 'a read after a failure',
    input: 'abc\n',
    entry: { event: 'read', kind: 'real', from: 0, to: 0, outcome: 'failed before', statement: inches },
    en:
      'distsum.cpp:14  cin >> d1.inches: stored nothing: the stream had failed before, and every later read stores '
      + 'nothing',
    de: /^distsum\.cpp:14 {2}cin >> d1\.inches: speicherte nichts/,
  },
  {
    name: 'a number written',
    input: '',
    entry: { event: 'written', kind: 'real', text: '1.677722e+07', bits: 0x4b800000, statement: show },
    en: 'distance.h:30  cout << dd.inches: wrote 1.677722e+07: the float 16777216 exactly (bits 0x4b800000)',
    de: 'distance.h:30  cout << dd.inches: schrieb 1.677722e+07: die float-Zahl 16777216, genau (Bits 0x4b800000)',
  },
];

for (const c of cases) {
  for (const language of ['en', 'de']) {
    test(`${c.name}, in ${language === 'en' ? 'English' : 'German'}`, () => {
      page.language = language;
      const record = recordOf(c.input, [c.entry]);
      const text = words.eventText(record.events[0], record);
      if (c[language] instanceof RegExp) assert.match(text, c[language]);
      else assert.equal(text, c[language]);
    });
  }
}

test('the error stop: the operation that raised the flag, where the console found it, what it means', () => {
  const events = [
    {
      event: 'operation',
      operation: 'addition',
      left: Math.fround(3e38),
      right: Math.fround(3e38),
      result: Infinity,
      statement: sum,
    },
    { event: 'flags raised', flags: 4, statement: show },
    { event: 'written', kind: 'real', text: '+INF', bits: 0x7f800000, statement: show },
    { event: 'error stop', flags: 4, statement: show },
  ];
  const expected = {
    en: [
      /^Floating point error: Overflow\. Raised at distance\.h:21 {2}dd3\.inches = dd1\.inches \+ dd2\.inches; \(the addition 3e\+38 \+ 3e\+38 gives infinity\)\./,
      /status 3/,
    ],
    de: [
      /^Floating point error: Overflow\. Ausgelöst bei distance\.h:21 {2}dd3\.inches = dd1\.inches \+ dd2\.inches; \(die Addition 3e\+38 \+ 3e\+38 ergibt unendlich\)\./,
      /Status 3/,
    ],
  };
  for (const language of ['en', 'de']) {
    page.language = language;
    const record = recordOf('', events);
    const text = words.eventText(record.events[3], record);
    for (const pattern of expected[language]) assert.match(text, pattern, language);
    // The explanation lights the operation, not the write that found the flag.
    assert.equal(words.heldText(record.events[3], record).lit, sum);
  }
});

test('white space of thousands of lines is quoted by its ends, with the count between', () => {
  page.language = 'en';
  const record = recordOf(`${'\n'.repeat(20000)}7\n`);
  const read = {
    event: 'read',
    kind: 'integer',
    from: 0,
    to: 20001,
    stop: 10,
    outcome: 'stored',
    bits: 7,
    statement: feet,
  };
  const text = words.readText(read, record);
  assert.ok(text.length < 300, text);
  assert.match(text, /and 19952 characters more, then/);
  page.language = 'de';
  assert.match(words.readText(read, record), /und 19952 weitere Zeichen, dann/);
});

test('the screen map keeps the last typed lines, with the parts of the reads in them', () => {
  page.language = 'en';
  const record = new page.RunTrace(null, []);
  const map = new page.ScreenMap();
  map.add(record.shown(1, 'Geben Sie Feet ein: '));
  for (let k = 0; k < 120; ++k) map.add(record.typed(new TextEncoder().encode('\n')));
  map.add(record.typed(new TextEncoder().encode('5.5\n')));
  const first = { event: 'read', kind: 'integer', from: 0, to: 121, stop: 46, outcome: 'stored', statement: feet };
  const second = { event: 'read', kind: 'real', from: 121, to: 123, stop: 10, outcome: 'stored', statement: inches };
  for (const read of [first, second]) map.addRead(read, words.takenParts(read, record));
  assert.equal(map.typedLines.length, 50);
  assert.equal(map.typedDropped, 71);
  assert.equal(map.lineCount, 122);
  const last = map.typedLines.at(-1);
  assert.deepEqual([...last.parts.map(words.typedPartText)], ['"5" → cin >> d1.feet', '".5" → cin >> d1.inches']);
  assert.deepEqual(
    [120, 121, 122, 123].map((at) => map.partAt(at)?.kind ?? null),
    ['even', 'odd', 'odd', null],
  );
  assert.equal(page.text('typedEarlier', map.typedDropped), '71 lines typed before these are not listed.');
  page.language = 'de';
  assert.equal(
    page.text('typedEarlier', map.typedDropped),
    '71 Zeilen, die davor eingegeben wurden, stehen nicht hier.',
  );
});
