// SPDX-License-Identifier: MIT
// The page's parts that need no browser: the two catalogues complete and
// alike, the language chosen, the glossary of every German word each
// program writes, the things to try, and the comparison of a predicted
// line with the real one, and the question's address and held output.
// Usage: node --test tests/web/page_parts_test.mjs
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const repository = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

// The page's scripts run as the page runs them, in order, on one global.
const context = vm.createContext({ URL, URLSearchParams, TextEncoder });
const scripts = [
  'texts/texts.js',
  'texts/texts_en.js',
  'texts/texts_de.js',
  'browser/language.js',
  'browser/glossary.js',
  'browser/try.js',
  'browser/prediction.js',
  'browser/question.js',
  'browser/today_differences.js',
  'browser/held_value.js',
  'browser/today_reads.js',
];
for (const script of scripts) {
  vm.runInContext(readFileSync(join(repository, 'web', script), 'utf8'), context, { filename: script });
}
const page = context.consolePage;
const { texts, languages, glossary, tries, prediction, question, todayReads } = page;

const programs = readFileSync(join(repository, 'programs', 'programs.txt'), 'utf8')
  .split('\n')
  .filter((line) => line !== '' && !line.startsWith('#'))
  .map((line) => {
    const [name, folder] = line.split('\t');
    return { name, folder };
  });

// The program's file and the headers of its own that it includes.
function sourcesOf({ name, folder }) {
  const texts = [];
  const pending = [`${name}.cpp`];
  while (pending.length > 0) {
    const file = pending.shift();
    const text = readFileSync(join(repository, 'programs', folder, file), 'utf8');
    texts.push(text);
    for (const [, header] of text.matchAll(/^#include "([^"/]+)"/gm)) pending.push(header);
  }
  return texts.join('\n');
}

// The words of the texts that a program writes: its string literals, with
// code page 437's ä, the words of two letters or more.
function wordsWritten(program) {
  // Literals side by side are one text, as the compiler joins them.
  const joined = sourcesOf(program).replace(/"\s*\n\s*"/g, '');
  const literals = [...joined.matchAll(/"((?:[^"\\\n]|\\.)*)"/g)]
    .map(([, literal]) => literal)
    .filter((literal) => !literal.endsWith('.h') && !literal.startsWith('console/'));
  const text = literals.join(' ').replace(/\\x84/g, 'ä').replace(/\\n/g, ' ');
  return [...new Set(text.split(/[^\p{L}\d]+/u).filter((word) => /^\p{L}{2,}$/u.test(word)))];
}

// A text as shown: a function of its parts called with sample ones.
const sampleParts = ['7', '217.550003', 'x'];
const shownText = (text) => (typeof text === 'function' ? text(...sampleParts.slice(0, text.length)) : text);

test('both languages have every text, with the same parts and code marks', () => {
  const english = Object.keys(texts.en).sort();
  assert.deepEqual(Object.keys(texts.de).sort(), english);
  for (const key of english) {
    const [en, de] = [texts.en[key], texts.de[key]];
    assert.equal(typeof de, typeof en, key);
    if (typeof en === 'function') assert.equal(de.length, en.length, `${key}: the parts`);
    for (const text of [shownText(en), shownText(de)]) {
      assert.equal(typeof text, 'string', key);
      assert.notEqual(text.trim(), '', key);
      assert.doesNotMatch(text, /undefined|\[object/, key);
      assert.equal(text.split('`').length % 2, 1, `${key}: a backquote without its pair`);
    }
    if (typeof en === 'function') {
      for (const part of sampleParts.slice(0, en.length)) assert.ok(shownText(de).includes(part), `${key}: ${part}`);
    }
  }
  // Every program has a German description; in English the list's.
  for (const { name } of programs) {
    assert.equal(texts.en.programDescription(name, "the list's"), "the list's");
    assert.notEqual(texts.de.programDescription(name, "the list's"), "the list's", name);
  }
  // A count of one and of more.
  assert.match(texts.de.droppedQueue(4096, 1), /1 Zeichen wurde verworfen/);
  assert.match(texts.de.droppedQueue(4096, 2), /2 Zeichen wurden verworfen/);
  assert.match(texts.en.predictionDiffersText(1), /^1 character differs/);
  assert.match(texts.en.predictionDiffersText(3), /^3 characters differ/);
});

test("a text in the page's language, or in English where it has none", () => {
  page.language = 'de';
  try {
    assert.equal(page.text('ended', 3), 'beendet mit Status 3');
    texts.en.onlyInEnglish = 'only in English';
    assert.equal(page.text('onlyInEnglish'), 'only in English');
  } finally {
    delete texts.en.onlyInEnglish;
    page.language = 'en';
  }
  assert.equal(page.text('ended', 3), 'ended with status 3');
  assert.throws(() => page.text('noSuchText'), /noSuchText/);
});

test('every text the page asks for is in both languages', () => {
  const html = readFileSync(join(repository, 'web', 'browser', 'index.html'), 'utf8');
  const marked = [...html.matchAll(/data-(?:text|label|href)="(\w+)"/g)].map(([, key]) => key);
  assert.ok(marked.length > 20, `${marked.length} texts marked in index.html`);
  for (const key of marked) assert.equal(typeof texts.en[key], 'string', `index.html: ${key}`);
  const scripts = ['browser', 'texts'].flatMap((folder) =>
    readdirSync(join(repository, 'web', folder))
      .filter((file) => file.endsWith('.js'))
      .map((file) => `${folder}/${file}`),
  );
  const asked = scripts.flatMap((file) =>
    [...readFileSync(join(repository, 'web', file), 'utf8').matchAll(/page\.text\(\s*'(\w+)'/g)].map(
      ([, key]) => `${file}: ${key}`,
    ),
  );
  assert.ok(asked.length > 20, `${asked.length} texts asked for by the scripts`);
  for (const entry of asked) assert.ok(entry.split(': ')[1] in texts.en, entry);
  // The site's build takes the user's guide's and the manifests' texts
  // from the catalogue (texts.KEY, not the file names 'texts.js').
  const built = ['build_site.mjs', 'offline.mjs'].flatMap((file) =>
    [...readFileSync(join(repository, 'web', 'node', file), 'utf8').matchAll(/\btexts\.(\w+)\b(?!')/g)].map(
      ([, key]) => `${file}: ${key}`,
    ),
  );
  assert.ok(built.length > 1, 'no text taken by the build');
  for (const entry of built) assert.equal(typeof texts.en[entry.split(': ')[1]], 'string', entry);
  const named = [
    ...Object.values(glossary.GLOSSARY)
      .flat()
      .map(({ meaning }) => meaning),
    ...Object.values(tries.TRIES)
      .flat()
      .map(({ reason }) => reason),
    // A thing to try that asks a question names the question's text.
    ...Object.values(tries.TRIES)
      .flat()
      .flatMap(({ ask }) => (ask ? [ask] : [])),
  ];
  for (const key of named) assert.equal(typeof texts.en[key], 'string', key);
  // The view "Today" names a sentence by its kind of difference.
  const sentences = Array.from(page.todayDifferences.kinds, (kind) => `today_${kind}`);
  for (const key of sentences) assert.equal(typeof texts.en[key], 'function', key);
  // And nothing in the catalogues that nothing asks for.
  const used = new Set([
    ...marked,
    ...[...asked, ...built].map((entry) => entry.split(': ')[1]),
    ...named,
    ...sentences,
  ]);
  assert.deepEqual(
    Object.keys(texts.en).filter((key) => !used.has(key)),
    [],
  );
});

test("no hint names Ctrl-W, which closes the browser's tab", () => {
  for (const [lang, catalogue] of Object.entries(texts)) {
    for (const [key, text] of Object.entries(catalogue)) {
      assert.doesNotMatch(shownText(text), /\b(Ctrl|Strg|Control)[-+ ]?W\b/i, `${lang} ${key}`);
    }
  }
  assert.match(texts.en.keysHint, /Backspace/);
  assert.match(texts.en.keysHint, /Ctrl-U/);
  assert.match(texts.de.keysHint, /Rücktaste/);
  assert.match(texts.de.keysHint, /Strg-U/);
});

test("the language: lang= first, then the browser's languages, then English", () => {
  const cases = [
    ['de', ['en-US'], 'de'],
    ['EN', ['de-DE', 'de'], 'en'],
    ['de-AT', [], 'de'],
    ['fr', ['de-CH'], 'de'],
    ['', ['de'], 'de'],
    [null, ['fr-FR', 'de-DE'], 'de'],
    [null, ['fr-FR', 'it'], 'en'],
    [null, ['DE'], 'de'],
    [null, [], 'en'],
    [new URLSearchParams('?lang=de&lang=en').get('lang'), ['en'], 'de'],
  ];
  for (const [lang, browser, wanted] of cases) {
    assert.equal(languages.chooseLanguage(lang, browser), wanted, `${lang} ${browser}`);
  }
  assert.equal(languages.askedLanguage(null), null);
  assert.equal(languages.askedLanguage('xx'), null);
});

test('a language link keeps the rest of the address', () => {
  const base = 'http://127.0.0.1:8000/site/index.html';
  const cases = [
    [`${base}?program=distsum&input=5%0A8.5`, 'de', `${base}?program=distsum&input=5%0A8.5&lang=de`],
    [`${base}?lang=de&program=lenshow`, 'en', `${base}?lang=en&program=lenshow`],
    [`${base}`, 'en', `${base}?lang=en`],
    [`${base}?program=distsum&ask=%3Cscript%3E`, 'de', `${base}?program=distsum&ask=%3Cscript%3E&lang=de`],
  ];
  for (const [address, lang, wanted] of cases) assert.equal(languages.withLanguage(address, lang), wanted);
  const asked = new URL(languages.withLanguage(`${base}?program=distsum&input=5%0A8.5`, 'de')).searchParams;
  assert.equal(asked.get('input'), '5\n8.5');
});

test("each program's glossary has every word it writes, and every meaning in both languages", () => {
  assert.deepEqual(Object.keys(glossary.GLOSSARY).sort(), programs.map(({ name }) => name).sort());
  for (const program of programs) {
    const entries = glossary.GLOSSARY[program.name];
    const shown = entries.flatMap((entry) => entry.shown.split(/[^\p{L}\d]+/u));
    const missing = wordsWritten(program).filter((word) => !shown.includes(word));
    assert.deepEqual(missing, [], `${program.name}: no entry for these`);
    for (const { meaning } of entries) assert.ok(meaning in texts.en, `${program.name}: ${meaning}`);
  }
  // The words are found at all: a sample of them.
  const words = wordsWritten(programs.find(({ name }) => name === 'roomsize'));
  assert.deepEqual([...words], ['Esszimmerfläche', 'beträgt', 'Quadratfuss']);
});

test('each program that reads input has things to try, the surprises among them', () => {
  const reading = programs.filter((program) => /\bcin\s*>>/.test(sourcesOf(program))).map(({ name }) => name);
  assert.deepEqual(Object.keys(tries.TRIES).sort(), reading.sort());
  const firstLines = (entry) => entry.input.split('\n');
  for (const name of reading) {
    const entries = tries.TRIES[name];
    assert.ok(entries.length >= 5, `${name}: ${entries.length} things to try`);
    const has = (test, what) => assert.ok(entries.some(test), `${name}: nothing to try with ${what}`);
    has((e) => firstLines(e)[0] === '5.5', '5.5 at the feet prompt');
    has((e) => firstLines(e)[1] === '1,5', '1,5 at an inch prompt');
    has((e) => firstLines(e)[0] === '70000', '70000 feet');
    has((e) => /^\p{L}+$/u.test(firstLines(e)[0]), 'letters');
    has((e) => firstLines(e).some((line, k) => k % 2 === 1 && line === '-3'), '-3 inches');
    has((e) => e.reason.startsWith('tryOrdinary'), 'an ordinary run');
    for (const { input, reason } of entries) {
      assert.ok(reason in texts.en, `${name}: ${reason}`);
      assert.doesNotMatch(texts.en[reason], /\n/);
      assert.doesNotMatch(texts.de[reason], /\n/);
      assert.doesNotMatch(input, /^\n|\n$|\n\n/, `${name}: ${JSON.stringify(input)}`);
    }
    assert.equal(new Set(entries.map((e) => e.input)).size, entries.length, `${name}: an input twice`);
  }
  // Only distsum adds two lengths read, and so only it can overflow.
  assert.ok(tries.TRIES.distsum.some(({ input }) => input === '0\n3e38\n0\n3e38'));
  assert.equal(tries.shownInput('5\n1,5'), '5 ⏎ 1,5');
});

const realPieces = (comparison) => comparison.real.map(({ text, differs }) => (differs ? `[${text}]` : text)).join('');
const predictedPieces = (comparison) =>
  comparison.predicted.map(({ text, differs }) => (differs ? `[${text}]` : text)).join('');

test('a prediction against the real line: the characters that differ, the first number that differs', () => {
  const cases = [
    // predicted, real, differing, real marked, predicted marked, number
    [
      '5\'-8.5" + 3\'-7.25" = 9\'-3.75"',
      '5\'-8.5" + 3\'-7.25" = 9\'-3.75"',
      0,
      '5\'-8.5" + 3\'-7.25" = 9\'-3.75"',
      '5\'-8.5" + 3\'-7.25" = 9\'-3.75"',
      null,
    ],
    [
      'Tagesdifferenz = 3',
      'Tagesdifferenz = 2',
      1,
      'Tagesdifferenz = [2]',
      'Tagesdifferenz = [3]',
      { text: '2', real: false },
    ],
    [
      'Modell 6244, Teil 373, Preis DM 217.55',
      'Modell 6244, Teil 373, Preis DM 217.550003',
      4,
      'Modell 6244, Teil 373, Preis DM 217.55[0003]',
      'Modell 6244, Teil 373, Preis DM 217.55',
      { text: '217.550003', real: true },
    ],
    ['9\'-3.750"', '9\'-3.75"', 1, '9\'-3.75"', '9\'-3.75[0]"', { text: '3.75', real: true }],
    ['16\'-3"', '16\'--3"', 1, '16\'-[-]3"', '16\'-3"', { text: '-3', real: true }],
    ['70000\'-0"', '4464\'-0"', 5, '[4464]\'-0"', '[70000]\'-0"', { text: '4464', real: false }],
    ['d1 = 5\'-0.5"', 'd1 = 5\'-0.5"', 0, 'd1 = 5\'-0.5"', 'd1 = 5\'-0.5"', null],
    ['', 'dist3 = 17\'-3.15"', 17, '[dist3 = 17\'-3.15"]', '', { text: '17', real: false }],
    ['0\'-16777216"', '0\'-1.677722e+07"', 6, null, null, { text: '1.677722e+07', real: true }],
    ['Tag 1 kommt vor Tag2', 'Tag 1 kommt vor Tag2', 0, 'Tag 1 kommt vor Tag2', 'Tag 1 kommt vor Tag2', null],
    ['ä"', 'ä"x', 1, 'ä"[x]', 'ä"', null],
  ];
  for (const [predicted, real, differing, realMarked, predictedMarked, number] of cases) {
    const comparison = prediction.compareLines(predicted, real);
    const name = `${JSON.stringify(predicted)} against ${JSON.stringify(real)}`;
    assert.equal(comparison.differing, differing, name);
    if (realMarked !== null) assert.equal(realPieces(comparison), realMarked, name);
    if (predictedMarked !== null) assert.equal(predictedPieces(comparison), predictedMarked, name);
    assert.equal(comparison.real.map((p) => p.text).join(''), real, name);
    assert.equal(comparison.predicted.map((p) => p.text).join(''), predicted, name);
    assert.deepEqual({ ...prediction.firstDifferingNumber(real, comparison) }, number ?? {}, name);
    if (number === null) assert.equal(prediction.firstDifferingNumber(real, comparison), null, name);
  }
});

test('the nearest of the lines written, and the lines as a terminal shows them', () => {
  const lines = ['dist1 = 5\'-8.5"', 'dist2 = 11\'-6.65"', 'dist3 = 17\'-3.15"'];
  assert.equal(prediction.nearestLine('dist3 = 17\'-3.1"', lines).line, lines[2]);
  assert.equal(prediction.nearestLine('17\'-3.15"', lines).line, lines[2]);
  assert.equal(prediction.nearestLine('dist2 = 11\'-6.650001"', lines).line, lines[1]);
  assert.equal(prediction.nearestLine('', lines).line, lines[0]);
  assert.equal(prediction.nearestLine('x', []), null);
  assert.deepEqual(
    [...prediction.writtenLines('\r\nd1 = 5\'-8.5"\r\nd2 = 3\'-7.25"')],
    ['d1 = 5\'-8.5"', 'd2 = 3\'-7.25"'],
  );
  assert.deepEqual(
    [...prediction.writtenLines('\nTagesdifferenz = 2\nTag 1 kommt vor Tag2\n\n')],
    ['Tagesdifferenz = 2', 'Tag 1 kommt vor Tag2'],
  );
  assert.deepEqual([...prediction.writtenLines('abc\rxy  \n')], ['xy']);
  assert.deepEqual(
    [...prediction.writtenLines('Floating point error: Overflow.\r\nAbnormal program termination\r\r\n')],
    ['Floating point error: Overflow.', 'Abnormal program termination'],
  );
});

// Only the first part of a long line is compared: the work grows with
// the product of the lengths.
test('a line of any length is compared in its first part', () => {
  const long = '1'.repeat(1_000_000);
  const comparison = prediction.compareLines(long, `${long}2`);
  assert.equal(comparison.differing, 0);
  assert.equal(comparison.real.map((p) => p.text).join('').length, prediction.LONGEST_LINE);
  assert.equal(comparison.predicted.map((p) => p.text).join('').length, prediction.LONGEST_LINE);
});

test('the question of an address, and the link of a question', () => {
  const ask = (query) => question.askedQuestion(new URLSearchParams(query).get('ask'));
  assert.equal(ask('?program=distsum&ask=Was+kommt+heraus%3F'), 'Was kommt heraus?');
  assert.equal(ask('?program=distsum&ask=%3Cscript%3Ealert(1)%3C%2Fscript%3E'), '<script>alert(1)</script>');
  assert.equal(ask('?program=distsum'), null);
  assert.equal(ask('?program=distsum&ask=%20%20'), null);
  assert.equal(ask(`?ask=${'x'.repeat(5000)}`), `${'x'.repeat(question.LONGEST_QUESTION)}…`);
  const run = 'http://127.0.0.1/site/index.html?program=distsum&input=5%0A8.5%0A3%0A7.25&lang=de';
  const link = new URL(question.questionLink(run, 'Was ergibt 5\'-8.5" + 3\'-7.25"? & mehr'));
  assert.equal(link.searchParams.get('program'), 'distsum');
  assert.equal(link.searchParams.get('input'), '5\n8.5\n3\n7.25');
  assert.equal(link.searchParams.get('lang'), 'de');
  assert.equal(link.searchParams.get('ask'), 'Was ergibt 5\'-8.5" + 3\'-7.25"? & mehr');
});

test("a question's record: its text and whether it asks for today's output, kept in its link", () => {
  const record = (query) => question.questionOfAddress(new URLSearchParams(query));
  assert.deepEqual({ ...record('?ask=Was+nun%3F&today=1') }, { text: 'Was nun?', today: true });
  assert.deepEqual({ ...record('?ask=Was+nun%3F') }, { text: 'Was nun?', today: false });
  assert.deepEqual({ ...record('?ask=Was+nun%3F&today=0') }, { text: 'Was nun?', today: false });
  assert.equal(record('?today=1'), null);
  const run = 'http://127.0.0.1/site/index.html?program=distbuild&input=0%0A217.55&today=1';
  for (const today of [true, false]) {
    const link = new URL(question.recordLink(run, { text: 'Und heute?', today }));
    assert.equal(link.searchParams.get('ask'), 'Und heute?');
    assert.equal(link.searchParams.get('input'), '0\n217.55');
    assert.deepEqual({ ...record(link.search) }, { text: 'Und heute?', today });
  }
});

// Today's reads of the typed bytes, and which of them part from the old
// run's (from its record: integer bits 0x001a is 26, real 0x41080000 is 8.5).
test("today's reads: decimal integers, reals, and the reads that differ from the old run's", () => {
  const bytes = (text) => new TextEncoder().encode(text);
  // Made in the page's realm, compared in this one's.
  const plain = (value) => JSON.parse(JSON.stringify(value));
  const shortly = (reads) => plain(reads.map(({ outcome, from, to, value }) => [outcome, from, to, value]));
  const cases = [
    [
      '0x1A\n8.5\n',
      ['integer', 'real'],
      [
        ['stored', 0, 1, 0],
        ['failed', 1, 1, 0],
      ],
    ],
    ['010\n', ['integer'], [['stored', 0, 3, 10]]],
    [
      ' -7 .5\n',
      ['integer', 'real'],
      [
        ['stored', 0, 3, -7],
        ['stored', 3, 6, 0.5],
      ],
    ],
    [
      '3000000000\n1\n',
      ['integer', 'integer'],
      [
        ['failed', 0, 10, 2147483647],
        ['failed before', 10, 10, null],
      ],
    ],
    ['12.5e\n', ['real'], [['failed', 0, 5, 0]]],
    ['1e39\n', ['real'], [['failed', 0, 4, 3.4028234663852886e38]]],
    ['abc', ['integer'], [['failed', 0, 0, 0]]],
    [
      '5',
      ['integer', 'real'],
      [
        ['stored', 0, 1, 5],
        ['failed', 1, 1, 0],
      ],
    ],
  ];
  for (const [input, kinds, wanted] of cases) {
    assert.deepEqual(shortly(todayReads.readsOf(bytes(input), kinds)), wanted, JSON.stringify(input));
  }
  const typed = bytes('0x1A\n8.5\n');
  const oldReads = [
    { kind: 'integer', outcome: 'stored', from: 0, to: 4, stop: 10, bits: 0x1a },
    { kind: 'real', outcome: 'stored', from: 4, to: 8, stop: 10, bits: 0x41080000 },
  ];
  const todays = todayReads.readsOf(typed, ['integer', 'real']);
  assert.deepEqual(
    plain(
      todayReads.differingReads(oldReads, todays).map(({ number, old, today }) => [number, old.value, today.outcome]),
    ),
    [
      [1, 26, 'stored'],
      [2, 8.5, 'failed'],
    ],
  );
  const same = bytes('5\n8.5\n');
  const sameReads = [
    { kind: 'integer', outcome: 'stored', from: 0, to: 1, stop: 10, bits: 5 },
    { kind: 'real', outcome: 'stored', from: 1, to: 5, stop: 10, bits: 0x41080000 },
  ];
  assert.equal(todayReads.differingReads(sameReads, todayReads.readsOf(same, ['integer', 'real'])).length, 0);
});

test('held output: passed on until held, kept until released, then passed on again', () => {
  let written = '';
  const output = new question.HeldOutput((text) => {
    written += text;
  });
  output.show('Geben Sie Feet ein: ');
  output.hold();
  output.show('9\'-3.75"');
  output.show('\r\n');
  assert.equal(written, 'Geben Sie Feet ein: ');
  assert.equal(output.release(), '9\'-3.75"\r\n');
  assert.equal(written, 'Geben Sie Feet ein: 9\'-3.75"\r\n');
  output.show('x');
  assert.equal(written, 'Geben Sie Feet ein: 9\'-3.75"\r\nx');
  assert.equal(output.release(), '');
});
