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

  // On a touch screen the terminal takes the focus only from a tap: its
  // keyboard would rise over the page, and over the explanation of a
  // tapped number.
  const onTouchScreen = () => matchMedia('(pointer: coarse)').matches;

  class Runs {
    constructor(terminal, program) {
      this.terminal = terminal;
      this.program = program;
      this.typing = new Typing();
      this.discipline = null;
      this.going = false;
      this.question = null;
    }

    // Keys typed, text pasted, or text from the text-input path.
    typed(text) {
      if (this.discipline) this.typing.add(this.discipline, text);
    }

    // Whether what is typed reaches a program now.
    get takesInput() {
      return this.discipline?.open ?? false;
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
    // nothing while a run is going. A run's question is the one set when it
    // starts, to its end.
    async start(input = '') {
      if (this.going) return;
      this.going = true;
      const replay = new Replay(input);
      const { question } = this;
      this.prepareScreen();
      const run = { replay, question, discipline: this.makeDiscipline(replay, question) };
      setState('running', page.text('running'));
      tell('runstart', { program: this.program, discipline: run.discipline });
      const instance = await this.connect(run);
      if (!instance) return;
      const status = await this.run(run, instance);
      this.finish(run, status);
    }

    // A clean screen and the controls of a run going.
    prepareScreen() {
      const { terminal } = this;
      terminal.reset();
      // Backspace over a line that the terminal wrapped goes back to the row above.
      terminal.write('\x1b[?45h');
      page.forTests.shown = '';
      page.forTests.waits = 0;
      byId('again').hidden = true;
      byId('end-input').hidden = false;
      byId('copy-note').textContent = '';
      byId('input-note').hidden = true;
      if (!onTouchScreen()) terminal.focus();
    }

    // The line discipline between the terminal and the program: a shared
    // run's next line typed at each wait, a note when typing was dropped.
    makeDiscipline(replay, question) {
      const { terminal } = this;
      const show = (text) => {
        page.forTests.shown += text;
        terminal.write(text);
        tell('output', { text });
      };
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
      return discipline;
    }

    // The program's module loaded and started, its terminal the line
    // discipline; null, and the run failed, where it did not load.
    async connect(run) {
      const { replay, question, discipline } = run;
      let loaded;
      try {
        loaded = await page.chosenProgramLoad;
      } catch (error) {
        const instead = location.protocol === 'file:' ? page.text('notFromDisk') : '';
        this.fail(run, page.text('notLoaded', error.message ?? error) + instead);
        return null;
      }
      // The program's side of a question's run waits with its output, which
      // it would give away.
      const tellProgram = (type, detail) => (question ? question.later(() => tell(type, detail)) : tell(type, detail));
      return page.startModule(loaded, {
        terminal: {
          programName: this.program.name,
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
    }

    // The program run to its end; its exit status. A fault of the module
    // ends the run as failed and is thrown on.
    async run(run, instance) {
      try {
        const returned = await instance.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
        instance._console_exit(returned);
      } catch (e) {
        if (e?.name === 'ExitStatus') return e.status;
        this.fail(run, page.text('failed', e));
        throw e;
      }
      return undefined;
    }

    // Nothing typed reaches the program any more: what was still to be
    // typed is dropped, and on a touch screen the terminal lets go of the
    // focus, so that its keyboard goes down.
    stopTyping({ discipline }) {
      discipline.dropped += this.typing.drop(discipline);
      discipline.close();
      if (onTouchScreen()) this.terminal.blur();
    }

    fail(run, message) {
      this.stopTyping(run);
      setState('failed', message);
      this.going = false;
    }

    // The end of the run shown, and Run again in place of End input.
    finish(run, status) {
      const { discipline, question } = run;
      const droppedBefore = discipline.dropped;
      this.stopTyping(run);
      if (discipline.dropped !== droppedBefore) discipline.ondrop(discipline.dropped, discipline.droppedFrom ?? 'queue');
      const { terminal } = this;
      // No cursor where nothing more is read.
      terminal.write('\x1b[?25l');
      // Shown once what the program wrote last is drawn: the terminal draws
      // in the next animation frame after the write, before this one. On a
      // desktop the focus stays where it is: a key pressed after the end
      // changes nothing.
      const shown = () => terminal.write('', () => page.afterDrawn(() => {
        setState('ended', page.text('ended', status));
        byId('end-input').hidden = true;
        byId('again').hidden = false;
        this.going = false;
        tell('runend', { status });
      }));
      if (question) question.ended(shown);
      else shown();
    }
  }

  page.Runs = Runs;
}
