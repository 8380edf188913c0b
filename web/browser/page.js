// SPDX-License-Identifier: MIT
// The page put together: the picker of the ten programs, and the one
// chosen (index.html?program=NAME) run in a terminal beside its source,
// with a number of its output explained on request, its German texts
// explained, things to try, and a question that asks for a prediction,
// alone or as one of a worksheet's.
// The page in English or German. Each part is a script of its own that
// registers what it offers on consolePage (module_loader.js, texts.js,
// texts_en.js, texts_de.js, language.js, layout.js, turns.js,
// key_decoder.js, line_history.js, screen_cursor.js, line_drawing.js,
// line_discipline.js, terminal.js, typing.js, run.js, picker.js,
// source_panel.js, explain_panel.js, run_trace.js, held_value.js,
// trace_words.js, screen_map.js, held_explanation.js, trace_panel.js,
// glossary.js, try.js, prediction.js, question.js, today_differences.js,
// today_reads.js, today_view.js, sheet_format.js, sheet.js, sheet_maker.js,
// sheet_summary.js, offline.js); this one sets them up once they all have
// loaded (those that index.html marks data-later once they come, after
// the first prompt), and hands each what it needs from the others.
//
// A program picked from the list takes the place of the one shown without
// loading the page again: the address changes (history.pushState), and
// Back shows the program of the address before. Everything that belongs
// to one program is made by setUpProgram and undone by the tear-down it
// returns; what the page has once (the texts, the picker, the explanation
// panel's controls) is set up by start.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // consolePage.forTests, made here alone and handed to the parts that
  // fill it: what a run showed and how often it waited (run.js), the
  // run's record (trace_panel.js), today's run (today_view.js), and how
  // many programs were set up, and for how many the later parts were set
  // up and told the run so far, for the tests and the benchmarks.
  page.forTests = { shown: '', waits: 0, trace: null, today: null, programsSetUp: 0, laterSetUp: 0 };

  async function copy(text, done, note = byId('copy-note')) {
    try {
      await navigator.clipboard.writeText(text);
      note.textContent = done;
    } catch (error) {
      note.textContent = page.text('notCopied', error.message, text);
    }
  }

  // The address of this page for the program with these lines typed, with
  // the view "Today" open where today is true; a question's address where
  // ask is its text.
  function runAddress(p, input, today = false, ask = null) {
    const url = new URL(location.href.replace(/[?#].*$/, ''));
    url.searchParams.set('program', p.name);
    url.searchParams.set('input', input);
    if (today) url.searchParams.set('today', '1');
    if (ask) url.searchParams.set('ask', ask);
    return page.languages.keepLanguage(url.href);
  }

  // The program that an address's program= names, in any case; null where
  // it names none of the list.
  const programNamed = (name) => page.programs.find((p) => p.name === name?.toLowerCase()) ?? null;

  // What the runs tell before the later parts listen, kept and told to
  // them in order once they do (listening()), then passed on as it comes.
  function eventsForLater(events) {
    const later = new EventTarget();
    let kept = [];
    for (const type of page.Runs.EVENTS) {
      events.addEventListener(type, ({ detail }) => {
        const event = new CustomEvent(type, { detail });
        if (kept) kept.push(event);
        else later.dispatchEvent(event);
      });
    }
    const listening = () => {
      const told = kept;
      kept = null;
      for (const event of told) later.dispatchEvent(event);
    };
    return { events: later, listening };
  }

  // The parts that the first prompt does not need (index.html marks them
  // data-later): the site holds them in one script, which the page's own
  // files, unbundled, do not have, where they have all loaded already.
  // Returns load(), which loads them once for the page and then calls
  // setUpPage, what the page sets up of them once; a load that failed is
  // tried again when next asked for.
  const LATER_SCRIPT = 'later.js';
  function laterParts(setUpPage) {
    let loading = null;
    return () => {
      loading ??= (page.tracePanel ? Promise.resolve() : page.loadScript(LATER_SCRIPT)).then(setUpPage, (error) => {
        loading = null;
        throw error;
      });
      return loading;
    };
  }

  // The question's box and form as a question leaves them: empty, hidden.
  function clearQuestion() {
    byId('question').hidden = true;
    byId('question-text').textContent = '';
    byId('prediction').value = '';
    byId('prediction').readOnly = false;
    byId('comparison').replaceChildren();
    byId('comparison').hidden = true;
    byId('comparison-summary').textContent = '';
    byId('comparison-summary').hidden = true;
    byId('comparison-today').replaceChildren();
    byId('comparison-today').hidden = true;
    // A question of today's output asks with its own label.
    document.querySelector('label[for="prediction"]').textContent = page.text('predictionLabel');
  }

  // The program p shown and run, the input's lines typed one at each wait,
  // with the question asked where there is one. Every part that belongs to
  // one program is set up here and undone by the function returned: its
  // terminal, its run and the run's trace, its question, its texts and
  // source, and the listeners on the page's own elements (through signal).
  // A worksheet's question (sheetQuestion, or null) is told the answer, and
  // a prediction given before is given again. loadLater loads the parts
  // that the first prompt does not need (laterParts). Returns { program,
  // runs, question, tearDown }.
  function setUpProgram(p, { input, question, today, sheetQuestion = null, loadLater }) {
    const lifetime = new AbortController();
    const { signal } = lifetime;
    page.forTests.programsSetUp += 1;
    document.title = page.text('programTitle', p.name);
    byId('program-name').textContent = p.name;
    byId('program-description').textContent = page.text('programDescription', p.name, p.description);
    byId('run').hidden = false;
    page.glossary.showGlossary(byId('glossary'), p.name);
    byId('try-section').hidden = !page.tries.showTries(byId('try'), p.name, (input, today, ask) =>
      runAddress(p, input, today, ask),
    );
    const programLoad = page.loadProgram(p.name);
    // Until the prediction is in, the question's lines are all the input.
    let runs = null;
    const typed = (text) => {
      if (!runs.question?.asking) runs.typed(text);
    };
    const terminal = page.terminal.create(byId('terminal'), p.name, { typed, pasted: typed });
    runs = new page.Runs(terminal, p, { programLoad, forTests: page.forTests });
    const forLater = eventsForLater(runs.events);
    // Asked for once the first prompt is drawn (or the run has ended), so
    // that on a slow link it does not share the link with the program.
    const later = new Promise((resolve) => {
      const drawn = () => page.afterDrawn(resolve);
      runs.events.addEventListener('wait', drawn, { once: true });
      runs.events.addEventListener('runend', drawn, { once: true });
      programLoad.catch(resolve);
    }).then(loadLater);
    // The view "Today", set up with the later parts.
    let todayView = null;
    if (question) {
      const elements = {
        box: byId('question'),
        questionText: byId('question-text'),
        form: byId('prediction-form'),
        label: document.querySelector('label[for="prediction"]'),
        field: byId('prediction'),
        comparison: byId('comparison'),
        summary: byId('comparison-summary'),
      };
      const todayRun = question.today ? () => later.then(() => todayView.open()) : null;
      runs.question = new page.question.QuestionRun(
        elements,
        question.text,
        async (number, answer) => {
          runs.question = null;
          // A difference of today's run is told by the view's sentence; any
          // other number by its explanation.
          const reason = answer.shown && page.question.showTodayReason(byId('comparison-today'), number, answer.shown);
          let explained = '';
          if (number && !reason) {
            await later;
            explained = await page.explainPanel.explainNumber(number);
          }
          sheetQuestion?.answered({ ...answer, explained });
          // The prediction beside the real line stays in view; the explanation has its own panel.
          elements.box.scrollIntoView({ block: 'nearest' });
        },
        { signal, today: todayRun },
      );
    }
    // A link with today=1 opens the view, which the later parts fill; a
    // question's, once the prediction is in.
    byId('today').open = today && !question;
    // The terminal fitted to its column, with as many rows as the run fills.
    const fitTo = (rows) => page.terminal.fit(terminal, (columns, rows) => runs.resized(columns, rows), rows);
    const fitAgain = page.terminal.fitRowsToRuns(terminal, runs.events, fitTo);
    // Once the terminal has laid out all that was written before, so that
    // the line being typed is redrawn from where it is.
    addEventListener('resize', () => terminal.write('', fitAgain), { signal });
    // Set up once the later parts have come; caughtUp resolves once they
    // have been told the run so far.
    let tracePanel = null;
    let markCaughtUp;
    const caughtUp = new Promise((resolve) => {
      markCaughtUp = resolve;
    });
    // A tap takes the focus, and so raises the touch keyboard, only where
    // there is something to type, and never on a number, whose explanation
    // the keyboard would cover.
    byId('terminal').addEventListener(
      'pointerdown',
      (event) => {
        if (event.pointerType === 'mouse') return;
        if (!runs.takesInput || page.terminal.numberAt(terminal, event)) event.preventDefault();
      },
      { capture: true, signal },
    );
    // What the run's record knows is explained as the program held it; the
    // rest of the screen as its text. A tap that comes before the later
    // parts (on a slow link, a moment after the prompt) is answered once
    // they have come.
    const explainTapped = (event) => {
      if (terminal.hasSelection() || tracePanel.explainAt(event)) return;
      const number = page.terminal.numberAt(terminal, event);
      if (number) page.explainPanel.explainNumber(number);
    };
    byId('terminal').addEventListener('click', (event) => caughtUp.then(() => signal.aborted || explainTapped(event)), {
      signal,
    });
    byId('again').onclick = () => runs.start();
    byId('end-input').onclick = (event) => runs.endInput(event);
    byId('copy-link').onclick = () => {
      const link = page.languages.keepLanguage(runs.link());
      copy(link, page.text('linkCopied', link));
    };
    byId('copy-text').onclick = () => copy(page.terminal.screenText(terminal), page.text('textCopied'));
    runs.start(input);
    if (sheetQuestion) {
      const field = byId('prediction');
      field.value = sheetQuestion.prediction ?? sheetQuestion.draft;
      field.addEventListener('input', () => sheetQuestion.keepDraft(field.value), { signal });
      // A question answered before is answered again as it was.
      if (sheetQuestion.prediction !== null) byId('prediction-form').requestSubmit();
    }
    if (question) byId('prediction').focus();

    later.then(
      () => {
        if (signal.aborted) return;
        todayView = new page.TodayView(
          {
            details: byId('today'),
            transcript: byId('today-transcript'),
            errors: byId('today-errors'),
            status: byId('today-status'),
            reads: byId('today-reads'),
            sentences: byId('today-differences'),
          },
          forLater.events,
          { loadToday: () => page.loadModule(`programs/today/${p.name}.js`), forTests: page.forTests, signal },
        );
        const selectSource = page.showSources(page.sources[p.name]);
        tracePanel = page.tracePanel.setUp({
          terminal,
          events: forLater.events,
          programLoad,
          forTests: page.forTests,
          selectSource,
          explainHeld: page.explainPanel.explainHeld,
          signal,
        });
        // After the panel has its line table from the same load.
        const catchUp = () => {
          forLater.listening();
          page.forTests.laterSetUp += 1;
          markCaughtUp();
        };
        programLoad.then(catchUp, catchUp);
      },
      (error) => {
        if (!signal.aborted) byId('status').textContent = page.text('notLoaded', error.message);
      },
    );

    function tearDown() {
      runs.stop();
      lifetime.abort();
      terminal.dispose();
      byId('terminal').replaceChildren();
      for (const id of ['again', 'end-input', 'copy-link', 'copy-text']) byId(id).onclick = null;
      clearQuestion();
      page.explainPanel?.clear();
      page.clearSources?.();
      byId('copy-note').textContent = '';
      byId('input-note').hidden = true;
      byId('status').textContent = '';
      document.body.dataset.state = 'choosing';
    }
    return { program: p, runs, question, tearDown };
  }

  async function start() {
    const { params } = page;
    await page.languages.loadTexts();
    page.languages.showTexts(document);
    document.title = page.text('pageTitle');
    const programNames = page.programs.map((program) => program.name);
    page.sheet.setUp(byId('sheet-open'), programNames);
    // A worksheet's question comes from the sheet, with its lines.
    const sheetQuestion = await page.sheet.open(params, location.hash, programNames, copy);
    if (sheetQuestion?.stop) return;
    // The program shown, or null on the start page.
    let shown = null;
    // A question's address stays as it is; a run goes on with what was typed.
    page.languages.showSwitch(byId('languages'), () => (shown && !shown.question ? shown.runs.link() : location.href));
    page.placeHeldPanel({
      panel: byId('held-panel'),
      explanation: byId('explain'),
      wideBefore: byId('help'),
      narrowAfter: document.querySelector('.terminal-side .controls'),
    });
    page.question.showQuestionMaker(
      { form: byId('question-form'), field: byId('question-field'), today: byId('question-today') },
      () => page.languages.keepLanguage(shown.runs.link()),
      copy,
    );
    const setUpSheetMaker = () =>
      page.sheetMaker.setUp(
        {
          add: byId('sheet-add'),
          list: byId('sheet-list'),
          empty: byId('sheet-empty'),
          link: byId('sheet-link'),
          file: byId('sheet-file'),
          note: byId('sheet-note'),
        },
        {
          programNames,
          // The question being made, with the run it asks about.
          current: () => {
            const text = byId('question-field').value.trim();
            if (text === '' || !shown) return null;
            const runInput = new URL(shown.runs.link()).searchParams.get('input') ?? '';
            return {
              program: shown.program.name,
              input: runInput,
              question: text,
              today: byId('question-today').checked,
            };
          },
          copy,
          sheetLink: (sheet, encoded) => page.sheet.sheetAddress(sheet, encoded),
        },
      );
    // The parts of the page that wait for the first prompt, set up once.
    const loadLater = laterParts(() => {
      page.explainPanel.setUp();
      setUpSheetMaker();
      page.offline.keep();
    });

    // The program of an address shown in place of the one shown before,
    // or the start page where it names none.
    function show(p, { input = '', question = null, today = false } = {}) {
      shown?.tearDown();
      shown = null;
      markPicked(p);
      if (!p) {
        byId('run').hidden = true;
        document.title = page.text('pageTitle');
        return;
      }
      shown = setUpProgram(p, { input, question, today, loadLater });
    }
    const markPicked = page.showPicker(page.programs, page.chosenProgram, params.get('program'), (p, href) => {
      history.pushState(null, '', href);
      show(p);
    });
    // Back and Forward: the program of that address, as it asks for it.
    addEventListener('popstate', () => {
      const asked = new URLSearchParams(location.search);
      byId('unknown').hidden = true;
      show(programNamed(asked.get('program')), {
        input: asked.get('input') ?? '',
        question: page.question.questionOfAddress(asked),
        today: asked.get('today') === '1',
      });
    });
    if (page.chosenProgram && sheetQuestion) {
      shown = setUpProgram(page.chosenProgram, { ...sheetQuestion, today: false, sheetQuestion, loadLater });
      markPicked(page.chosenProgram);
    } else if (page.chosenProgram) {
      show(page.chosenProgram, {
        input: params.get('input') ?? '',
        question: page.question.questionOfAddress(params),
        today: params.get('today') === '1',
      });
    }
    // The start page has no prompt to wait for.
    if (!shown) {
      loadLater().catch((error) => {
        byId('status').textContent = page.text('notLoaded', error.message);
      });
    }
  }

  // After every deferred script has run, whatever their order.
  document.addEventListener('DOMContentLoaded', start);
}
