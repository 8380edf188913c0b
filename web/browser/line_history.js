// SPDX-License-Identifier: MIT
// The earlier lines of a run, for Up and Down in the line being typed: the
// lines ended by Enter, the last hundred of them, and the line that was
// being typed when Up left it, which Down past the last line brings back.
// A line here is an array of characters, as the line editor keeps it.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // Lines kept for Up and Down.
  const HISTORY_LINES = 100;

  class LineHistory {
    constructor() {
      this.lines = [];
      this.at = 0; // the line shown, or lines.length for the one being typed
      this.draft = []; // the line being typed when Up was first pressed
    }

    // The line before the one shown, if fits(line) allows it; null at the
    // first line, or when it does not fit. typing is the line shown now,
    // kept when Up leaves the line being typed.
    earlier(typing, fits) {
      if (this.at === 0) return null;
      if (this.at === this.lines.length) this.draft = typing.slice();
      return this.moveTo(this.at - 1, this.lines[this.at - 1], fits);
    }

    // The line after the one shown, the line being typed after the last
    // one; null there, or when it does not fit.
    later(fits) {
      if (this.at === this.lines.length) return null;
      const next = this.at + 1;
      return this.moveTo(next, next === this.lines.length ? this.draft : this.lines[next], fits);
    }

    moveTo(at, line, fits) {
      if (!fits(line)) return null;
      this.at = at;
      return line.slice();
    }

    // A line ended by Enter joins the history (an empty one does not).
    add(line) {
      if (line.length > 0) {
        this.lines.push(line.slice());
        if (this.lines.length > HISTORY_LINES) this.lines.shift();
      }
      this.restart();
    }

    // A new line is being typed: Up starts from the last line again.
    restart() {
      this.at = this.lines.length;
    }
  }

  page.LineHistory = LineHistory;
}
