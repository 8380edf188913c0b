// SPDX-License-Identifier: MIT
// The part of a terminal that a program's system otherwise provides: a
// terminal in line mode, its keys read by key_decoder.js. Typed characters
// are echoed and collected into a line, Backspace erases a character,
// Ctrl-W a word and Ctrl-U the line, Enter hands the line with its line
// end to the program, Ctrl-D (or Ctrl-Z, as on DOS) ends the input; a line
// feed that the program writes is shown as CR LF. Each character erased at
// the end of the line is wiped from the screen with "\b \b", as a native
// terminal does it.
//
// Beyond a native terminal's line mode: Left and Right move within the
// line, Home and End to its ends, Delete removes the character at the
// cursor, Up and Down recall the earlier lines of the run
// (line_history.js). What is typed ahead of the program's reads is kept
// up to the size of a terminal driver's input queue, a line up to a
// native terminal's line; the rest is dropped and counted.
//
// The line is drawn in proportion to what changed: after each piece of
// input, the characters from the first one that differs from what is on
// the screen, and the cursor put in place with cursor sequences. For that
// the discipline follows where the terminal's cursor is, through
// everything it shows: the program's output and its own echo
// (screen_cursor.js).
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // What the terminal keeps before the program reads it, the line being
  // typed included: the size of Linux's terminal input queue.
  const INPUT_QUEUE_BYTES = 4096;
  // The longest line, its line end not counted: a native terminal's line in
  // canonical mode.
  const LINE_BYTES = INPUT_QUEUE_BYTES - 1;

  // The bytes of a character in UTF-8, as the program receives it.
  function utf8Length(code) {
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
  }

  const bytesOf = (characters) => characters.reduce((sum, ch) => sum + utf8Length(ch.codePointAt(0)), 0);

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
      this.history = new page.LineHistory();  // the lines ended by Enter, for Up and Down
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
      this.screen = new page.ScreenCursor(columns, rows, () => { this.lineStart -= this.screen.columns; });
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

    // What a keyboard, a paste or a link gives (key_decoder.js).
    type(data) {
      this.typeSome(data, 0, data.length);
    }

    // Types the characters of data from `from` on, about count of them: the
    // sequence that count ends in is taken whole. Returns where it stopped,
    // for the next slice of a long text.
    typeSome(data, from, count) {
      if (!this.open) return data.length;
      const { keyAt } = page.keyDecoder;
      const droppedBefore = this.dropped;
      const stop = Math.min(data.length, from + count);
      let i = from;
      while (i < stop) {
        const { key, text, end } = keyAt(data, i);
        i = end;
        if (key === 'character') this.insert(text);
        else if (key !== null) this.press(key);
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
      this.history.add(this.line);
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

    // A key that edits the line, moves in it, or ends it.
    press(key) {
      if (key === 'enter') this.enter();
      else if (key === 'erase') this.eraseBefore(Math.min(1, this.cursor));
      else if (key === 'erase-line') {
        this.cursor = this.line.length;
        this.eraseBefore(this.line.length);
      } else if (key === 'erase-word') this.eraseBefore(this.wordLength());
      else if (key === 'end-of-input') this.endLine();
      else if (key === 'left') this.cursor = Math.max(0, this.cursor - 1);
      else if (key === 'right') this.cursor = Math.min(this.line.length, this.cursor + 1);
      else if (key === 'home') this.cursor = 0;
      else if (key === 'end') this.cursor = this.line.length;
      else if (key === 'delete') this.eraseAfter();
      else this.recall(key);
    }

    // Ctrl-D: the line so far without a line end; on an empty line, the end.
    endLine() {
      this.redraw();
      this.complete(this.line.join(''), '\x04');
    }

    // Delete: the character at the cursor erased.
    eraseAfter() {
      if (this.cursor === this.line.length) return;
      const [erased] = this.line.splice(this.cursor, 1);
      this.lineBytes -= utf8Length(erased.codePointAt(0));
    }

    // Up or Down: an earlier or later line of the history in place of the
    // one being typed, the cursor at its end; not when the queue has no
    // room for it.
    recall(key) {
      const fits = (characters) => this.queuedBytes + bytesOf(characters) + 1 <= INPUT_QUEUE_BYTES;
      const recalled = key === 'up' ? this.history.earlier(this.line, fits) : this.history.later(fits);
      if (recalled === null) return;
      this.line = recalled;
      this.cursor = this.line.length;
      this.lineBytes = bytesOf(recalled);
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
      this.history.restart();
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
