// SPDX-License-Identifier: MIT
// A run of the chosen program on the terminal: the line discipline between
// them, the program's module started anew for each run, the status line,
// the controls End input and Run again, a shared run's lines replayed one
// at each wait (index.html?program=NAME&input=LINES), and the link that
// replays this run. One run at a time.
//
// What happens in a run is told on the runs' events (Runs.events), for
// whatever part of the page follows it: "runstart" (detail: the program and the line
// discipline), "output" (the text shown), "wait" (the program waits for a
// line), "runend" (the exit status); and the program's side of it:
// "programwrite" (fd, bytes: what the program wrote), "programread"
// (bytes: the line or part of one that it read), "record" (an event of
// the console's record of the run, console/run_record.h).
//
// A question (question.js) set as Runs.question holds back what the run
// writes once the question's lines are used up, the program's side of it
// with it, and its end, until the learner has predicted the result.
//
// What is typed reaches the line discipline through typing.js.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  const setState = (state, text) => {
    document.body.dataset.state = state;
    byId('status').textContent = text;
  };

  // On a touch screen the terminal takes the focus only from a tap: its
  // keyboard would rise over the page, and over the explanation of a
  // tapped number.
  const onTouchScreen = () => matchMedia('(pointer: coarse)').matches;

  class Runs {
    // The types of the events told (see above), for a part that keeps them.
    static EVENTS = ['runstart', 'output', 'wait', 'runend', 'programwrite', 'programread', 'record'];

    // The program's module comes from programLoad (module_loader.js); the
    // run fills forTests' shown, everything shown on the terminal since the
    // run began, and waits, how often the program waited.
    constructor(terminal, program, { programLoad, forTests }) {
      this.terminal = terminal;
      this.program = program;
      this.programLoad = programLoad;
      this.forTests = forTests;
      this.events = new EventTarget();
      this.typing = new page.Typing();
      this.discipline = null;
      this.going = false;
      this.question = null;
      this.stopped = false;
    }

    // The runs are over for good, the program taken off the page: nothing
    // more reaches the terminal, the page's elements or the listeners, and
    // the program, waiting for a line that never comes, is left to be
    // collected with its module.
    stop() {
      this.stopped = true;
      if (this.discipline) {
        this.typing.drop(this.discipline);
        this.discipline.close();
      }
    }

    tell(type, detail) {
      if (this.stopped) return;
      this.events.dispatchEvent(new CustomEvent(type, { detail }));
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
      const replay = new page.Replay(input);
      const { question } = this;
      this.prepareScreen();
      const run = { replay, question, discipline: this.makeDiscipline(replay, question) };
      setState('running', page.text('running'));
      this.tell('runstart', { program: this.program, discipline: run.discipline });
      const instance = await this.connect(run);
      if (!instance || this.stopped) return;
      const status = await this.run(run, instance);
      if (!this.stopped) this.finish(run, status);
    }

    // A clean screen and the controls of a run going.
    prepareScreen() {
      const { terminal } = this;
      terminal.reset();
      // Backspace over a line that the terminal wrapped goes back to the row above.
      terminal.write('\x1b[?45h');
      this.forTests.shown = '';
      this.forTests.waits = 0;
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
        if (this.stopped) return;
        this.forTests.shown += text;
        terminal.write(text);
        this.tell('output', { text });
      };
      const discipline = new page.LineDiscipline(question ? question.output(show) : show, {
        columns: terminal.cols,
        rows: terminal.rows,
      });
      if (question && replay.usedUp) question.hold();
      this.discipline = discipline;
      discipline.onwait = () => {
        this.forTests.waits += 1;
        setState('waiting', page.text('waiting'));
        this.tell('wait');
        const piece = replay.next();
        if (piece !== null) page.inTurn(() => this.typing.add(discipline, piece));
        else question?.inputUsedUp(discipline);
      };
      discipline.ondrop = (count, full) => {
        const note = byId('input-note');
        note.textContent =
          full === 'line'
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
        loaded = await this.programLoad;
      } catch (error) {
        if (this.stopped) return null;
        const instead = location.protocol === 'file:' ? page.text('notFromDisk') : '';
        this.fail(run, page.text('notLoaded', error.message ?? error) + instead);
        return null;
      }
      // The program's side of a question's run waits with its output, which
      // it would give away.
      if (this.stopped) return null;
      const tellProgram = (type, detail) => {
        if (question) question.later(() => this.tell(type, detail));
        else this.tell(type, detail);
      };
      return page.startModule(loaded, {
        terminal: {
          programName: this.program.name,
          write: (fd, bytes) => {
            if (this.stopped) return;
            tellProgram('programwrite', { fd, bytes });
            discipline.write(bytes);
          },
          read: async (size) => {
            const line = await discipline.read(size);
            if (this.stopped) return new Uint8Array(0);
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
        if (this.stopped) return undefined;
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
      if (discipline.dropped !== droppedBefore)
        discipline.ondrop(discipline.dropped, discipline.droppedFrom ?? 'queue');
      const { terminal } = this;
      // No cursor where nothing more is read.
      terminal.write('\x1b[?25l');
      // Shown once what the program wrote last is drawn: the terminal draws
      // in the next animation frame after the write, before this one. On a
      // desktop the focus stays where it is: a key pressed after the end
      // changes nothing.
      const shown = () =>
        terminal.write('', () =>
          page.afterDrawn(() => {
            setState('ended', page.text('ended', status));
            byId('end-input').hidden = true;
            byId('again').hidden = false;
            this.going = false;
            this.tell('runend', { status });
          }),
        );
      if (question) question.ended(shown);
      else shown();
    }
  }

  page.Runs = Runs;
}
