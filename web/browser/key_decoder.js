// SPDX-License-Identifier: MIT
// What a keyboard, a paste or a link gives, read as the keys of a
// terminal in line mode: printable characters, Enter (CR, or LF; CR LF
// together as one), Backspace (DEL or BS), Ctrl-W, Ctrl-U, Ctrl-D and
// Ctrl-Z (the end of the input, as on DOS), and the escape sequences of
// the editing keys. Every other escape sequence and every other control
// character, C0 or C1, is read whole and dropped.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // The sequences that xterm.js sends for the editing keys, the cursor keys
  // in either of their modes.
  const EDITING_SEQUENCES = new Map([
    ['\x1b[D', 'left'],
    ['\x1bOD', 'left'],
    ['\x1b[C', 'right'],
    ['\x1bOC', 'right'],
    ['\x1b[A', 'up'],
    ['\x1bOA', 'up'],
    ['\x1b[B', 'down'],
    ['\x1bOB', 'down'],
    ['\x1b[H', 'home'],
    ['\x1bOH', 'home'],
    ['\x1b[1~', 'home'],
    ['\x1b[7~', 'home'],
    ['\x1b[F', 'end'],
    ['\x1bOF', 'end'],
    ['\x1b[4~', 'end'],
    ['\x1b[8~', 'end'],
    ['\x1b[3~', 'delete'],
  ]);

  // The control characters that edit the line or end it.
  const CONTROL_KEYS = new Map([
    [0x0d, 'enter'],
    [0x0a, 'enter'],
    [0x7f, 'erase'],
    [0x08, 'erase'],
    [0x15, 'erase-line'],
    [0x17, 'erase-word'],
    [0x04, 'end-of-input'],
    [0x1a, 'end-of-input'],
  ]);

  const ESC = 0x1b;
  const isC1 = (code) => code >= 0x80 && code <= 0x9f;
  const inRange = (code, low, high) => code >= low && code <= high;

  // Where the escape sequence or C1 control that starts at data[start] ends
  // (ECMA-48): a control sequence runs to its final byte, a control string
  // (OSC, DCS, SOS, PM, APC) to its terminator, SS2 and SS3 take one more
  // character, any other ESC its intermediates and final byte. A sequence
  // that the text cuts off ends with the text; one broken by a character
  // that cannot belong to it ends before that character.
  function sequenceEnd(data, start) {
    let i = start;
    let code = data.charCodeAt(i++);
    let kind = code; // the C1 control, or the ESC
    if (code === ESC) {
      if (i >= data.length) return i;
      code = data.charCodeAt(i);
      // ESC and a character of 0x40 to 0x5f stand for the C1 control 0x80 to 0x9f.
      if (inRange(code, 0x40, 0x5f)) {
        kind = code + 0x40;
        ++i;
      } else {
        while (i < data.length && inRange(data.charCodeAt(i), 0x20, 0x2f)) ++i;
        if (i < data.length && inRange(data.charCodeAt(i), 0x30, 0x7f)) ++i;
        return i;
      }
    }
    if (kind === 0x9b) {
      // CSI: parameters, intermediates, a final byte
      while (i < data.length && inRange(data.charCodeAt(i), 0x20, 0x3f)) ++i;
      if (i < data.length && inRange(data.charCodeAt(i), 0x40, 0x7e)) ++i;
      return i;
    }
    if (kind === 0x8e || kind === 0x8f) {
      // SS2, SS3: one character
      if (i < data.length && inRange(data.charCodeAt(i), 0x20, 0x7e)) ++i;
      return i;
    }
    if (kind === 0x90 || kind === 0x98 || kind === 0x9d || kind === 0x9e || kind === 0x9f) {
      // A control string, up to BEL, ST, or ESC \ (the ESC alone ends it too).
      while (i < data.length) {
        code = data.charCodeAt(i);
        if (code === 0x07 || code === 0x9c) return i + 1;
        if (code === ESC) return data.charCodeAt(i + 1) === 0x5c ? i + 2 : i;
        ++i;
      }
      return i;
    }
    return i;
  }

  // The key that starts at data[at]: { key, end }, where key is
  // 'character' (with the character as text), a control key of
  // CONTROL_KEYS, an editing key of EDITING_SEQUENCES, or null for what is
  // dropped; end is where the next key starts. A sequence never spans two
  // texts: xterm.js gives each key whole, and a lone Escape must not
  // swallow the next key. An LF right after a CR of the same text is the
  // CR's Enter, and dropped.
  function keyAt(data, at) {
    const code = data.codePointAt(at);
    if (code === ESC || isC1(code)) {
      const end = sequenceEnd(data, at);
      return { key: EDITING_SEQUENCES.get(data.slice(at, end)) ?? null, end };
    }
    const end = at + (code > 0xffff ? 2 : 1);
    if (code === 0x0a && at > 0 && data.charCodeAt(at - 1) === 0x0d) return { key: null, end };
    if (code >= 0x20 && code !== 0x7f) return { key: 'character', text: String.fromCodePoint(code), end };
    return { key: CONTROL_KEYS.get(code) ?? null, end };
  }

  page.keyDecoder = { keyAt };
}
