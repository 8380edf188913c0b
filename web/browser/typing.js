// SPDX-License-Identifier: MIT
// What is typed into a run, handed to its line discipline: typed text of
// any length a slice at a time (Typing), and a shared run's input a piece
// at each wait (Replay).
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // Typed text of any length (a paste, a link's line) goes to the line
  // discipline a slice at a time, for a few milliseconds of each task, so
  // that the page draws and answers between them; keys typed meanwhile
  // come after it.
  const SLICE_CHARACTERS = 16384;
  const SLICE_MILLISECONDS = 8;
  class Typing {
    constructor() {
      this.pieces = []; // { discipline, text, at }
      this.channel = new MessageChannel();
      this.channel.port1.onmessage = () => this.pump();
      this.scheduled = false;
    }

    add(discipline, text) {
      if (this.pieces.length === 0 && text.length <= SLICE_CHARACTERS) {
        discipline.type(text);
        return;
      }
      this.pieces.push({ discipline, text, at: 0 });
      if (!this.scheduled) this.pump();
    }

    pump() {
      this.scheduled = false;
      const started = performance.now();
      while (this.pieces.length > 0 && performance.now() - started < SLICE_MILLISECONDS) {
        const piece = this.pieces[0];
        piece.at = piece.discipline.typeSome(piece.text, piece.at, SLICE_CHARACTERS);
        if (piece.at >= piece.text.length) this.pieces.shift();
      }
      if (this.pieces.length > 0) {
        this.scheduled = true;
        this.channel.port2.postMessage(null);
      }
    }

    // The run has ended: what was still to be typed into it is dropped;
    // how many characters.
    drop(discipline) {
      const left = this.pieces.filter((piece) => piece.discipline === discipline);
      this.pieces = this.pieces.filter((piece) => piece.discipline !== discipline);
      return left.reduce((sum, piece) => sum + piece.text.length - piece.at, 0);
    }
  }

  // The pieces of a shared run's input, each typed at one wait: a line
  // with its line feed (typed as Enter), or up to a Ctrl-D or Ctrl-Z; a
  // last line without a line feed gets one.
  class Replay {
    constructor(input) {
      this.input = input;
      this.at = 0;
    }

    get usedUp() {
      return this.at >= this.input.length;
    }

    next() {
      if (this.usedUp) return null;
      const ends = /[\n\x04\x1a]/g;
      ends.lastIndex = this.at;
      const end = ends.exec(this.input);
      const from = this.at;
      this.at = end ? end.index + 1 : this.input.length;
      return end ? this.input.slice(from, this.at) : `${this.input.slice(from)}\n`;
    }
  }

  page.Typing = Typing;
  page.Replay = Replay;
}
