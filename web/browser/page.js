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
// glossary.js, try.js, prediction.js, question.js); this one sets them up
// once they all have loaded, and hands each what it needs from the others.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // consolePage.forTests, made here alone and handed to the parts that
  // fill it: what a run showed and how often it waited (run.js), and the
  // run's record (trace_panel.js), for the tests and the benchmarks.
  page.forTests = { shown: '', waits: 0, trace: null };

  async function copy(text, done) {
    const note = byId('copy-note');
    try {
      await navigator.clipboard.writeText(text);
      note.textContent = done;
    } catch (error) {
      note.textContent = page.text('notCopied', error.message, text);
    }
  }

  // The address of this page for the program with these lines typed.
  function runAddress(p, input) {
    const url = new URL(location.href.replace(/[?#].*$/, ''));
    url.searchParams.set('program', p.name);
    url.searchParams.set('input', input);
    return page.languages.keepLanguage(url.href);
  }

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
  const LATER_SCRIPT = 'later.js';
  const loadLater = () => (page.tracePanel ? Promise.resolve() : page.loadScript(LATER_SCRIPT));

  function start() {
    const { params } = page;
    const p = page.chosenProgram;
    const question = page.question.askedQuestion(params.get('ask'));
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
    byId('try-section').hidden = !page.tries.showTries(byId('try'), p.name, (input) => runAddress(p, input));
    // Until the prediction is in, the question's lines are all the input.
    const typed = (text) => {
      if (!runs.question?.asking) runs.typed(text);
    };
    const terminal = page.terminal.create(byId('terminal'), p.name, { typed, pasted: typed });
    runs = new page.Runs(terminal, p, { programLoad: page.chosenProgramLoad, forTests: page.forTests });
    const forLater = eventsForLater(runs.events);
    // Asked for once the first prompt is drawn (or the run has ended), so
    // that on a slow link it does not share the link with the program.
    const later = new Promise((resolve) => {
      const drawn = () => page.afterDrawn(resolve);
      runs.events.addEventListener('wait', drawn, { once: true });
      runs.events.addEventListener('runend', drawn, { once: true });
      page.chosenProgramLoad.catch(resolve);
    }).then(loadLater);
    if (question) {
      const elements = {
        box: byId('question'),
        questionText: byId('question-text'),
        form: byId('prediction-form'),
        field: byId('prediction'),
        comparison: byId('comparison'),
        summary: byId('comparison-summary'),
      };
      runs.question = new page.question.QuestionRun(elements, question, async (number) => {
        runs.question = null;
        if (number) {
          await later;
          await page.explainPanel.explainNumber(number);
        }
        // The prediction beside the real line stays in view; the explanation is below.
        elements.box.scrollIntoView({ block: 'nearest' });
      });
    }
    // The terminal fitted to its column, with as many rows as asked
    // (the trace panel's, as the run fills them; null: as the width gives),
    // the fewest to begin with.
    const fitTo = (rows) => page.terminal.fit(terminal, (columns, rows) => runs.resized(columns, rows), rows);
    fitTo(page.terminal.FEWEST_ROWS);
    page.placeHeldPanel({
      panel: byId('held-panel'),
      explanation: byId('explain'),
      wideBefore: byId('help'),
      narrowAfter: document.querySelector('.terminal-side .controls'),
    });
    // Set up once the later parts have come.
    let tracePanel = null;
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
    // What the run's record knows is explained as the program held it; the
    // rest of the screen as its text.
    byId('terminal').addEventListener('click', (event) => {
      if (!tracePanel || terminal.hasSelection() || tracePanel.explainAt(event)) return;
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
      { form: byId('question-form'), field: byId('question-field') },
      () => page.languages.keepLanguage(runs.link()),
      copy,
    );
    byId('copy-text').onclick = () => copy(page.terminal.screenText(terminal), page.text('textCopied'));
    runs.start(params.get('input') ?? '');
    if (question) byId('prediction').focus();

    later.then(
      () => {
        page.explainPanel.setUp();
        const selectSource = page.showSources(page.sources[p.name]);
        tracePanel = page.tracePanel.setUp({
          terminal,
          events: forLater.events,
          programLoad: page.chosenProgramLoad,
          forTests: page.forTests,
          fitTo,
          selectSource,
          explainHeld: page.explainPanel.explainHeld,
        });
        // After the panel has its line table from the same load.
        page.chosenProgramLoad.then(forLater.listening, forLater.listening);
        // Once the terminal has laid out all that was written before, so that
        // the line being typed is redrawn from where it is.
        addEventListener('resize', () => terminal.write('', tracePanel.fit));
      },
      (error) => {
        byId('status').textContent = page.text('notLoaded', error.message);
      },
    );
  }

  // After every deferred script has run, whatever their order.
  document.addEventListener('DOMContentLoaded', start);
}
