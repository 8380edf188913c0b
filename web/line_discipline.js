// SPDX-License-Identifier: MIT
// The part of a terminal that a program's system otherwise provides: a
// terminal in line mode. Typed characters are echoed and collected into a
// line, Backspace erases a character, Ctrl-W a word and Ctrl-U the line,
// Enter hands the line with its line end to the program, Ctrl-D (or
// Ctrl-Z, as on DOS) ends the input; a line feed that the program writes
// is shown as CR LF. Each character erased at the end of the line is wiped
// from the screen with "\b \b", as a native terminal does it.
//
// Beyond a native terminal's line mode: Left and Right move within the
// line, Home and End to its ends, Delete removes the character at the
// cursor, Up and Down recall the earlier lines of the run. Every other
// escape sequence and every other control character, C0 or C1, is dropped,
// typed or pasted alike. What is typed ahead of the program's reads is
// kept up to the size of a terminal driver's input queue; the rest is
// dropped and counted.
'use strict';

// What the terminal keeps before the program reads it, the line being
// typed included: the size of Linux's terminal input queue.
const INPUT_QUEUE_BYTES = 4096;
// Lines kept for Up and Down.
const HISTORY_LINES = 100;

// The sequences that xterm.js sends for the editing keys, the cursor keys
// in either of their modes.
const EDITING_SEQUENCES = new Map([
  ['\x1b[D', 'left'], ['\x1bOD', 'left'],
  ['\x1b[C', 'right'], ['\x1bOC', 'right'],
  ['\x1b[A', 'up'], ['\x1bOA', 'up'],
  ['\x1b[B', 'down'], ['\x1bOB', 'down'],
  ['\x1b[H', 'home'], ['\x1bOH', 'home'], ['\x1b[1~', 'home'], ['\x1b[7~', 'home'],
  ['\x1b[F', 'end'], ['\x1bOF', 'end'], ['\x1b[4~', 'end'], ['\x1b[8~', 'end'],
  ['\x1b[3~', 'delete'],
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
  let kind = code;  // the C1 control, or the ESC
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
  if (kind === 0x9b) {  // CSI: parameters, intermediates, a final byte
    while (i < data.length && inRange(data.charCodeAt(i), 0x20, 0x3f)) ++i;
    if (i < data.length && inRange(data.charCodeAt(i), 0x40, 0x7e)) ++i;
    return i;
  }
  if (kind === 0x8e || kind === 0x8f) {  // SS2, SS3: one character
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

// The bytes of a character in UTF-8, as the program receives it.
function utf8Length(code) {
  return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

class LineDiscipline {
  constructor(show) {
    this.show = show;           // shows text on the terminal
    this.line = [];             // the line being typed, one entry a character
    this.cursor = 0;            // where in the line the next character goes
    this.lineBytes = 0;         // the line's size in UTF-8
    this.lines = [];            // lines complete but not read yet (typed ahead)
    this.queuedBytes = 0;       // their size, an end of the input counted as one
    this.handedOver = [];       // every line completed in this run, with how it ended
    this.history = [];          // the lines ended by Enter, for Up and Down
    this.historyAt = 0;         // the line of the history shown, or history.length
    this.draft = [];            // the line being typed when Up was first pressed
    this.dropped = 0;           // characters dropped because the queue was full
    this.reader = null;         // the program's read that waits, if any
    this.decoder = new TextDecoder();
    this.encoder = new TextEncoder();
    this.open = true;           // whether typing reaches a program
    this.onwait = null;         // called when the program waits for a line
    this.ondrop = null;         // called with the count when characters were dropped
  }

  // The program's output: UTF-8 bytes.
  write(bytes) {
    this.show(this.decoder.decode(bytes, { stream: true }).replace(/\n/g, '\r\n'));
  }

  // What a keyboard or a paste gives, in turn: printable characters, the
  // control characters Enter (CR, or LF), Backspace (DEL or BS), Ctrl-W,
  // Ctrl-U, Ctrl-D and Ctrl-Z, and the escape sequences of the editing
  // keys; everything else is dropped. A sequence never spans two calls:
  // xterm.js gives each key whole, and a lone Escape must not swallow the
  // next key.
  type(data) {
    if (!this.open) return;
    const droppedBefore = this.dropped;
    let echo = '';
    for (let i = 0; i < data.length;) {
      const code = data.codePointAt(i);
      if (code === ESC || isC1(code)) {
        const end = sequenceEnd(data, i);
        const key = EDITING_SEQUENCES.get(data.slice(i, end));
        if (key) echo += this.edit(key);
        i = end;
        continue;
      }
      i += code > 0xffff ? 2 : 1;
      if (code === 0x0d || code === 0x0a) {
        if (this.queuedBytes + this.lineBytes + 1 > INPUT_QUEUE_BYTES) {
          ++this.dropped;
          continue;
        }
        echo += '\r\n';
        this.remember();
        this.complete(this.line.join(''), '\n');
      } else if (code === 0x7f || code === 0x08) {
        echo += this.eraseBefore(Math.min(1, this.cursor));
      } else if (code === 0x15) {
        echo += this.toEnd() + this.eraseBefore(this.line.length);
      } else if (code === 0x17) {
        echo += this.eraseBefore(this.wordLength());
      } else if (code === 0x04 || code === 0x1a) {
        // The line so far without a line end; on an empty line, the end.
        this.complete(this.line.join(''), '\x04');
      } else if (code >= 0x20) {
        echo += this.insert(String.fromCodePoint(code));
      }
    }
    if (echo) this.show(echo);
    if (this.dropped !== droppedBefore && this.ondrop) this.ondrop(this.dropped);
  }

  // The program has no more input: what Ctrl-D does on an empty line, after
  // the line typed so far, if any, has been handed over as Ctrl-D hands it.
  endInput() {
    if (this.line.length > 0) this.type('\x04');
    this.type('\x04');
  }

  // One character typed at the cursor, when the queue has room for it and
  // for the line end after it.
  insert(ch) {
    const size = utf8Length(ch.codePointAt(0));
    if (this.queuedBytes + this.lineBytes + size + 1 > INPUT_QUEUE_BYTES) {
      ++this.dropped;
      return '';
    }
    this.line.splice(this.cursor++, 0, ch);
    this.lineBytes += size;
    const rest = this.line.slice(this.cursor).join('');
    return ch + rest + '\b'.repeat(rest.length);
  }

  // Erases count characters before the cursor; what follows the cursor
  // moves back over them.
  eraseBefore(count) {
    if (count === 0) return '';
    const erased = this.line.splice(this.cursor - count, count);
    this.cursor -= count;
    this.lineBytes -= this.bytesOf(erased);
    const rest = this.line.slice(this.cursor).join('');
    if (rest === '') return '\b \b'.repeat(count);
    return '\b'.repeat(count) + rest + ' '.repeat(count) + '\b'.repeat(rest.length + count);
  }

  bytesOf(characters) {
    return characters.reduce((sum, ch) => sum + utf8Length(ch.codePointAt(0)), 0);
  }

  toEnd() {
    const rest = this.line.slice(this.cursor).join('');
    this.cursor = this.line.length;
    return rest;
  }

  edit(key) {
    if (key === 'left') {
      if (this.cursor === 0) return '';
      --this.cursor;
      return '\b';
    }
    if (key === 'right') {
      if (this.cursor === this.line.length) return '';
      return this.line[this.cursor++];
    }
    if (key === 'home') {
      const back = '\b'.repeat(this.cursor);
      this.cursor = 0;
      return back;
    }
    if (key === 'end') return this.toEnd();
    if (key === 'delete') {
      if (this.cursor === this.line.length) return '';
      const [erased] = this.line.splice(this.cursor, 1);
      this.lineBytes -= utf8Length(erased.codePointAt(0));
      const rest = this.line.slice(this.cursor).join('');
      return `${rest} ${'\b'.repeat(rest.length + 1)}`;
    }
    if (key === 'up') {
      if (this.historyAt === 0) return '';
      if (this.historyAt === this.history.length) this.draft = this.line.slice();
      return this.replaceLine(this.historyAt - 1, this.history[this.historyAt - 1]);
    }
    if (this.historyAt === this.history.length) return '';
    const next = this.historyAt + 1;
    return this.replaceLine(next, next === this.history.length ? this.draft : this.history[next]);
  }

  // Shows another line in place of the one being typed, the cursor at its
  // end; not when the queue has no room for it.
  replaceLine(historyAt, characters) {
    const size = this.bytesOf(characters);
    if (this.queuedBytes + size + 1 > INPUT_QUEUE_BYTES) return '';
    const old = this.line.length;
    let echo = '\b'.repeat(this.cursor) + characters.join('');
    if (characters.length < old) {
      const gap = old - characters.length;
      echo += ' '.repeat(gap) + '\b'.repeat(gap);
    }
    this.historyAt = historyAt;
    this.line = characters.slice();
    this.cursor = this.line.length;
    this.lineBytes = size;
    return echo;
  }

  // A line ended by Enter joins the history, and Up starts from it again.
  remember() {
    if (this.line.length > 0) {
      this.history.push(this.line.slice());
      if (this.history.length > HISTORY_LINES) this.history.shift();
    }
    this.historyAt = this.history.length;
  }

  // What Ctrl-W erases before the cursor: whatever follows the last word,
  // and that word (its letters, digits and underscores).
  wordLength() {
    const inWord = (ch) => /^[A-Za-z0-9_]$/.test(ch);
    let end = this.cursor;
    while (end > 0 && !inWord(this.line[end - 1])) --end;
    while (end > 0 && inWord(this.line[end - 1])) --end;
    return this.cursor - end;
  }

  // Hands the line on, with its line end ("\n") or without one ("\x04",
  // Ctrl-D); an empty line without one is the end of the input.
  complete(text, ending) {
    this.line = [];
    this.cursor = 0;
    this.lineBytes = 0;
    this.historyAt = this.history.length;
    this.handedOver.push(text + ending);
    const bytes = this.encoder.encode(ending === '\n' ? text + ending : text);
    this.lines.push(bytes);
    this.queuedBytes += Math.max(1, bytes.length);
    this.deliver();
  }

  // At most size bytes of the next line (the rest stays for the next read);
  // an empty one at the end of the input.
  read(size) {
    return new Promise((resolve) => {
      this.reader = { size, resolve };
      this.deliver();
      if (this.reader !== null && this.onwait) this.onwait();
    });
  }

  deliver() {
    if (this.reader === null || this.lines.length === 0) return;
    const { size, resolve } = this.reader;
    this.reader = null;
    const line = this.lines[0];
    if (line.length > size) {
      this.lines[0] = line.subarray(size);
      this.queuedBytes -= size;
      resolve(line.subarray(0, size));
    } else {
      this.lines.shift();
      this.queuedBytes -= Math.max(1, line.length);
      resolve(line);
    }
  }

  // The program has ended: nothing typed reaches it any more.
  close() {
    this.open = false;
    this.reader = null;
    this.show(this.decoder.decode());
  }
}
