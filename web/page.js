// SPDX-License-Identifier: MIT
// The page put together: the picker of the ten programs, and the one
// chosen (index.html?program=NAME) run in a terminal beside its source,
// with a number of its output explained on request. Each part is a script
// of its own that registers on consolePage (module_loader.js, texts.js,
// layout.js, line_discipline.js, terminal.js, run.js, picker.js,
// source_panel.js, explain_panel.js); this one starts them once they all
// have loaded.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  async function copy(text, done) {
    const note = byId('copy-note');
    try {
      await navigator.clipboard.writeText(text);
      note.textContent = done;
    } catch (error) {
      note.textContent = page.text('notCopied', error.message, text);
    }
  }

  function start() {
    const { params } = page;
    const p = page.chosenProgram;
    page.showPicker(page.programs, p, params.get('program'));
    if (!p) return;
    document.title = `${p.name}: ${document.title}`;
    byId('program-name').textContent = p.name;
    byId('program-description').textContent = p.description;
    byId('run').hidden = false;
    let runs = null;
    const terminal = page.terminal.create(byId('terminal'), p.name, {
      typed: (data) => runs.typed(data),
      pasted: (text) => runs.pasted(text),
    });
    runs = new page.Runs(terminal, p);
    const fit = () => page.terminal.fit(terminal, (columns, rows) => runs.resized(columns, rows));
    fit();
    // Once the terminal has laid out all that was written before, so that
    // the line being typed is redrawn from where it is.
    addEventListener('resize', () => terminal.write('', fit));
    page.explainPanel.setUp();
    byId('terminal').addEventListener('click', (event) => {
      if (terminal.hasSelection()) return;
      const number = page.terminal.numberAt(terminal, event);
      if (number) page.explainPanel.explainNumber(number);
    });
    byId('again').onclick = () => runs.start();
    byId('end-input').onclick = (event) => runs.endInput(event);
    byId('copy-link').onclick = () => {
      const link = runs.link();
      copy(link, page.text('linkCopied', link));
    };
    byId('copy-text').onclick = () => copy(page.terminal.screenText(terminal), page.text('textCopied'));
    page.selectSource = page.showSources(page.sources[p.name]);
    runs.start(params.get('input') ?? '');
  }

  // After every deferred script has run, whatever their order.
  document.addEventListener('DOMContentLoaded', start);
}
