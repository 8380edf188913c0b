// SPDX-License-Identifier: MIT
// The screen map of a run: which write of the program each character of
// the screen shows, which typed byte each read took, and which part of
// each typed line a read took. It grows with each piece shown and each
// read, by what that piece or read adds, and keeps only the last lines
// (what the terminal can still show, and the typed lines that #typed
// lists), so that a long run costs the same for every line. The tap, the
// list of typed lines and the marks under the terminal all read it.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // More logical lines than the terminal keeps (its scrollback and rows).
  const LINES_KEPT = 4096;
  // The typed lines that #typed lists: the last ones.
  const TYPED_KEPT = 50;

  // The bytes of a character in UTF-8.
  const utf8Size = (ch) => {
    const code = ch.codePointAt(0);
    if (code < 0x80) return 1;
    if (code < 0x800) return 2;
    return code < 0x10000 ? 3 : 4;
  };

  page.ScreenMap = class ScreenMap {
    constructor() {
      // The last logical lines of the screen; each character as { ch, kind,
      // at }: the kind of piece, and its place (an output character, an
      // input byte).
      this.lines = [[]];
      this.linesDropped = 0;
      // The last typed lines: { text, start, size, parts }.
      this.typedLines = [];
      this.typedDropped = 0;
      // The part of the input that each read took, in order: { from, to,
      // kind ("even", "odd", "failed"), number, failed, statement }.
      this.parts = [];
    }

    get lineCount() {
      return this.linesDropped + this.lines.length;
    }

    // The characters of a logical line, counted from the run's first, or
    // null where it is no longer kept.
    lineAt(logical) {
      return this.lines[logical - this.linesDropped] ?? null;
    }

    // A piece the terminal showed (run_trace.js's shown and typed).
    add(piece) {
      let at = piece.start;
      let line = this.lines.at(-1);
      for (const ch of piece.text) {
        if (ch === '\n') {
          line = [];
          this.lines.push(line);
        } else if (ch !== '\r') {
          line.push({ ch, kind: piece.kind, at });
        }
        at += piece.kind === 'input' ? utf8Size(ch) : 1;
      }
      if (this.lines.length > 2 * LINES_KEPT) {
        const dropped = this.lines.length - LINES_KEPT;
        this.lines.splice(0, dropped);
        this.linesDropped += dropped;
      }
      if (piece.kind !== 'input') return;
      this.typedLines.push({ text: piece.text, start: piece.start, size: at - piece.start, parts: [] });
      if (this.typedLines.length > TYPED_KEPT) {
        this.typedLines.shift();
        ++this.typedDropped;
      }
    }

    // A read of the record, with what it took (trace_words.js's
    // takenParts). Its part begins past the white space it skipped; a read
    // that took nothing belongs where it stopped.
    addRead(read, { skipped, number }) {
      if (read.outcome === 'failed before') return;
      const from = read.from + new TextEncoder().encode(skipped).length;
      const failed = read.outcome === 'failed';
      const part = {
        from,
        to: Math.max(read.to, from + (failed ? 1 : 0)),
        number,
        failed,
        statement: read.statement,
        kind: failed ? 'failed' : this.parts.length % 2 === 0 ? 'even' : 'odd',
      };
      this.parts.push(part);
      const line = this.typedLines.findLast((l) => from >= l.start);
      if (line && from < line.start + line.size) line.parts.push(part);
    }

    // The part of a read that took input byte at, if any.
    partAt(at) {
      let low = 0;
      let high = this.parts.length;
      while (low < high) {
        const middle = (low + high) >> 1;
        if (this.parts[middle].to <= at) low = middle + 1;
        else high = middle;
      }
      const part = this.parts[low];
      return part && at >= part.from ? part : null;
    }

    // The logical lines of the terminal's buffer that touch the buffer's
    // rows first to last, each with its first row and the map's line that
    // it shows. A line whose text is not what the pieces make (text typed
    // ahead of a read) is left out: there the screen alone is known. Once
    // the terminal drops lines from its top, the buffer's last line is the
    // map's last.
    shownLines(terminal, first, last) {
      const buffer = terminal.buffer.active;
      const starts = [];
      for (let i = 0; i < buffer.length; ++i) if (i === 0 || !buffer.getLine(i).isWrapped) starts.push(i);
      const full = buffer.length >= terminal.rows + (terminal.options.scrollback ?? 1000);
      const shift = full ? this.lineCount - starts.length : 0;
      const shown = [];
      for (let k = 0; k < starts.length; ++k) {
        const row = starts[k];
        const end = starts[k + 1] ?? buffer.length;
        if (end <= first || row > last) continue;
        const cells = this.lineAt(k + shift);
        if (!cells) continue;
        let text = '';
        for (let i = row; i < end; ++i) text += buffer.getLine(i).translateToString(true);
        if (
          cells
            .map((c) => c.ch)
            .join('')
            .replace(/ +$/, '') !== text.replace(/ +$/, '')
        )
          continue;
        shown.push({ row, cells });
      }
      return shown;
    }

    // The item of the record at a cell of the terminal ({ row, column } of
    // the buffer): the error stop, the read that took the byte, the number
    // written, or a number inside a text of the program with that text's
    // write; null where the map does not know the cell.
    itemAt(terminal, { row, column }, record) {
      const [line] = this.shownLines(terminal, row, row);
      if (!line) return null;
      const offset = (row - line.row) * terminal.cols + column;
      const shown = line.cells[offset];
      if (!shown) return null;
      if (shown.kind === 'error') return record.errorStop();
      if (shown.kind === 'input') return record.readAt(shown.at);
      const written = record.writeAt(shown.at);
      if (!written || written.kind === 'integer' || written.kind === 'real') return written;
      // A number inside a text of the program: the run of digits around it.
      const characters = line.cells.map((c) => c.ch);
      if (!/[0-9]/.test(characters[offset])) return null;
      let from = offset;
      let to = offset + 1;
      while (from > 0 && /[0-9.]/.test(characters[from - 1])) --from;
      if (from > 0 && characters[from - 1] === '-') --from;
      while (to < characters.length && /[0-9.]/.test(characters[to])) ++to;
      return {
        ...written,
        number: characters.slice(from, to).join(''),
        numberFrom: line.cells[from].at,
        numberTo: line.cells[to - 1].at + 1,
      };
    }
  };
}
