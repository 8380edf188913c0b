// SPDX-License-Identifier: MIT
// The explanation panel: a number typed, or taken from the terminal's
// output, explained by the same code as realform's, compiled to
// WebAssembly and loaded when first asked for.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // The loaded module, and an instance of it; a new instance after any
  // failure, so that one failure does not break the next explanation.
  let moduleLoad = null;
  let instanceStart = null;
  const explainer = () => {
    moduleLoad ??= page.loadModule('explain/realform_explain.js');
    instanceStart ??= moduleLoad.then((loaded) => page.startModule(loaded));
    return instanceStart;
  };

  // As many columns of the explanation as its panel holds without
  // scrolling sideways: realform's 80 on a wide screen, fewer on a phone,
  // where the explanation is wrapped for them by the same code (40 at the
  // least).
  const MOST_COLUMNS = 80;
  const FEWEST_COLUMNS = 40;
  function columnsHeld() {
    const output = byId('explain');
    const probe = document.createElement('span');
    probe.style.cssText = 'position: absolute; visibility: hidden; white-space: pre';
    probe.style.font = getComputedStyle(output).font;
    probe.textContent = '0'.repeat(MOST_COLUMNS);
    output.parentElement.append(probe);
    const column = probe.getBoundingClientRect().width / MOST_COLUMNS;
    probe.remove();
    const columns = Math.floor(page.contentWidth(output) / column);
    return Math.max(FEWEST_COLUMNS, Math.min(MOST_COLUMNS, columns));
  }

  // The explanation's text, from the module.
  async function explanationOf(text, asInteger, columns) {
    const instance = await explainer();
    // The text's length in bytes: the module takes the text whole, a NUL too.
    return instance.ccall('realform_explain', 'string', ['string', 'number', 'number', 'number'],
      [text, new TextEncoder().encode(text).length, asInteger ? 1 : 0, columns]);
  }

  async function explain() {
    const text = byId('explain-number').value;
    const output = byId('explain');
    if (text.trim() === '') {
      output.textContent = '';
      return;
    }
    const columns = columnsHeld();
    let explanation;
    try {
      explanation = await explanationOf(text, byId('explain-integer').checked, columns);
    } catch (error) {
      instanceStart = null;
      explanation = `${page.text('explanationFailed', error.message ?? error)}\n`;
    }
    // For the tests, which ask realform for the same width.
    output.dataset.columns = columns;
    output.replaceChildren(...explanation.replace(/\n$/, '').split('\n').map((line) => {
      const element = document.createElement('span');
      element.className = 'explain-line';
      element.textContent = line;
      return element;
    }));
  }

  // A number of the output, { text, real }, explained, and the
  // explanation brought into view.
  async function explainNumber({ text, real }) {
    byId('explain-number').value = text;
    byId('explain-integer').checked = !real;
    await explain();
    byId('explain').scrollIntoView({ block: 'nearest' });
  }

  // The panel's controls; the explanation made again when the panel's
  // width holds another count of columns.
  function setUp() {
    byId('explain-number').addEventListener('input', explain);
    byId('explain-integer').addEventListener('change', explain);
    addEventListener('resize', () => {
      const output = byId('explain');
      if (output.textContent !== '' && columnsHeld() !== Number(output.dataset.columns)) explain();
    });
  }

  page.explainPanel = { setUp, explainNumber, explainer, columnsHeld };
}
