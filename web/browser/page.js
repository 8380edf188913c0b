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
// glossary.js, try.js, prediction.js, question.js, sheet_format.js,
// sheet.js, sheet_maker.js, sheet_summary.js); this one sets them up
// once they all have loaded, and hands each what it needs from the others.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // consolePage.forTests, made here alone and handed to the parts that
  // fill it: what a run showed and how often it waited (run.js), and the
  // run's record (trace_panel.js), for the tests and the benchmarks.
  page.forTests = { shown: '', waits: 0, trace: null };

  async function copy(text, done, note = byId('copy-note')) {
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

  async function start() {
    const { params } = page;
    const p = page.chosenProgram;
    let runs = null;
    page.languages.showTexts(document);
    document.title = page.text('pageTitle');
    const programNames = page.programs.map((program) => program.name);
    page.sheet.setUp(byId('sheet-open'), programNames);
    // A worksheet's question comes from the sheet, with its lines.
    const sheetQuestion = await page.sheet.open(params, location.hash, programNames, copy);
    if (sheetQuestion?.stop) return;
    const question = sheetQuestion ? sheetQuestion.question : page.question.askedQuestion(params.get('ask'));
    const input = sheetQuestion ? sheetQuestion.input : (params.get('input') ?? '');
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
    if (question) {
      const elements = {
        box: byId('question'),
        questionText: byId('question-text'),
        form: byId('prediction-form'),
        field: byId('prediction'),
        comparison: byId('comparison'),
        summary: byId('comparison-summary'),
      };
      runs.question = new page.question.QuestionRun(elements, question, async (number, answer) => {
        runs.question = null;
        const explained = number ? await page.explainPanel.explainNumber(number) : '';
        sheetQuestion?.answered({ ...answer, explained });
        // The prediction beside the real line stays in view; the explanation is below.
        elements.box.scrollIntoView({ block: 'nearest' });
      });
    }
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
      { form: byId('question-form'), field: byId('question-field') },
      () => page.languages.keepLanguage(runs.link()),
      copy,
    );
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
        // A today view asked for is kept as today: true once the page has one.
        current: () => {
          const text = byId('question-field').value.trim();
          if (text === '') return null;
          const runInput = new URL(runs.link()).searchParams.get('input') ?? '';
          return { program: p.name, input: runInput, question: text, today: false };
        },
        copy,
        sheetLink: (sheet, encoded) => page.sheet.sheetAddress(sheet, encoded),
      },
    );
    byId('copy-text').onclick = () => copy(page.terminal.screenText(terminal), page.text('textCopied'));
    runs.start(input);
    if (sheetQuestion) {
      const field = byId('prediction');
      field.value = sheetQuestion.prediction ?? sheetQuestion.draft;
      field.addEventListener('input', () => sheetQuestion.keepDraft(field.value));
      // A question answered before is answered again as it was.
      if (sheetQuestion.prediction !== null) byId('prediction-form').requestSubmit();
    }
    if (question) byId('prediction').focus();
  }

  // After every deferred script has run, whatever their order.
  document.addEventListener('DOMContentLoaded', start);
}
