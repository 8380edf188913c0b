// SPDX-License-Identifier: MIT
// The part of a terminal that a program's system otherwise provides: a
// terminal in line mode. Typed characters are echoed and collected into a
// line, Backspace erases a character, Ctrl-W a word and Ctrl-U the line,
// Enter hands the line with its line end to the program, Ctrl-D (or
// Ctrl-Z, as on DOS) ends the input; a line feed that the program writes
// is shown as CR LF. Each erased character is wiped from the screen with
// "\b \b", as a native terminal does it.
export class LineDiscipline {
  constructor(show) {
    this.show = show;           // shows text on the terminal
    this.line = [];             // the line being typed, one entry a character
    this.lines = [];            // lines complete but not read yet (typed ahead)
    this.reader = null;         // the program's read that waits, if any
    this.decoder = new TextDecoder();
    this.encoder = new TextEncoder();
    this.open = true;           // whether typing reaches a program
  }

  // The program's output: UTF-8 bytes.
  write(bytes) {
    this.show(this.decoder.decode(bytes, { stream: true }).replace(/\n/g, '\r\n'));
  }

  // What a keyboard gives, in turn: printable characters, and the control
  // characters Enter (CR), Backspace (DEL or BS), Ctrl-W, Ctrl-U, Ctrl-D
  // and Ctrl-Z; other control characters are ignored.
  type(data) {
    if (!this.open) return;
    for (const ch of data) {
      if (ch === '\r' || ch === '\n') {
        this.show('\r\n');
        this.complete(this.line.join('') + '\n');
      } else if (ch === '\x7f' || ch === '\b') {
        this.erase(Math.min(1, this.line.length));
      } else if (ch === '\x15') {
        this.erase(this.line.length);
      } else if (ch === '\x17') {
        this.erase(this.wordLength());
      } else if (ch === '\x04' || ch === '\x1a') {
        // The line so far without a line end; on an empty line, the end.
        this.complete(this.line.join(''));
      } else if (ch >= ' ') {
        this.line.push(ch);
        this.show(ch);
      }
    }
  }

  erase(count) {
    this.line.length -= count;
    this.show('\b \b'.repeat(count));
  }

  // What Ctrl-W erases: whatever follows the last word, and that word (its
  // letters, digits and underscores).
  wordLength() {
    const inWord = (ch) => /^[A-Za-z0-9_]$/.test(ch);
    let end = this.line.length;
    while (end > 0 && !inWord(this.line[end - 1])) --end;
    while (end > 0 && inWord(this.line[end - 1])) --end;
    return this.line.length - end;
  }

  complete(text) {
    this.line = [];
    this.lines.push(this.encoder.encode(text));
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
      resolve(line.subarray(0, size));
    } else {
      this.lines.shift();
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
