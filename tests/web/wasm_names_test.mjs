// SPDX-License-Identifier: MIT
// The section of function names taken out of a module as the site carries
// it, and only where the code's offsets stay as they were.
// Usage: node --test tests/web/wasm_names_test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { withoutNames } from '../../web/node/wasm_names.mjs';

const HEADER = [0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00];
const section = (id, payload) => [id, payload.length, ...payload];
const custom = (name, payload) => section(0, [name.length, ...Buffer.from(name), ...payload]);
const TYPES = section(1, [1, 0x60, 0, 0]);
const CODE = section(10, [1, 2, 0, 0x0b]);
const NAMES = custom('name', [1, 3, 0, 1, 0x61]);
const OTHER = custom('external_debug_info', [4, ...Buffer.from('x.wa')]);
const module = (...parts) => Buffer.from([...HEADER, ...parts.flat()]);

test('the names after the code go, everything else stays byte for byte', () => {
  const cases = [
    ['names after the code', module(TYPES, CODE, NAMES, OTHER), module(TYPES, CODE, OTHER)],
    ['names last', module(TYPES, CODE, OTHER, NAMES), module(TYPES, CODE, OTHER)],
    ['no names', module(TYPES, CODE, OTHER), module(TYPES, CODE, OTHER)],
    // Before the code they would move its offsets, which the line table names.
    ['names before the code', module(TYPES, NAMES, CODE), module(TYPES, NAMES, CODE)],
    ['no code', module(TYPES, NAMES), module(TYPES, NAMES)],
    // A custom section whose name merely begins so.
    ['another custom section', module(CODE, custom('names', [1])), module(CODE, custom('names', [1]))],
  ];
  for (const [what, given, wanted] of cases) assert.deepEqual(withoutNames(given), wanted, what);
});

test('a section longer than one byte of size is read whole', () => {
  const long = custom('name', new Array(300).fill(7));
  // 300 + 5 bytes of payload: the size in two bytes of LEB128.
  const bytes = Buffer.from([...HEADER, ...CODE, 0, 0xb1, 0x02, ...long.slice(2)]);
  assert.deepEqual(withoutNames(bytes), module(CODE));
});

test('what is not a module is refused, not cut', () => {
  const cases = [
    ['empty', Buffer.alloc(0), /not a WebAssembly module/],
    ['a script', Buffer.from('(function () {})();'), /not a WebAssembly module/],
    ['a section past the end', module(TYPES, [10, 9, 1, 2]), /section 10 at byte 14 runs past the end/],
    ['a size that never ends', module(TYPES, [10, 0x80, 0x80]), /malformed number/],
  ];
  for (const [what, bytes, error] of cases) assert.throws(() => withoutNames(bytes), error, what);
});
