// SPDX-License-Identifier: MIT
// The page put together: the picker of the ten programs, and the one
// chosen (index.html?program=NAME) run in a terminal beside its source,
// with a number of its output explained on request, its German texts
// explained, things to try, and a question that asks for a prediction.
// The page in English or German. Each part is a script of its own that
// registers what it offers on consolePage (module_loader.js, texts.js,
// texts_en.js, texts_de.js, language.js, layout.js, turns.js,
// key_decoder.js, line_history.js, screen_cursor.js, line_drawing.js,
// line_discipline.js, terminal.js, typing.js, run.js, picker.js,
// source_panel.js, explain_panel.js, run_trace.js, held_value.js,
// trace_words.js, screen_map.js, held_explanation.js, trace_panel.js,
// glossary.js, try.js, prediction.js, question.js, today_differences.js,
// today_reads.js, today_view.js); this one sets them up
// once they all have loaded, and hands each what it needs from the others.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // consolePage.forTests, made here alone and handed to the parts that
  // fill it: what a run showed and how often it waited (run.js), and the
  // run's record (trace_panel.js), today's run (today_view.js), for the tests and the benchmarks.
  page.forTests = { shown: '', waits: 0, trace: null, today: null };

  async function copy(text, done) {
    const note = byId('copy-note');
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

  function start() {
    const { params } = page;
    const p = page.chosenProgram;
    const question = page.question.questionOfAddress(params);
    let runs = null;
    page.languages.showTexts(document);
    document.title = page.text('pageTitle');
    // A question's address stays as it is; a run goes on with what was typed.
    page.languages.showSwitch(byId('languages'), () => (runs && !question ? runs.link() : location.href));
    page.showPicker(page.programs, p, params.get('program'));
    if (!p) return;
    document.title = page.text('programTitle', p.name);
    byId('program-name').textContent = p.name;
    byId('program-description').textContent = page.text('programDescription', p.name, p.description);
    byId('run').hidden = false;
    page.glossary.showGlossary(byId('glossary'), p.name);
    byId('try-section').hidden = !page.tries.showTries(byId('try'), p.name, (input, today, ask) =>
      runAddress(p, input, today, ask),
    );
    // Until the prediction is in, the question's lines are all the input.
    const typed = (text) => {
      if (!runs.question?.asking) runs.typed(text);
    };
    const terminal = page.terminal.create(byId('terminal'), p.name, { typed, pasted: typed });
    runs = new page.Runs(terminal, p, { programLoad: page.chosenProgramLoad, forTests: page.forTests });
    const todayDetails = byId('today');
    const todayView = new page.TodayView(
      {
        details: todayDetails,
        transcript: byId('today-transcript'),
        errors: byId('today-errors'),
        status: byId('today-status'),
        reads: byId('today-reads'),
        sentences: byId('today-differences'),
      },
      runs.events,
      { loadToday: () => page.loadModule(`programs/today/${p.name}.js`), forTests: page.forTests },
    );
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
      const todayRun = question.today ? () => todayView.open() : null;
      runs.question = new page.question.QuestionRun(
        elements,
        question.text,
        async (number, shown) => {
          runs.question = null;
          const explained = shown && page.question.showTodayReason(byId('comparison-today'), number, shown);
          if (number && !explained) await page.explainPanel.explainNumber(number);
          // The prediction beside the real line stays in view; the explanation is below.
          elements.box.scrollIntoView({ block: 'nearest' });
        },
        todayRun,
      );
    }
    // A link with today=1 opens the view; a question's, once the prediction is in.
    todayDetails.open = params.get('today') === '1' && !question;
    // The terminal fitted to its column, with as many rows as asked
    // (the trace panel's, as the run fills them; null: as the width gives).
    const fitTo = (rows) => page.terminal.fit(terminal, (columns, rows) => runs.resized(columns, rows), rows);
    fitTo(null);
    page.explainPanel.setUp();
    page.placeHeldPanel({
      panel: byId('held-panel'),
      explanation: byId('explain'),
      wideBefore: byId('help'),
      narrowAfter: document.querySelector('.terminal-side .controls'),
    });
    const selectSource = page.showSources(page.sources[p.name]);
    const tracePanel = page.tracePanel.setUp({
      terminal,
      events: runs.events,
      programLoad: page.chosenProgramLoad,
      forTests: page.forTests,
      fitTo,
      selectSource,
      explainHeld: page.explainPanel.explainHeld,
    });
    // Once the terminal has laid out all that was written before, so that
    // the line being typed is redrawn from where it is.
    addEventListener('resize', () => terminal.write('', tracePanel.fit));
    // What the run's record knows is explained as the program held it; the
    // rest of the screen as its text.
    // A tap takes the focus, and so raises the touch keyboard, only where
    // there is something to type, and never on a number, whose explanation
    // the keyboard would cover.
    byId('terminal').addEventListener(
      'pointerdown',
      (event) => {
        if (event.pointerType === 'mouse') return;
        if (!runs.takesInput || page.terminal.numberAt(terminal, event)) event.preventDefault();
      },
      true,
    );
    byId('terminal').addEventListener('click', (event) => {
      if (terminal.hasSelection() || tracePanel.explainAt(event)) return;
      const number = page.terminal.numberAt(terminal, event);
      if (number) page.explainPanel.explainNumber(number);
    });
    byId('again').onclick = () => runs.start();
    byId('end-input').onclick = (event) => runs.endInput(event);
    byId('copy-link').onclick = () => {
      const link = page.languages.keepLanguage(runs.link());
      copy(link, page.text('linkCopied', link));
    };
    page.question.showQuestionMaker(
      { form: byId('question-form'), field: byId('question-field'), today: byId('question-today') },
      () => page.languages.keepLanguage(runs.link()),
      copy,
    );
    byId('copy-text').onclick = () => copy(page.terminal.screenText(terminal), page.text('textCopied'));
    runs.start(params.get('input') ?? '');
    if (question) byId('prediction').focus();
  }

  // After every deferred script has run, whatever their order.
  document.addEventListener('DOMContentLoaded', start);
}
