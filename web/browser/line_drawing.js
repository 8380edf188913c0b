// SPDX-License-Identifier: MIT
// The line being typed, drawn on the terminal for the line discipline
// (line_discipline.js) in proportion to what changed: after each piece of
// input, the characters from the first one that differs from what is on
// the screen, and the cursor put in place with cursor sequences. For that
// it follows where the terminal's cursor is, through everything shown: the
// program's output and the line's echo (screen_cursor.js).
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  class LineDrawing {
    // show shows text on the terminal, which has that many columns and rows.
    constructor(show, columns, rows) {
      this.show = show;
      // What the screen shows of the line: its characters from the cell
      // lineStart on, and the character of the line the cursor was put at.
      this.screen = new page.ScreenCursor(columns, rows, () => {
        this.lineStart -= this.screen.columns;
      });
      this.drawn = [];
      this.drawnCursor = 0;
      this.lineStart = 0;
      this.echo = ''; // what the piece of input being typed shows
      this.wipeBelow = false; // whether the screen below the line is to be wiped
    }

    // The terminal has a new size, and its cursor, once the terminal has laid
    // out its lines again, is at that row and column. xterm.js lays out again
    // the lines above the cursor's but cuts the cursor's own at the new width,
    // its rows staying rows: the line is to be drawn again whole from where it
    // starts, and the rest of the screen below it wiped.
    resize(columns, rows, cursorRow, cursorColumn) {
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
    }

    // Shows text, following the cursor.
    draw(text) {
      if (text === '') return;
      this.screen.follow(text);
      this.show(text);
    }

    // The program's output, shown: the line typed after it starts after it.
    written(text) {
      this.draw(text);
      this.lineStart = this.screen.place - this.drawnCursor;
    }

    // Enter: the line break, shown with the next echo.
    lineBreak() {
      this.echo += '\r\n';
      this.screen.follow('\r\n');
    }

    // A line handed over: the next one starts where the cursor is.
    newLine() {
      this.drawn = [];
      this.drawnCursor = 0;
      this.lineStart = this.screen.place;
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

    // Draws what changed in the line (its characters) since it was last
    // drawn, and puts the cursor at its place (the character where the next
    // one goes). Characters erased at the end of the line, with the cursor
    // at the end before and after, are wiped with "\b \b" as a terminal
    // wipes them.
    redraw(line, cursor) {
      const { drawn } = this;
      let same = 0;
      const shorter = Math.min(line.length, drawn.length);
      while (same < shorter && line[same] === drawn[same]) ++same;
      if (same < line.length || same < drawn.length) {
        if (same === line.length && cursor === line.length && this.drawnCursor === drawn.length) {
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
      this.placeCursor(line, cursor);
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
    placeCursor(line, cursor) {
      const target = Math.max(cursor, this.firstShown());
      const place = this.placeOf(target);
      const { screen } = this;
      if (place !== screen.place && place % screen.columns === 0 && target > 0 && target === line.length) {
        this.echo += screen.moveTo(place - 1);
        this.put(line[target - 1]);
      } else {
        this.echo += screen.moveTo(place);
      }
      this.drawnCursor = target;
    }
  }

  page.LineDrawing = LineDrawing;
}
