// SPDX-License-Identifier: MIT
// The run's record in words, without a browser: a table of records (a
// read that took, that stopped, that took nothing and failed, after a
// failure; a number written) against their English and German texts,
// without bits and with them where asked for; the error stop, raised by
// a statement or by the console's own arithmetic; long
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

// Each record in words as #trace shows it, and, where a value is stored,
// with its bits, as the switch "show the bits" asks for them.
const cases = [
  {
    name: 'a read that took a number',
    input: '12\n',
    entry: { event: 'read', kind: 'integer', from: 0, to: 2, stop: 10, outcome: 'stored', bits: 12, statement: feet },
    en: 'distsum.cpp:12  cin >> d1.feet: took "12", stopped at the line end and stored 12',
    de: 'distsum.cpp:12  cin >> d1.feet: nahm "12", hielt am Zeilenende an und speicherte 12',
    enBits: 'distsum.cpp:12  cin >> d1.feet: took "12", stopped at the line end and stored 12 (bits 0x000c)',
    deBits: 'distsum.cpp:12  cin >> d1.feet: nahm "12", hielt am Zeilenende an und speicherte 12 (Bits 0x000c)',
  },
  {
    name: 'a read that skipped white space and stopped at a point',
    input: '\n  5.5\n',
    entry: { event: 'read', kind: 'integer', from: 0, to: 4, stop: 46, outcome: 'stored', bits: 5, statement: feet },
    en: 'distsum.cpp:12  cin >> d1.feet: skipped "\\n  ", took "5", stopped at "." and stored 5',
    de: 'distsum.cpp:12  cin >> d1.feet: übersprang "\\n  ", nahm "5", hielt bei "." an und speicherte 5',
    enBits: 'distsum.cpp:12  cin >> d1.feet: skipped "\\n  ", took "5", stopped at "." and stored 5 (bits 0x0005)',
    deBits:
      'distsum.cpp:12  cin >> d1.feet: übersprang "\\n  ", nahm "5", hielt bei "." an und speicherte 5 (Bits 0x0005)',
  },
  {
    name: 'a read that took nothing and failed',
    input: 'abc\n',
    entry: { event: 'read', kind: 'integer', from: 0, to: 0, stop: 97, outcome: 'failed', statement: feet },
    en:
      'distsum.cpp:12  cin >> d1.feet: took nothing and failed: "a" cannot begin an integer. Nothing is stored, by '
      + 'this read or any later one: the input stream stays in the failed state',
    de:
      'distsum.cpp:12  cin >> d1.feet: nahm nichts und scheiterte: eine ganze Zahl kann nicht mit "a" beginnen. '
      + 'Gespeichert wird nichts, auch von keinem weiteren Lesevorgang: Der Eingabestrom bleibt im Fehlerzustand',
  },
  {
    name: 'a read that skipped the white space left and met the end of the input',
    input: '\n',
    entry: { event: 'read', kind: 'real', from: 0, to: 1, stop: -1, outcome: 'failed', statement: inches },
    en: /^distsum\.cpp:14 {2}cin >> d1\.inches: skipped "\\n", took nothing and failed: the input ended before a number\./,
    de: /^distsum\.cpp:14 {2}cin >> d1\.inches: übersprang "\\n", nahm nichts und scheiterte: die Eingabe endete vor einer Zahl\./,
  },
  {
    name: 'a read whose number the end of the input cut off',
    input: '-',
    entry: { event: 'read', kind: 'integer', from: 0, to: 1, stop: -1, outcome: 'failed', statement: feet },
    en: /took "-" and failed: the input ended inside the number\./,
    de: /nahm "-" und scheiterte: die Eingabe endete mitten in der Zahl\./,
  },
  {
    name: 'a read after a failure',
    input: 'abc\n',
    entry: { event: 'read', kind: 'real', from: 0, to: 0, outcome: 'failed before', statement: inches },
    en:
      'distsum.cpp:14  cin >> d1.inches: stored nothing: the input stream is already in the failed state, and no '
      + 'later read stores anything',
    de:
      'distsum.cpp:14  cin >> d1.inches: speicherte nichts: Der Eingabestrom ist schon im Fehlerzustand, und kein '
      + 'weiterer Lesevorgang speichert etwas',
  },
  {
    name: 'a number written',
    input: '',
    entry: { event: 'written', kind: 'real', text: '1.677722e+07', bits: 0x4b800000, statement: show },
    en: 'distance.h:30  cout << dd.inches: wrote 1.677722e+07: the float 16777216 exactly',
    de: 'distance.h:30  cout << dd.inches: schrieb 1.677722e+07, gespeichert ist genau die float-Zahl 16777216',
    enBits: 'distance.h:30  cout << dd.inches: wrote 1.677722e+07: the float 16777216 exactly (bits 0x4b800000)',
    deBits:
      'distance.h:30  cout << dd.inches: schrieb 1.677722e+07, gespeichert ist genau die float-Zahl 16777216 '
      + '(Bits 0x4b800000)',
  },
  {
    name: 'an integer written',
    input: '',
    entry: { event: 'written', kind: 'integer', text: '4464', bits: 4464, statement: show },
    en: 'distance.h:30  cout << dd.inches: wrote 4464: the 16-bit integer 4464',
    de: 'distance.h:30  cout << dd.inches: schrieb 4464, gespeichert ist die 16-Bit-Ganzzahl 4464',
    enBits: 'distance.h:30  cout << dd.inches: wrote 4464: the 16-bit integer 4464 (bits 0x1170)',
    deBits: 'distance.h:30  cout << dd.inches: schrieb 4464, gespeichert ist die 16-Bit-Ganzzahl 4464 (Bits 0x1170)',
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
      // No bits unless asked for; where a value is stored, they are told when asked.
      assert.doesNotMatch(text, /0x/);
      const withBits = words.eventText(record.events[0], record, { bits: true });
      assert.equal(withBits, c[`${language}Bits`] ?? text);
    });
  }
}

test('a read that took nothing is said in words in the list of typed lines', () => {
  const part = { number: '', failed: true, statement: feet };
  page.language = 'en';
  assert.equal(words.typedPartText(part), 'cin >> d1.feet took nothing (failed)');
  page.language = 'de';
  assert.equal(words.typedPartText(part), 'cin >> d1.feet nahm nichts (gescheitert)');
  assert.equal(words.typedPartText({ ...part, number: '1' }), '"1" → cin >> d1.feet (gescheitert)');
});

// The error stop: the operation that raised the flag (by a statement of
// the program, or by the console's own arithmetic), where the console
// found it, what the message means.
const overflow = {
  event: 'operation',
  operation: 'addition',
  left: Math.fround(3e38),
  right: Math.fround(3e38),
  result: Infinity,
  statement: sum,
};
const stopCases = [
  {
    name: 'raised by a statement',
    operation: overflow,
    en: [
      'Floating point error: Overflow.',
      'The error was raised at distance.h:21  dd3.inches = dd1.inches + dd2.inches; (the addition 3e+38 + 3e+38 '
        + 'gives infinity).',
      'The console noticed the error only at its next operation (distance.h:30  cout << dd.inches) and stopped '
        + 'there: nothing after that operation was written.',
      /^The message means a result beyond the largest float, 3\.40282347e\+38: .*status 3/,
    ],
    de: [
      'Floating point error: Overflow.',
      'Ausgelöst wurde der Fehler bei distance.h:21  dd3.inches = dd1.inches + dd2.inches; (die Addition 3e+38 + '
        + '3e+38 ergibt unendlich).',
      'Die Konsole bemerkte den Fehler erst bei ihrer nächsten Operation (distance.h:30  cout << dd.inches) und '
        + 'brach dort ab: Nichts nach dieser Operation wurde ausgegeben.',
      /^Die Meldung besagt: Ein Ergebnis ist größer als die größte float-Zahl, 3\.40282347e\+38\. .*Status 3/,
    ],
    lit: sum,
  },
  {
    name: "raised by the console's own arithmetic",
    operation: { ...overflow, statement: null },
    en: [
      'Floating point error: Overflow.',
      'The error was raised in the console itself (the addition 3e+38 + 3e+38 gives infinity).',
      /^The console noticed the error only at its next operation \(distance\.h:30 {2}cout << dd\.inches\)/,
      /^The message means/,
    ],
    de: [
      'Floating point error: Overflow.',
      'Ausgelöst wurde der Fehler in der Konsole selbst (die Addition 3e+38 + 3e+38 ergibt unendlich).',
      /^Die Konsole bemerkte den Fehler erst bei ihrer nächsten Operation \(distance\.h:30 {2}cout << dd\.inches\)/,
      /^Die Meldung besagt/,
    ],
    lit: show,
  },
];
for (const c of stopCases) {
  for (const language of ['en', 'de']) {
    test(`the error stop ${c.name}, in ${language === 'en' ? 'English' : 'German'}`, () => {
      page.language = language;
      const events = [
        c.operation,
        { event: 'flags raised', flags: 4, statement: show },
        { event: 'written', kind: 'real', text: '+INF', bits: 0x7f800000, statement: show },
        { event: 'error stop', flags: 4, statement: show },
      ];
      const record = recordOf('', events);
      const lines = words.errorStopText(record.events[3], record);
      assert.equal(lines.length, c[language].length, lines.join('\n'));
      c[language].forEach((expected, k) => {
        if (expected instanceof RegExp) assert.match(lines[k], expected);
        else assert.equal(lines[k], expected);
      });
      assert.equal(words.eventText(record.events[3], record), lines.join(' '));
      // No "the console" in place of a statement.
      assert.doesNotMatch(words.eventText(record.events[0], record), /^(the console|die Konsole)/);
      // The explanation lights the operation, not the write that found the flag, where it has a statement.
      const held = words.heldText(record.events[3], record);
      assert.equal(held.lit, c.lit);
      assert.notEqual(held.heading, '');
    });
  }
}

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
