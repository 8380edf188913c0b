// SPDX-License-Identifier: MIT
// A worksheet's form: several questions, each a program, the lines typed
// into it, the question's text and whether it asks for today's output. In
// a link it is compact JSON, [1, [[program, input, question, today], ...]],
// deflated and in base64url after #sheet=; in a file the same JSON as
// text. What a sheet says is only ever read as data: a sheet that is not
// of this form, or too long, is refused with the reason, never half read.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const FORMAT = 1;
  // A link longer than this is offered as a file: messengers, mail and QR
  // codes take links of a few thousand bytes.
  const LONGEST_LINK = 8000;
  // The bounds of what a sheet may hold, however it came: the page keeps
  // what it reads within them, so that no sheet fills its memory.
  const MOST_QUESTIONS = 40;
  const LONGEST_INPUT = 4000;
  const LONGEST_TEXT = 1000;
  const LONGEST_JSON = 256 * 1024;
  const LONGEST_ENCODED = 400 * 1024;
  const FRAGMENT = 'sheet=';

  // A sheet refused, its message the page's text that says why.
  class SheetError extends Error {}

  const json = (sheet) =>
    JSON.stringify([FORMAT, sheet.questions.map((q) => [q.program, q.input, q.question, q.today ? 1 : 0])]);

  // The sheet that the JSON text holds, checked against the bounds and the
  // names of the programs, or a SheetError.
  function readJson(text, programNames) {
    if (text.length > LONGEST_JSON) throw new SheetError(page.text('sheetTooLong'));
    let value;
    try {
      value = JSON.parse(text);
    } catch {
      throw new SheetError(page.text('sheetMalformed'));
    }
    if (!Array.isArray(value) || value[0] !== FORMAT || !Array.isArray(value[1])) {
      throw new SheetError(page.text('sheetMalformed'));
    }
    const rows = value[1];
    if (rows.length === 0) throw new SheetError(page.text('sheetEmpty'));
    if (rows.length > MOST_QUESTIONS) throw new SheetError(page.text('sheetTooLong'));
    const questions = rows.map((row) => {
      const [program, input, question, today] = Array.isArray(row) ? row : [];
      const fits = (text, longest) => typeof text === 'string' && text.length <= longest;
      if (!Array.isArray(row) || row.length !== 4 || !programNames.includes(program)) {
        throw new SheetError(page.text('sheetMalformed'));
      }
      if (typeof input !== 'string' || typeof question !== 'string' || question.trim() === '') {
        throw new SheetError(page.text('sheetMalformed'));
      }
      if (!fits(input, LONGEST_INPUT) || !fits(question, LONGEST_TEXT)) throw new SheetError(page.text('sheetTooLong'));
      if (today !== 0 && today !== 1) throw new SheetError(page.text('sheetMalformed'));
      return { program, input, question, today: today === 1 };
    });
    return { questions };
  }

  // Base64url without padding, and back (null where it is not).
  const toBase64Url = (bytes) => {
    let binary = '';
    for (let k = 0; k < bytes.length; k += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(k, k + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  };
  const fromBase64Url = (text) => {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
    try {
      const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
      return Uint8Array.from(binary, (c) => c.charCodeAt(0));
    } catch {
      return null;
    }
  };

  // The bytes through the stream, stopping once more than most come out:
  // a small link may inflate to far more than any sheet holds.
  async function through(stream, bytes, most) {
    const writer = stream.writable.getWriter();
    writer.write(bytes).catch(() => {});
    writer.close().catch(() => {});
    const reader = stream.readable.getReader();
    const chunks = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (length > most) {
        reader.cancel().catch(() => {});
        throw new SheetError(page.text('sheetTooLong'));
      }
      chunks.push(value);
    }
    const joined = new Uint8Array(length);
    let at = 0;
    for (const chunk of chunks) {
      joined.set(chunk, at);
      at += chunk.length;
    }
    return joined;
  }

  // The sheet as the text after #sheet=.
  async function encode(sheet) {
    const bytes = new TextEncoder().encode(json(sheet));
    return toBase64Url(await through(new CompressionStream('deflate-raw'), bytes, Infinity));
  }

  // The sheet that the text after #sheet= holds, or a SheetError.
  async function decode(encoded, programNames) {
    if (encoded.length > LONGEST_ENCODED) throw new SheetError(page.text('sheetTooLong'));
    const bytes = fromBase64Url(encoded);
    if (bytes === null || bytes.length === 0) throw new SheetError(page.text('sheetMalformed'));
    let inflated;
    try {
      inflated = await through(new DecompressionStream('deflate-raw'), bytes, LONGEST_JSON);
    } catch (error) {
      if (error instanceof SheetError) throw error;
      throw new SheetError(page.text('sheetMalformed'));
    }
    let text;
    try {
      text = new TextDecoder('utf-8', { fatal: true }).decode(inflated);
    } catch {
      throw new SheetError(page.text('sheetMalformed'));
    }
    return readJson(text, programNames);
  }

  // The text after #sheet= in the address's fragment, or null.
  function fromFragment(hash) {
    const fragment = hash.replace(/^#/, '');
    return fragment.startsWith(FRAGMENT) ? fragment.slice(FRAGMENT.length) : null;
  }

  // The key under which a sheet's answers are kept: a hash of its JSON, so
  // that the same sheet from its link or its file keeps the same answers.
  // FNV-1a, 64 bits: crypto.subtle is missing where the page is served
  // over plain http in a classroom.
  function keyOf(sheet) {
    let hash = 0xcbf29ce484222325n;
    for (const byte of new TextEncoder().encode(json(sheet))) {
      hash = BigInt.asUintN(64, (hash ^ BigInt(byte)) * 0x100000001b3n);
    }
    return `worksheet:${hash.toString(16).padStart(16, '0')}`;
  }

  page.sheetFormat = {
    FORMAT,
    LONGEST_LINK,
    MOST_QUESTIONS,
    LONGEST_INPUT,
    LONGEST_TEXT,
    LONGEST_JSON,
    FRAGMENT,
    SheetError,
    json,
    readJson,
    encode,
    decode,
    fromFragment,
    keyOf,
  };
}
