// SPDX-License-Identifier: MIT
// The record of a run as the console hands it over (console/run_record.h):
// each text and number written, each read, each floating-point flag and
// the error stop, each with the statement of the program that made it.
// The statement comes from the event's call stack: the code offsets of its
// WebAssembly frames, looked up in the program's line table, which the
// build took from the compiled program (tools/line_table/). The trace also
// keeps what the terminal showed, piece by piece, and every byte of input
// handed over, for the screen map (screen_map.js) and the reads' words.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // The operation of a statement that begins at the column (counted from
  // 1): "<< dd.inches" of "cout << dd.feet << "'-" << dd.inches;", up to
  // the next "<<" or ">>" outside brackets and quotes, or the end of the
  // statement; the whole statement where no column is known.
  function operationAt(text, column) {
    if (column < 1 || column > text.length) return text.trim();
    let depth = 0;
    let quote = null;
    for (let i = column - 1; i < text.length; ++i) {
      const ch = text[i];
      if (quote) {
        if (ch === '\\') ++i;
        else if (ch === quote) quote = null;
      } else if (ch === '"' || ch === "'") {
        quote = ch;
      } else if (ch === '(' || ch === '[' || ch === '{') {
        ++depth;
      } else if (ch === ')' || ch === ']' || ch === '}') {
        if (depth === 0) return text.slice(column - 1, i).trim();
        --depth;
      } else if (depth === 0 && i > column && (text.startsWith('<<', i) || text.startsWith('>>', i))) {
        return text.slice(column - 1, i).trim();
      } else if (depth === 0 && ch === ';') {
        return text.slice(column - 1, i).trim();
      }
    }
    return text.slice(column - 1).trim();
  }

  // The statement's operation as the learner reads it: "cout << dd.inches",
  // "cin >> d1.feet", or the statement itself.
  function shortStatement(statement) {
    if (!statement) return '';
    const { part, text } = statement;
    if (part.startsWith('<<')) return `cout ${part}`;
    if (part.startsWith('>>')) return `cin ${part}`;
    return part || text;
  }

  page.RunTrace = class RunTrace {
    constructor(lineTable, files) {
      this.lineTable = lineTable ?? { files: [], ranges: [] };
      this.files = files ?? [];
      this.events = [];
      this.pieces = [];
      this.outputShown = 0; // characters of output on the screen
      this.inputShown = 0; // bytes of input handed to the program
      // Every byte handed over, in one buffer grown by doubling, so that the
      // bytes a read took are found without a walk over the pieces.
      this.input = new Uint8Array(4096);
      this.waiting = null; // the statement of the read about to wait, if any
    }

    // The statement of the program's own sources nearest the top of the
    // stack: the first frame whose code lies in a statement of programs/.
    statementOf(stack) {
      const { files, ranges } = this.lineTable;
      const count = ranges.length / 4;
      for (const [, hex] of String(stack).matchAll(/wasm-function\[\d+\]:0x([0-9a-f]+)/g)) {
        const offset = parseInt(hex, 16);
        if (count === 0 || ranges[0] > offset) continue;
        let low = 0;
        let high = count - 1;
        while (low < high) {
          const middle = (low + high + 1) >> 1;
          if (ranges[4 * middle] <= offset) low = middle;
          else high = middle - 1;
        }
        const path = files[ranges[4 * low + 1]];
        if (path === undefined) continue;
        const line = ranges[4 * low + 2];
        const column = ranges[4 * low + 3];
        const source = this.files.find((f) => f.path === path);
        const text = source ? (source.text.split('\n')[line - 1] ?? '') : '';
        const statement = { path, name: path.slice(path.lastIndexOf('/') + 1), line, column, text: text.trim() };
        statement.part = operationAt(text, column);
        statement.short = shortStatement(statement);
        return statement;
      }
      return null;
    }

    // An event of the record; returns it with its statement, or null for
    // "read begins", which only tells the statement that may wait.
    record(event) {
      const { stack, ...rest } = event;
      const entry = { ...rest, statement: this.statementOf(stack), index: this.events.length };
      if (entry.event === 'read begins') {
        this.waiting = entry.statement;
        return null;
      }
      if (entry.event === 'read') this.waiting = null;
      this.events.push(entry);
      return entry;
    }

    // What the program wrote to the terminal (fd 1 or 2), as text: each of
    // its characters is one byte of output (code page 437). Returns the
    // piece, for the screen map.
    shown(fd, text) {
      const piece = { kind: fd === 1 ? 'output' : 'error', text, start: fd === 1 ? this.outputShown : 0 };
      this.pieces.push(piece);
      if (fd === 1) this.outputShown += text.length;
      return piece;
    }

    // A line (or part of one) handed to the program, as it was echoed.
    // Returns the piece, for the screen map.
    typed(bytes) {
      const piece = { kind: 'input', text: new TextDecoder().decode(bytes), bytes, start: this.inputShown };
      this.pieces.push(piece);
      if (this.inputShown + bytes.length > this.input.length) {
        const grown = new Uint8Array(Math.max(2 * this.input.length, this.inputShown + bytes.length));
        grown.set(this.input.subarray(0, this.inputShown));
        this.input = grown;
      }
      this.input.set(bytes, this.inputShown);
      this.inputShown += bytes.length;
      return piece;
    }

    // The bytes of input handed over, as text from byte from to byte to.
    inputText(from, to) {
      const begin = Math.max(0, from);
      return new TextDecoder().decode(this.input.subarray(begin, Math.max(begin, Math.min(to, this.inputShown))));
    }

    written() {
      return this.events.filter((e) => e.event === 'written');
    }
    numbers() {
      return this.written().filter((e) => e.kind === 'integer' || e.kind === 'real');
    }
    reads() {
      return this.events.filter((e) => e.event === 'read');
    }
    errorStop() {
      return this.events.find((e) => e.event === 'error stop') ?? null;
    }

    // The write that put output character at on the screen, and the read
    // that took input byte at.
    writeAt(at) {
      return this.written().find((e) => at >= e.at && at < e.at + e.size) ?? null;
    }
    readAt(at) {
      return this.reads().find((e) => at >= e.from && at < e.to) ?? null;
    }
  };
}
