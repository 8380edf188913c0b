// SPDX-License-Identifier: MIT
// A run of the chosen program on the terminal: the line discipline between
// them, the program's module started anew for each run, the status line,
// the controls End input and Run again, a shared run's lines replayed one
// at each wait (index.html?program=NAME&input=LINES), and the link that
// replays this run. One run at a time.
//
// What happens in a run is told on consolePage.events, for whatever part
// of the page follows it: "runstart" (detail: the program and the line
// discipline), "output" (the text shown), "wait" (the program waits for a
// line), "runend" (the exit status); and the program's side of it:
// "programwrite" (fd, bytes: what the program wrote), "programread"
// (bytes: the line or part of one that it read), "record" (an event of
// the console's record of the run, console/run_record.h).
//
// A question (question.js) set as Runs.question holds back what the run
// writes once the question's lines are used up, the program's side of it
// with it, and its end, until the learner has predicted the result.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  page.events = new EventTarget();
  const tell = (type, detail) => page.events.dispatchEvent(new CustomEvent(type, { detail }));

  // Everything shown on the terminal since the run began, and how often
  // the program waited, for the tests and the benchmarks.
  page.forTests = { shown: '', waits: 0 };

  // Typed text of any length (a paste, a link's line) goes to the line
  // discipline a slice at a time, for a few milliseconds of each task, so
  // that the page draws and answers between them; keys typed meanwhile
  // come after it.
  const SLICE_CHARACTERS = 16384;
  const SLICE_MILLISECONDS = 8;
  class Typing {
    constructor() {
      this.pieces = [];  // { discipline, text, at }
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

  const setState = (state, text) => {
    document.body.dataset.state = state;
    byId('status').textContent = text;
  };

  class Runs {
    constructor(terminal, program) {
      this.terminal = terminal;
      this.program = program;
      this.typing = new Typing();
      this.discipline = null;
      this.going = false;
      this.question = null;
    }

    // Keys typed.
    typed(data) {
      if (this.discipline) this.typing.add(this.discipline, data);
    }

    // Text pasted, or from the text-input path.
    pasted(text) {
      if (this.discipline) this.typing.add(this.discipline, text);
    }

    endInput(event) {
      // The second click of a double click on Run again lands here, where
      // the new run's button has taken its place: it is not meant for it.
      if (event?.detail > 1) return;
      this.discipline?.endInput();
    }

    // The terminal has a new size; called where everything written before
    // is laid out, so that the cursor is where the discipline's line is.
    resized(columns, rows) {
      const buffer = this.terminal.buffer.active;
      this.discipline?.resize(columns, rows, buffer.cursorY, buffer.cursorX);
    }

    // The link that replays the lines of this run as they were handed over.
    link() {
      const address = location.href.replace(/[?#].*$/, '');
      const input = this.discipline ? this.discipline.handedOver.join('').replace(/\n$/, '') : '';
      return `${address}?program=${this.program.name}${input ? `&input=${encodeURIComponent(input)}` : ''}`;
    }

    // Runs the program anew, the input's lines typed one at each wait;
    // nothing while a run is going.
    async start(input = '') {
      if (this.going) return;
      this.going = true;
      const { terminal, program } = this;
      const replay = new Replay(input);
      terminal.reset();
      // Backspace over a line that the terminal wrapped goes back to the row above.
      terminal.write('\x1b[?45h');
      page.forTests.shown = '';
      page.forTests.waits = 0;
      byId('again').hidden = true;
      byId('end-input').hidden = false;
      byId('copy-note').textContent = '';
      byId('input-note').hidden = true;
      terminal.focus();
      const show = (text) => {
        page.forTests.shown += text;
        terminal.write(text);
        tell('output', { text });
      };
      const { question } = this;
      // The program's side of a question's run waits with its output, which
      // it would give away.
      const tellProgram = (type, detail) => (question ? question.later(() => tell(type, detail)) : tell(type, detail));
      const discipline = new page.LineDiscipline(question ? question.output(show) : show,
        { columns: terminal.cols, rows: terminal.rows });
      if (question && replay.usedUp) question.hold();
      this.discipline = discipline;
      discipline.onwait = () => {
        page.forTests.waits += 1;
        setState('waiting', page.text('waiting'));
        tell('wait');
        const piece = replay.next();
        if (piece !== null) page.inTurn(() => this.typing.add(discipline, piece));
        else question?.inputUsedUp(discipline);
      };
      discipline.ondrop = (count, full) => {
        const note = byId('input-note');
        note.textContent = full === 'line'
          ? page.text('droppedLine', page.LineDiscipline.LINE_BYTES, count)
          : page.text('droppedQueue', page.LineDiscipline.QUEUE_BYTES, count);
        note.hidden = false;
      };
      setState('running', page.text('running'));
      tell('runstart', { program, discipline });
      const ended = () => {
        discipline.dropped += this.typing.drop(discipline);
        discipline.close();
      };
      let loaded;
      try {
        loaded = await page.chosenProgramLoad;
      } catch (error) {
        ended();
        const instead = location.protocol === 'file:' ? page.text('notFromDisk') : '';
        setState('failed', page.text('notLoaded', error.message ?? error) + instead);
        this.going = false;
        return;
      }
      const instance = await page.startModule(loaded, {
        terminal: {
          programName: program.name,
          write: (fd, bytes) => {
            tellProgram('programwrite', { fd, bytes });
            discipline.write(bytes);
          },
          read: async (size) => {
            const line = await discipline.read(size);
            tellProgram('programread', { bytes: line });
            if (question && replay.usedUp) question.hold();
            setState('running', page.text('running'));
            return line;
          },
          // A listener's fault is reported, never thrown into the program.
          record: (event) => tellProgram('record', event),
        },
      });
      let status;
      try {
        const returned = await instance.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
        instance._console_exit(returned);
      } catch (e) {
        if (!e || e.name !== 'ExitStatus') {
          ended();
          setState('failed', page.text('failed', e));
          this.going = false;
          throw e;
        }
        status = e.status;
      }
      const droppedBefore = discipline.dropped;
      ended();
      if (discipline.dropped !== droppedBefore) discipline.ondrop(discipline.dropped, discipline.droppedFrom ?? 'queue');
      // No cursor where nothing more is read.
      terminal.write('\x1b[?25l');
      // Shown once what the program wrote last is drawn: the terminal draws
      // in the next animation frame after the write, before this one. The
      // focus stays where it is: a key pressed after the end changes nothing.
      const finish = () => terminal.write('', () => page.afterDrawn(() => {
        setState('ended', page.text('ended', status));
        byId('end-input').hidden = true;
        byId('again').hidden = false;
        this.going = false;
        tell('runend', { status });
      }));
      if (question) question.ended(finish);
      else finish();
    }
  }

  page.Runs = Runs;
}
