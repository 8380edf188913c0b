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
    instanceStart ??= moduleLoad
      .then((loaded) => page.startModule(loaded))
      .then((instance) => page.languages.teachRealform(instance).then(() => instance));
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

  // The explanation of a text, which goes to the module through its heap:
  // a text of any length, as far as the module's memory holds it. Each
  // answer is the module's until its next call.
  async function explanationOf(text, asInteger, columns) {
    const instance = await explainer();
    const bytes = new TextEncoder().encode(text);
    const address = instance._malloc(Math.max(1, bytes.length));
    if (address === 0) return page.text('numberTooLong', bytes.length);
    try {
      instance.HEAPU8.set(bytes, address);
      return instance.UTF8ToString(instance._realform_explain(address, bytes.length, asInteger ? 1 : 0, columns));
    } finally {
      instance._free(address);
    }
  }

  // The explanation of a value as the program held it: a float's bits, or
  // a 16-bit integer's.
  async function explanationOfBits(bits, asInteger, columns) {
    const instance = await explainer();
    return instance.UTF8ToString(instance._realform_explain_bits(bits >>> 0, asInteger ? 1 : 0, columns));
  }

  // The lines of a text, each an element of its own.
  const linesOf = (text) =>
    text.split('\n').map((line) => {
      const element = document.createElement('span');
      element.className = 'explain-line';
      element.textContent = line;
      return element;
    });

  // Shows an explanation: its plain answer, then its steps, which come
  // after the first blank line, folded until asked for. Made by
  // explanationOf or explanationOfBits with the count of columns the panel
  // holds. Tells whether the module made it; the answer, unwrapped, is
  // answerShown's.
  let shown = null;
  let answerShown = '';
  async function show(make) {
    shown = make;
    const output = byId('explain');
    const columns = columnsHeld();
    let explanation;
    let made = true;
    try {
      explanation = await make(columns);
    } catch (error) {
      instanceStart = null;
      made = false;
      explanation = `${page.text('explanationFailed', error.message ?? error)}\n`;
    }
    // For the tests, which ask realform for the same width.
    output.dataset.columns = columns;
    const [answer, ...steps] = explanation.replace(/\n$/, '').split('\n\n');
    answerShown = answer
      .split('\n')
      .map((line) => line.trim())
      .join(' ');
    const answerPart = document.createElement('div');
    answerPart.className = 'explain-answer';
    answerPart.append(...linesOf(answer));
    output.replaceChildren(answerPart);
    if (steps.length > 0) {
      const details = document.createElement('details');
      details.className = 'explain-steps';
      const summary = document.createElement('summary');
      summary.dataset.text = 'theSteps';
      summary.textContent = page.text('theSteps');
      details.append(summary, ...linesOf(steps.join('\n\n')));
      output.append(details);
    }
    return made;
  }

  async function explain() {
    const text = byId('explain-number').value;
    if (text.trim() === '') {
      shown = null;
      byId('explain').textContent = '';
      return;
    }
    await show((columns) => explanationOf(text, byId('explain-integer').checked, columns));
  }

  // A number of the output, { text, real }, explained, and the
  // explanation brought into view; resolves with its plain answer in one
  // line.
  async function explainNumber({ text, real }) {
    byId('explain-number').value = text;
    byId('explain-integer').checked = !real;
    await explain();
    byId('explain').scrollIntoView({ block: 'nearest' });
    return answerShown;
  }

  // The panel's controls; the explanation made again when the panel's
  // width holds another count of columns. The panel's own size is watched,
  // not the window's: it also narrows when the panel moves beside the
  // terminal, or when the page grows a scroll bar.
  function setUp() {
    byId('explain-number').addEventListener('input', explain);
    byId('explain-integer').addEventListener('change', explain);
    const output = byId('explain');
    new ResizeObserver(() => {
      if (output.textContent !== '' && columnsHeld() !== Number(output.dataset.columns)) show(shown);
    }).observe(output);
    // A number typed before the panel was set up (on a slow link, before
    // the later parts came) is explained now.
    if (byId('explain-number').value.trim() !== '') explain();
  }

  // The panel as a new program finds it: no number, no explanation.
  function clear() {
    shown = null;
    byId('explain-number').value = '';
    byId('explain-integer').checked = false;
    byId('explain').replaceChildren();
  }

  // A value that the program held, { bits, integer, entry }, explained,
  // the panel's entry showing entry, a decimal form of it; brought into
  // view unless the caller places it. Tells whether the module made the
  // explanation.
  async function explainHeld({ bits, integer, entry }, { scroll = true } = {}) {
    byId('explain-number').value = entry;
    byId('explain-integer').checked = integer;
    const made = await show((columns) => explanationOfBits(bits, integer, columns));
    if (scroll) byId('explain').scrollIntoView({ block: 'nearest' });
    return made;
  }

  page.explainPanel = { setUp, clear, explainNumber, explainHeld, explainer, columnsHeld };
}
