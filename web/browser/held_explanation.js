// SPDX-License-Identifier: MIT
// An event of the run explained as the program held it, in #explain-held:
// its statement, what it did in words (trace_words.js), and a value
// explained once, in the explanation panel's #explain; and the source
// panel's marks: the statement that waits (aria-current="true") and the
// one explained (data-lit).
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // The marks of one run: created at its start, so that nothing of an
  // earlier run is lit. A mark is moved only where it changes: the program
  // may wait at every line of a long input. selectSource(path) shows
  // another file of the source panel (source_panel.js).
  function sourceMarks(selectSource) {
    let waiting = null; // { path, line } of the statement that waits
    let explained = null; // { path, line } of the statement explained
    const marked = { 'aria-current': null, 'data-lit': null }; // the lines that carry them

    function put(attribute, value, line) {
      if (marked[attribute] === line) return;
      marked[attribute]?.removeAttribute(attribute);
      line?.setAttribute(attribute, value);
      marked[attribute] = line;
    }

    // The file of the statement shown, then both marks put where they are.
    function mark() {
      const source = byId('source');
      const shown = source.getAttribute('aria-label');
      const lineOf = (statement) => (statement?.path === shown ? (source.children[statement.line - 1] ?? null) : null);
      put('aria-current', 'true', lineOf(waiting));
      put('data-lit', '', lineOf(explained));
    }

    for (const line of byId('source').querySelectorAll('[aria-current], [data-lit]')) {
      line.removeAttribute('aria-current');
      line.removeAttribute('data-lit');
    }

    function light(statement) {
      if (statement && byId('source').getAttribute('aria-label') !== statement.path) {
        selectSource(statement.path);
      }
      mark();
    }

    return {
      mark,
      // The program waits at this statement's read; null: it has read.
      waitAt(statement) {
        waiting = statement;
        light(statement);
      },
      explainedAt(statement) {
        explained = statement;
        light(statement);
      },
    };
  }

  // The explanation of an entry of the record, the marks lit; a value
  // explained by explainHeld, the explanation panel's.
  async function explain(entry, { record, marks, explainHeld }, { focus = false } = {}) {
    const { heading: headingText, lines, value, lit } = page.traceWords.heldText(entry, record);
    const held = byId('explain-held');
    const heading = document.createElement('p');
    heading.className = 'held-statement';
    heading.textContent = headingText;
    held.dataset.event = entry.event;
    held.dataset.bits = value ? page.heldValue.hex(value.bits, value.kind === 'integer' ? 4 : 8) : '';
    const answer = document.createElement('div');
    answer.className = 'held-answer';
    const paragraphs = (texts) =>
      texts.map((line) => Object.assign(document.createElement('p'), { textContent: line }));
    answer.append(...paragraphs(lines));
    held.replaceChildren(heading, answer);
    held.hidden = false;
    marks.explainedAt(lit);
    // A value is explained once, by the panel below: its answer, its steps
    // folded; its entry the shortest decimal form that gives the same bits.
    // Without the explaining module the value is told here in words.
    if (value) {
      const made = await explainHeld(
        { bits: value.bits, integer: value.kind === 'integer', entry: page.heldValue.shortest(value) },
        { scroll: false },
      );
      if (!made) {
        const described = page.traceWords.heldValueText(value, { bits: true });
        answer.append(...paragraphs([page.text('asHeld', described)]));
      }
    }
    // Brought into view without moving the terminal out of it, and without
    // the focus: on a phone the terminal's focus would raise the keyboard.
    held.scrollIntoView({ block: 'nearest' });
    if (focus) held.focus({ preventScroll: true });
  }

  page.heldExplanation = { sourceMarks, explain };
}
