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
// kept up to the size of a terminal driver's input queue, a line up to a
// native terminal's line; the rest is dropped and counted.
//
// The line is drawn in proportion to what changed: after each piece of
// input, the characters from the first one that differs from what is on
// the screen, and the cursor put in place with cursor sequences. For that
// the discipline follows where the terminal's cursor is, through
// everything it shows: the program's output and its own echo.
'use strict';
{
const page = (globalThis.consolePage ??= {});

// What the terminal keeps before the program reads it, the line being
// typed included: the size of Linux's terminal input queue.
const INPUT_QUEUE_BYTES = 4096;
// The longest line, its line end not counted: a native terminal's line in
// canonical mode.
const LINE_BYTES = INPUT_QUEUE_BYTES - 1;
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

const bytesOf = (characters) => characters.reduce((sum, ch) => sum + utf8Length(ch.codePointAt(0)), 0);

// Where the terminal's cursor is, from what is shown on it: its place
// counted in cells from the screen's top left (row × columns + column),
// and whether a wrap is pending (the last cell of a row written: the
// cursor stays on it, and the next character goes to the next row).
// Every character is taken as one cell wide.
class ScreenCursor {
  constructor(columns, rows) {
    this.columns = columns;
    this.rows = rows;
    this.place = 0;
    this.pending = false;
  }

  get row() {
    return Math.floor(this.place / this.columns) - (this.pending ? 1 : 0);
  }

  // The screen moves up a row; the caller moves whatever it keeps.
  scroll() {
    this.place -= this.columns;
    this.onscroll();
  }

  // Follows text shown: printable characters, CR, LF, BS (with reverse
  // wraparound, which the page sets) and tabs; other controls and escape
  // sequences take no cell. Only the programs' output and the echo come
  // here, and neither has sequences.
  follow(text) {
    const { columns } = this;
    for (let i = 0; i < text.length; ++i) {
      const code = text.charCodeAt(i);
      if (code >= 0xdc00 && code <= 0xdfff) continue;  // the second half of a character
      if (code === 0x0d) {
        this.place = this.row * columns;
        this.pending = false;
      } else if (code === 0x0a) {
        const column = this.pending ? columns - 1 : this.place % columns;
        if (this.row === this.rows - 1) this.scroll();
        this.place = (this.row + 1) * columns + column;
        this.pending = false;
      } else if (code === 0x08) {
        if (this.pending || this.place % columns > 0 || this.row > 0) this.place -= 1;
        this.pending = false;
      } else if (code === 0x09) {
        const column = this.pending ? columns - 1 : this.place % columns;
        this.place += Math.min(columns - 1, (Math.floor(column / 8) + 1) * 8) - column;
        this.pending = false;
      } else if (code >= 0x20 && code !== 0x7f && !isC1(code)) {
        if (this.pending && this.row === this.rows - 1) this.scroll();
        this.place += 1;
        this.pending = this.place % columns === 0;
      }
    }
  }

  // The sequence that moves the cursor to a cell on the screen; none when
  // the next character goes there already.
  moveTo(place) {
    if (place === this.place) return '';
    const { columns } = this;
    const row = Math.floor(place / columns);
    const column = place % columns;
    let moves = '';
    if (row < this.row) moves += `\x1b[${this.row - row}A`;
    if (row > this.row) moves += `\x1b[${row - this.row}B`;
    const here = this.pending ? columns : this.place % columns;
    if (row === this.row && column === here - 1) moves += '\b';
    else if (moves !== '' || column !== here) moves += column === 0 ? '\r' : `\x1b[${column + 1}G`;
    this.place = place;
    this.pending = false;
    return moves;
  }
}

class LineDiscipline {
  // show shows text on the terminal, which has that many columns and rows.
  constructor(show, { columns = 80, rows = 24 } = {}) {
    this.show = show;
    this.line = [];             // the line being typed, one entry a character
    this.cursor = 0;            // where in the line the next character goes
    this.lineBytes = 0;         // the line's size in UTF-8
    this.lines = [];            // lines complete but not read yet (typed ahead)
    this.queuedBytes = 0;       // their size, an end of the input counted as one
    this.handedOver = [];       // every line completed in this run, with how it ended
    this.history = [];          // the lines ended by Enter, for Up and Down
    this.historyAt = 0;         // the line of the history shown, or history.length
    this.draft = [];            // the line being typed when Up was first pressed
    this.dropped = 0;           // characters dropped because the line or the queue was full
    this.droppedFrom = null;    // what was full when one was dropped last: 'line' or 'queue'
    this.reader = null;         // the program's read that waits, if any
    this.decoder = new TextDecoder();
    this.encoder = new TextEncoder();
    this.open = true;           // whether typing reaches a program
    this.onwait = null;         // called when the program waits for a line
    this.ondrop = null;         // called with the count and what was full when characters were dropped
    // What the screen shows of the line: its characters from the cell
    // lineStart on, and the character of the line the cursor was put at.
    this.screen = new ScreenCursor(columns, rows);
    this.screen.onscroll = () => { this.lineStart -= this.screen.columns; };
    this.drawn = [];
    this.drawnCursor = 0;
    this.lineStart = 0;
    this.echo = '';             // what the piece of input being typed shows
    this.wipeBelow = false;     // whether the screen below the line is to be wiped
  }

  // The terminal has a new size, and its cursor, once the terminal has laid
  // out its lines again, is at that row and column. xterm.js lays out again
  // the lines above the cursor's but cuts the cursor's own at the new width,
  // its rows staying rows: the line is drawn again whole from where it
  // starts, and the rest of the screen below it wiped.
  resize(columns, rows, cursorRow, cursorColumn) {
    if (!this.open) return;
    const { screen } = this;
    const startColumn = ((this.lineStart % screen.columns) + screen.columns) % screen.columns;
    const rowsAbove = screen.row - Math.floor(this.lineStart / screen.columns);
    screen.columns = columns;
    screen.rows = rows;
    screen.pending = cursorColumn >= columns;
    screen.place = cursorRow * columns + Math.min(cursorColumn, columns);
    this.lineStart = (cursorRow - rowsAbove) * columns + Math.min(startColumn, columns - 1);
    this.drawn = [];
    this.wipeBelow = true;
    this.redraw();
  }

  // Shows text, following the cursor.
  draw(text) {
    if (text === '') return;
    this.screen.follow(text);
    this.show(text);
  }

  // The program's output: UTF-8 bytes. Typed text that follows it comes
  // after it on the screen, as on a terminal.
  write(bytes) {
    this.draw(this.decoder.decode(bytes, { stream: true }).replace(/\n/g, '\r\n'));
    this.lineStart = this.screen.place - this.drawnCursor;
  }

  // What a keyboard, a paste or a link gives, in turn: printable
  // characters, the control characters Enter (CR, or LF; CR LF together
  // as one), Backspace (DEL or BS), Ctrl-W, Ctrl-U, Ctrl-D and Ctrl-Z, and
  // the escape sequences of the editing keys; everything else is dropped.
  // A sequence never spans two calls: xterm.js gives each key whole, and a
  // lone Escape must not swallow the next key.
  type(data) {
    this.typeSome(data, 0, data.length);
  }

  // Types the characters of data from `from` on, about count of them: the
  // sequence that count ends in is taken whole. Returns where it stopped,
  // for the next slice of a long text.
  typeSome(data, from, count) {
    if (!this.open) return data.length;
    const droppedBefore = this.dropped;
    const stop = Math.min(data.length, from + count);
    let i = from;
    while (i < stop) {
      const code = data.codePointAt(i);
      if (code === ESC || isC1(code)) {
        const end = sequenceEnd(data, i);
        const key = EDITING_SEQUENCES.get(data.slice(i, end));
        if (key) this.edit(key);
        i = end;
        continue;
      }
      const crlf = code === 0x0a && i > 0 && data.charCodeAt(i - 1) === 0x0d;
      i += code > 0xffff ? 2 : 1;
      if (crlf) continue;
      if (code === 0x0d || code === 0x0a) {
        this.enter();
      } else if (code === 0x7f || code === 0x08) {
        this.eraseBefore(Math.min(1, this.cursor));
      } else if (code === 0x15) {
        this.cursor = this.line.length;
        this.eraseBefore(this.line.length);
      } else if (code === 0x17) {
        this.eraseBefore(this.wordLength());
      } else if (code === 0x04 || code === 0x1a) {
        // The line so far without a line end; on an empty line, the end.
        this.redraw();
        this.complete(this.line.join(''), '\x04');
      } else if (code >= 0x20) {
        this.insert(String.fromCodePoint(code));
      }
    }
    this.redraw();
    if (this.dropped !== droppedBefore && this.ondrop) this.ondrop(this.dropped, this.droppedFrom);
    return i;
  }

  // The program has no more input: what Ctrl-D does on an empty line, after
  // the line typed so far, if any, has been handed over as Ctrl-D hands it.
  endInput() {
    if (this.line.length > 0) this.type('\x04');
    this.type('\x04');
  }

  drop(full) {
    ++this.dropped;
    this.droppedFrom = full;
  }

  // One character typed at the cursor, when the line and the queue have
  // room for it and for the line end after it.
  insert(ch) {
    const size = utf8Length(ch.codePointAt(0));
    if (this.lineBytes + size > LINE_BYTES) return this.drop('line');
    if (this.queuedBytes + this.lineBytes + size + 1 > INPUT_QUEUE_BYTES) return this.drop('queue');
    this.line.splice(this.cursor++, 0, ch);
    this.lineBytes += size;
    return undefined;
  }

  // Enter: the line drawn whole, the cursor after it, a line break, and
  // the line handed over; not when the queue has no room for its end.
  enter() {
    if (this.queuedBytes + this.lineBytes + 1 > INPUT_QUEUE_BYTES) return this.drop('queue');
    this.cursor = this.line.length;
    this.redraw();
    this.echo += '\r\n';
    this.screen.follow('\r\n');
    this.remember();
    this.complete(this.line.join(''), '\n');
    return undefined;
  }

  // Erases count characters before the cursor.
  eraseBefore(count) {
    if (count === 0) return;
    const erased = this.line.splice(this.cursor - count, count);
    this.cursor -= count;
    this.lineBytes -= bytesOf(erased);
  }

  edit(key) {
    if (key === 'left') this.cursor = Math.max(0, this.cursor - 1);
    else if (key === 'right') this.cursor = Math.min(this.line.length, this.cursor + 1);
    else if (key === 'home') this.cursor = 0;
    else if (key === 'end') this.cursor = this.line.length;
    else if (key === 'delete') {
      if (this.cursor === this.line.length) return;
      const [erased] = this.line.splice(this.cursor, 1);
      this.lineBytes -= utf8Length(erased.codePointAt(0));
    } else if (key === 'up') {
      if (this.historyAt === 0) return;
      if (this.historyAt === this.history.length) this.draft = this.line.slice();
      this.replaceLine(this.historyAt - 1, this.history[this.historyAt - 1]);
    } else {
      if (this.historyAt === this.history.length) return;
      const next = this.historyAt + 1;
      this.replaceLine(next, next === this.history.length ? this.draft : this.history[next]);
    }
  }

  // Another line in place of the one being typed, the cursor at its end;
  // not when the queue has no room for it.
  replaceLine(historyAt, characters) {
    const size = bytesOf(characters);
    if (this.queuedBytes + size + 1 > INPUT_QUEUE_BYTES) return;
    this.historyAt = historyAt;
    this.line = characters.slice();
    this.cursor = this.line.length;
    this.lineBytes = size;
  }

  // The cell where a character of the line is.
  placeOf(index) {
    return this.lineStart + index;
  }

  // The first character of the line still on the screen: the rows above
  // its top cannot be reached any more.
  firstShown() {
    return Math.max(0, -this.lineStart);
  }

  // Draws what changed in the line since it was last drawn, and puts the
  // cursor at its place. Characters erased at the end of the line, with the
  // cursor at the end before and after, are wiped with "\b \b" as a
  // terminal wipes them.
  redraw() {
    const { line, drawn } = this;
    let same = 0;
    const shorter = Math.min(line.length, drawn.length);
    while (same < shorter && line[same] === drawn[same]) ++same;
    if (same < line.length || same < drawn.length) {
      if (same === line.length && this.cursor === line.length && this.drawnCursor === drawn.length) {
        this.put('\b \b'.repeat(drawn.length - same));
      } else {
        const from = Math.max(same, this.firstShown());
        this.echo += this.screen.moveTo(this.placeOf(from));
        this.put(line.slice(from).join('') + ' '.repeat(Math.max(0, drawn.length - Math.max(from, line.length))));
      }
      this.drawn = line.slice();
    }
    if (this.wipeBelow) {
      // Erases from the end of the line to the end of the screen.
      this.echo += this.screen.moveTo(this.placeOf(Math.max(line.length, this.firstShown()))) + '\x1b[J';
      this.wipeBelow = false;
    }
    this.placeCursor();
    if (this.echo) {
      const echo = this.echo;
      this.echo = '';
      this.show(echo);
    }
  }

  // Adds shown text to the echo, following the cursor.
  put(text) {
    this.screen.follow(text);
    this.echo += text;
  }

  // The cursor where the next character of the line goes. At the end of a
  // line that fills its last row that place is on the next row, where the
  // terminal's pending wrap puts it: the last character is written again
  // to get there.
  placeCursor() {
    const target = Math.max(this.cursor, this.firstShown());
    const place = this.placeOf(target);
    const { screen } = this;
    if (place !== screen.place && place % screen.columns === 0 && target > 0 && target === this.line.length) {
      this.echo += screen.moveTo(place - 1);
      this.put(this.line[target - 1]);
    } else {
      this.echo += screen.moveTo(place);
    }
    this.drawnCursor = target;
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
  // Ctrl-D); an empty line without one is the end of the input. The next
  // line starts where the cursor is.
  complete(text, ending) {
    this.line = [];
    this.cursor = 0;
    this.lineBytes = 0;
    this.drawn = [];
    this.drawnCursor = 0;
    this.lineStart = this.screen.place;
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
    this.draw(this.decoder.decode());
  }
}
LineDiscipline.QUEUE_BYTES = INPUT_QUEUE_BYTES;
LineDiscipline.LINE_BYTES = LINE_BYTES;
page.LineDiscipline = LineDiscipline;
}
