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
// The line is drawn by line_drawing.js, in proportion to what changed.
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
      this.line = []; // the line being typed, one entry a character
      this.cursor = 0; // where in the line the next character goes
      this.lineBytes = 0; // the line's size in UTF-8
      this.lines = []; // lines complete but not read yet (typed ahead)
      this.queuedBytes = 0; // their size, an end of the input counted as one
      this.handedOver = []; // every line completed in this run, with how it ended
      this.history = new page.LineHistory(); // the lines ended by Enter, for Up and Down
      this.dropped = 0; // characters dropped because the line or the queue was full
      this.droppedFrom = null; // what was full when one was dropped last: 'line' or 'queue'
      this.reader = null; // the program's read that waits, if any
      this.decoder = new TextDecoder();
      this.encoder = new TextEncoder();
      this.open = true; // whether typing reaches a program
      this.onwait = null; // called when the program waits for a line
      this.ondrop = null; // called with the count and what was full when characters were dropped
      this.drawing = new page.LineDrawing(show, columns, rows);
    }

    // The program's output: UTF-8 bytes. Typed text that follows it comes
    // after it on the screen, as on a terminal.
    write(bytes) {
      this.drawing.written(this.decoder.decode(bytes, { stream: true }).replace(/\n/g, '\r\n'));
    }

    // The terminal has a new size, and its cursor, once the terminal has
    // laid out its lines again, is at that row and column: the line drawn
    // again (line_drawing.js).
    resize(columns, rows, cursorRow, cursorColumn) {
      if (!this.open) return;
      this.drawing.resize(columns, rows, cursorRow, cursorColumn);
      this.redraw();
    }

    redraw() {
      this.drawing.redraw(this.line, this.cursor);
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
      this.drawing.lineBreak();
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
      this.drawing.newLine();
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
      this.drawing.draw(this.decoder.decode());
    }
  }
  LineDiscipline.QUEUE_BYTES = INPUT_QUEUE_BYTES;
  LineDiscipline.LINE_BYTES = LINE_BYTES;
  page.LineDiscipline = LineDiscipline;
}
