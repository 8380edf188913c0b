// SPDX-License-Identifier: MIT
// The worksheet's parts that need no browser: its link's form there and
// back, the sheets refused and why, the size of an ordinary sheet's link,
// and the summary's plain text.
// Usage: node --test tests/web/sheet_format_test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

const repository = join(dirname(fileURLToPath(import.meta.url)), '..', '..');

const context = vm.createContext({
  URL,
  URLSearchParams,
  TextEncoder,
  TextDecoder,
  CompressionStream,
  DecompressionStream,
  atob,
  btoa,
});
const scripts = [
  'texts/texts.js',
  'texts/texts_en.js',
  'texts/texts_de.js',
  'browser/prediction.js',
  'browser/question.js',
  'browser/sheet_format.js',
  'browser/sheet_summary.js',
];
for (const script of scripts) {
  vm.runInContext(readFileSync(join(repository, 'web', script), 'utf8'), context, { filename: script });
}
const page = context.consolePage;
const format = page.sheetFormat;
const { texts } = page;

const programNames = ['distsum', 'distbuild', 'lenshow', 'distmethods'];
const ask = (program, input, question, today = false) => ({ program, input, question, today });
const lesson = {
  questions: [
    ask('distbuild', '0\n217.55', 'What does dist1 show for 217.55 inches?'),
    ask('lenshow', '5.5\n3\n7.25', 'Feet 5.5: what is d1? <b>not bold</b>', true),
    ask('distsum', '0\n3e38\n0\n3e38', 'Über 3e38 + 3e38 „hinaus“?'),
  ],
};

// The text after #sheet= for a JSON text, as a link would carry it.
async function encodedJson(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  return Buffer.from(bytes).toString('base64url');
}

test('a sheet goes into its link and comes back the same, under the same key', async () => {
  const encoded = await format.encode(lesson);
  assert.match(encoded, /^[A-Za-z0-9_-]+$/);
  const back = await format.decode(encoded, programNames);
  assert.deepEqual(JSON.parse(JSON.stringify(back)), lesson);
  assert.equal(format.keyOf(back), format.keyOf(lesson));
  assert.deepEqual(JSON.parse(JSON.stringify(format.readJson(format.json(lesson), programNames))), lesson);
  // Another sheet, another key: its answers are its own.
  const other = { questions: lesson.questions.slice(0, 2) };
  assert.notEqual(format.keyOf(other), format.keyOf(lesson));
  assert.equal(format.fromFragment(`#sheet=${encoded}`), encoded);
  assert.equal(format.fromFragment('#other'), null);
});

test("ten questions of ordinary length make a link well within a link's length", async () => {
  const asked = [
    ['distbuild', '0\n217.55', 'You type 217.55 inches. Which line does dist1 show, to the last digit?'],
    ['lenshow', '5.5\n3\n7.25', 'At the feet prompt you type 5.5. What do the two lines show, and why?'],
    ['distbuild', '70000\n0', 'Seventy thousand feet: what becomes of a number that a 16-bit int cannot hold?'],
    ['distsum', 'abc', 'Letters where a number is read: what does the program write after that?'],
    ['distsum', '0\n3e38\n0\n3e38', 'Two lengths of 3e38 inches are added. What is the last line the program writes?'],
    ['distmethods', '6\n-3', 'Six feet and minus three inches: how is the length shown?'],
    ['distsum', '5\n1,5', 'A comma instead of a point in 1,5: where does the reading stop?'],
    ['lenshow', '0\n217.55\n3\n7.25', 'Which of the two lengths comes out with more decimals than were typed?'],
    ['distbuild', '5\n8.5', 'An ordinary length, 5 feet 8.5 inches: what is dist3, the sum?'],
    ['distsum', '10\n0\n6\n-3', "Today's compiler runs the same lines: which line of its output differs?"],
  ];
  const questions = asked.map(([program, input, question], k) => ask(program, input, question, k === 9));
  const encoded = await format.encode({ questions });
  const link = `http://192.168.1.10:8000/index.html?lang=de#sheet=${encoded}`;
  console.log(`ten questions: ${format.json({ questions }).length} bytes of JSON, a link of ${link.length} bytes`);
  assert.ok(link.length < format.LONGEST_LINK / 2, `${link.length} bytes`);
});

const row = (program = 'distsum', input = '5', question = 'Why?', today = 0) => [program, input, question, today];
const sheetJson = (...rows) => JSON.stringify([1, rows]);
const malformed = texts.en.sheetMalformed;
const tooLong = texts.en.sheetTooLong;
const refusedJson = [
  ['not JSON', '[1, [', malformed],
  ['another format', JSON.stringify([2, [row()]]), malformed],
  ['not a list', JSON.stringify({ questions: [] }), malformed],
  ['no questions', sheetJson(), texts.en.sheetEmpty],
  ['an unknown program', sheetJson(row('format')), malformed],
  ['a program named by its path', sheetJson(row('../distsum')), malformed],
  ['an empty question', sheetJson(row('distsum', '5', '  ')), malformed],
  ['a question that is not text', sheetJson(row('distsum', '5', { toString: 1 })), malformed],
  ['lines that are not text', sheetJson(row('distsum', 5)), malformed],
  ['today neither 0 nor 1', sheetJson(row('distsum', '5', 'Why?', true)), malformed],
  ['a field more', JSON.stringify([1, [[...row(), 'more']]]), malformed],
  ['too many questions', sheetJson(...Array.from({ length: 41 }, () => row())), tooLong],
  ['a question too long', sheetJson(row('distsum', '5', 'x'.repeat(1001))), tooLong],
  ['typed lines too long', sheetJson(row('distsum', '5\n'.repeat(2001))), tooLong],
];

test('a malformed or too long sheet is refused with the reason, from its file and from its link', async () => {
  for (const [name, text, reason] of refusedJson) {
    assert.throws(() => format.readJson(text, programNames), { message: reason }, `${name}: file`);
    await assert.rejects(format.decode(await encodedJson(text), programNames), { message: reason }, `${name}: link`);
  }
  // The longest of each still opens.
  const longest = sheetJson(...Array.from({ length: 40 }, () => row('distsum', '5'.repeat(4000), 'x'.repeat(1000))));
  assert.equal(format.readJson(longest, programNames).questions.length, 40);
});

test('a damaged link is refused, and one that inflates beyond any sheet stops inflating', async () => {
  const good = await format.encode(lesson);
  const links = [
    ['a character outside base64url', `${good.slice(0, 10)}!${good.slice(11)}`, malformed],
    ['nothing', '', malformed],
    ['cut short', good.slice(0, good.length - 8), malformed],
    ['bytes that are no deflate stream', Buffer.from('\xff\xff\xff\xffnot deflate').toString('base64url'), malformed],
    [
      'no UTF-8',
      await (async () => {
        const stream = new Blob([new Uint8Array([0x5b, 0xff, 0xfe])]).stream();
        const bytes = await new Response(stream.pipeThrough(new CompressionStream('deflate-raw'))).arrayBuffer();
        return Buffer.from(bytes).toString('base64url');
      })(),
      malformed,
    ],
    ['a small link of a million spaces', await encodedJson(' '.repeat(1_000_000)), tooLong],
    ['a link longer than any sheet makes', 'A'.repeat(500 * 1024), tooLong],
  ];
  for (const [name, encoded, reason] of links) {
    await assert.rejects(format.decode(encoded, programNames), { message: reason }, name);
  }
});

test("the summary's text: each prediction, each output, the verdicts and the difference explained", () => {
  const answers = [
    {
      prediction: 'dist1 = 0\'-217.550003"',
      written: ['dist1 = 0\'-217.550003"', 'dist2 = 11\'-6.65"'],
      explained: '',
    },
    { prediction: 'd1 = 5\'-6"', written: ['d1 = 5\'-0.5"', 'd2 = 3\'-7.25"'], explained: 'The float 0.5 exactly.' },
  ];
  const text = page.sheetSummary.plainText(lesson, answers);
  const expected = [
    'Worksheet: summary',
    '3 questions, 1 of them answered right. 1 not answered.',
    '',
    '1. What does dist1 show for 217.55 inches?',
    '   Program distbuild, lines typed: 0 | 217.55',
    '   Your prediction: dist1 = 0\'-217.550003"',
    '   The program printed:',
    '     dist1 = 0\'-217.550003"  (right)',
    '     dist2 = 11\'-6.65"',
    '   Right: the line is exactly as predicted.',
    '',
    '2. Feet 5.5: what is d1? <b>not bold</b>',
    '   Program lenshow, lines typed: 5.5 | 3 | 7.25',
    '   Your prediction: d1 = 5\'-6"',
    '   The program printed:',
    '     d1 = 5\'-0.5"  (not right)',
    '     d2 = 3\'-7.25"',
    '   Not right: 3 characters differ; the first number that differs is 0.5. The float 0.5 exactly.',
    '',
    '3. Über 3e38 + 3e38 „hinaus“?',
    '   Program distsum, lines typed: 0 | 3e38 | 0 | 3e38',
    '   Not answered.',
    '',
  ];
  assert.deepEqual(text.split('\n'), expected);
  page.language = 'de';
  try {
    const german = page.sheetSummary.plainText(lesson, answers);
    assert.match(
      german,
      /^Arbeitsblatt: Zusammenfassung\n3 Fragen, davon 1 richtig beantwortet\. 1 nicht beantwortet\./,
    );
    assert.match(german, /Ihre Vorhersage: d1 = 5'-6"/);
    assert.match(german, /Nicht richtig: 3 Zeichen weichen ab; die erste abweichende Zahl ist 0\.5\./);
  } finally {
    page.language = 'en';
  }
});
