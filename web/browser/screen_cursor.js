// SPDX-License-Identifier: MIT
// Where the terminal's cursor is, followed through everything that the
// line discipline shows on it, and the cursor sequences that move it to a
// cell: what the line discipline needs to draw only what changed.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const isC1 = (code) => code >= 0x80 && code <= 0x9f;

  // Where the terminal's cursor is, from what is shown on it: its place
  // counted in cells from the screen's top left (row × columns + column),
  // and whether a wrap is pending (the last cell of a row written: the
  // cursor stays on it, and the next character goes to the next row).
  // Every character is taken as one cell wide.
  class ScreenCursor {
    // onscroll is called when the screen moves up a row, for whoever keeps
    // places on it.
    constructor(columns, rows, onscroll) {
      this.columns = columns;
      this.rows = rows;
      this.onscroll = onscroll;
      this.place = 0;
      this.pending = false;
    }

    get row() {
      return Math.floor(this.place / this.columns) - (this.pending ? 1 : 0);
    }

    // The screen moves up a row.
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
        if (code >= 0xdc00 && code <= 0xdfff) continue; // the second half of a character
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

  page.ScreenCursor = ScreenCursor;
}
