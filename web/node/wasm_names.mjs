// SPDX-License-Identifier: MIT
// A WebAssembly module without its section of function names, which only
// a debugger's call stack shows: about a fifth of each program's bytes,
// fetched before the first prompt. The page names a statement from a
// stack's code offsets alone (run_trace.js), so the names go only where
// they follow the code: the offsets of everything before them stay.
const MAGIC = [0x00, 0x61, 0x73, 0x6d];
const CUSTOM = 0;
const CODE = 10;

// An unsigned LEB128 number at offset: { value, next }.
function unsigned(bytes, offset) {
  let value = 0;
  for (let shift = 0, at = offset; shift < 35; shift += 7, ++at) {
    if (at >= bytes.length) break;
    value += (bytes[at] & 0x7f) * 2 ** shift;
    if (bytes[at] < 0x80) return { value, next: at + 1 };
  }
  throw new Error(`a malformed number at byte ${offset}`);
}

// Each section: its id, its custom name where it has one, and its bytes'
// span in the module.
function sections(bytes) {
  if (bytes.length < 8 || MAGIC.some((byte, i) => bytes[i] !== byte)) throw new Error('not a WebAssembly module');
  const found = [];
  for (let at = 8; at < bytes.length;) {
    const id = bytes[at];
    const size = unsigned(bytes, at + 1);
    const end = size.next + size.value;
    if (end > bytes.length) throw new Error(`section ${id} at byte ${at} runs past the end`);
    let name = null;
    if (id === CUSTOM) {
      const length = unsigned(bytes, size.next);
      name = new TextDecoder().decode(bytes.subarray(length.next, length.next + length.value));
    }
    found.push({ id, name, start: at, end });
    at = end;
  }
  return found;
}

// The module's bytes without a section "name" that follows the code.
export function withoutNames(bytes) {
  const all = sections(bytes);
  const code = all.findIndex((s) => s.id === CODE);
  const kept = all.filter((s, i) => !(code >= 0 && i > code && s.id === CUSTOM && s.name === 'name'));
  return Buffer.concat([bytes.subarray(0, 8), ...kept.map((s) => bytes.subarray(s.start, s.end))]);
}
