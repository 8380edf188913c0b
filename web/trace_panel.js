// SPDX-License-Identifier: MIT
// The run explained as it runs, from the console's record of it
// (run_trace.js): the list of the run's events (#trace), each with its
// statement; a button for each number written (#numbers); which read took
// which part of each typed line (#typed); the statement that waits lit in
// the source panel (aria-current="true" on its line); and a number of the
// output, tapped, clicked or chosen from the list, explained as the
// program held it: its statement in #explain-held and lit, the value
// explained once, in the explanation panel's #explain.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);
  const hex = (bits, digits) => page.heldValue.hex(bits, digits);

  let trace = null;
  let lineTable = null;
  let terminal = null;
  let waitingLit = null;   // { path, line } of the statement that waits
  let explainedLit = null; // { path, line } of the statement explained
  let waiting = false;

  const quoted = (text) => `"${text.replace(/\n/g, '\\n').replace(/\t/g, '\\t')}"`;
  const where = (statement) => (statement ? `${statement.name}:${statement.line}` : page.text('theConsole'));
  const statementText = (statement) => (statement ? `${where(statement)}  ${statement.short}` : '');

  // The byte a read stopped at, in words.
  function stopText(stop) {
    if (stop === -1) return page.text('stopAtEnd');
    if (stop === 10) return page.text('stopAtLineEnd');
    if (stop === 32) return page.text('stopAtBlank');
    return page.text('stopAt', quoted(String.fromCharCode(stop)));
  }

  const WHITE_SPACE = /^[ \t\n\v\f\r]*/;

  // What a read took: the white space it skipped, and the rest.
  function takenParts(read) {
    const all = trace.inputText(read.from, read.to);
    const skipped = all.match(WHITE_SPACE)[0];
    return { skipped, number: all.slice(skipped.length) };
  }

  // Why a read failed, from the bytes it took and the byte it stopped at.
  function failureReason(read, number) {
    if (read.stop === -1 && number === '') return page.text('failedAtEnd');
    if (read.kind === 'real' && /[eE][+-]?$/.test(number)) return page.text('failedExponent');
    const at = read.stop === -1 ? page.text('theEndOfInput') : quoted(String.fromCharCode(read.stop));
    if (read.kind === 'real') {
      return number === '' ? page.text('cannotBeginReal', at) : page.text('cannotContinueReal', at);
    }
    return number === '' ? page.text('cannotBeginInteger', at) : page.text('cannotContinueInteger', at);
  }

  function valueText(kind, bits) {
    return kind === 'integer' ? String(page.heldValue.integerOf(bits)) : page.heldValue.exactFloat(bits);
  }

  // A read in words, for #trace and for the explanation.
  function readText(read) {
    if (read.outcome === 'failed before') return page.text('readFailedBefore');
    const { skipped, number } = takenParts(read);
    const took = skipped ? page.text('readSkippedTook', quoted(skipped), quoted(number))
      : page.text('readTook', quoted(number));
    if (read.outcome === 'failed') return page.text('readFailed', took, failureReason(read, number));
    const bits = read.kind === 'integer' ? hex(read.bits, 4) : hex(read.bits, 8);
    const stored = `${valueText(read.kind, read.bits)} (${page.text('bits', bits)})`;
    return page.text('readStored', took, stopText(read.stop), stored);
  }

  // The flags by the words of the console's message, which stay as the
  // program writes them, and what each means.
  const FLAGS = [[1, 'Domain', () => page.text('flagDomain')], [2, 'Divide by 0', () => page.text('flagDivide')],
    [4, 'Overflow', () => page.text('flagOverflow')]];

  const OPERATIONS = {
    addition: (left, right, result) => page.text('additionGives', left, right, result),
    subtraction: (left, right, result) => page.text('subtractionGives', left, right, result),
    multiplication: (left, right, result) => page.text('multiplicationGives', left, right, result),
    division: (left, right, result) => page.text('divisionGives', left, right, result),
    conversion: (left, right, result) => page.text('conversionGives', left, result),
    'multiply-add': (left, right, result, addend) => page.text('multiplyAddGives', `${left} * ${right}`, addend, result),
  };

  // A real operation of the program that gave an infinity or a NaN.
  function operationText(operation) {
    const { shortestOf } = page.heldValue;
    let result = 'NaN';
    if (operation.result < 0) result = page.text('minusInfinity');
    else if (operation.result > 0) result = page.text('infinity');
    return OPERATIONS[operation.operation](shortestOf(operation.left), shortestOf(operation.right), result,
      shortestOf(operation.addend));
  }

  // The error stop in words: its message, the operation that raised the
  // flag and what the message means.
  function errorStopText(stop) {
    const [, kind, meaning] = FLAGS.find(([flag]) => (stop.flags & flag) !== 0) ?? FLAGS[2];
    const raised = trace.events.filter((e) => e.event === 'flags raised' && (e.flags & stop.flags) !== 0).at(0);
    const at = raised ?? stop;
    const operation = trace.events.slice(0, at.index).find((e) => e.event === 'operation');
    const lines = [`Floating point error: ${kind}.`];
    if (operation) {
      lines.push(page.text('raisedAt', `${where(operation.statement)}  ${operation.statement?.text ?? ''}`,
        operationText(operation)));
      lines.push(page.text('foundAt', statementText(stop.statement)));
    } else {
      lines.push(page.text('raisedByConsole', statementText(at.statement)));
    }
    lines.push(page.text('errorStopMeans', meaning()));
    return lines;
  }

  // One event in words, or null for those #trace leaves out (texts).
  function eventText(entry) {
    if (entry.event === 'read') return `${statementText(entry.statement)}: ${readText(entry)}`;
    if (entry.event === 'error stop') return errorStopText(entry).join(' ');
    if (entry.event === 'operation') {
      return `${where(entry.statement)}  ${entry.statement?.text ?? ''} (${operationText(entry)})`;
    }
    if (entry.event === 'written' && (entry.kind === 'integer' || entry.kind === 'real')) {
      return page.text('traceWrote', statementText(entry.statement), page.heldValue.describe(entry));
    }
    return null;
  }

  // The source panel's marks: the statement that waits, and the one
  // explained; the file of the one marked last is shown.
  function mark() {
    const source = byId('source');
    for (const line of source.querySelectorAll('[aria-current], [data-lit]')) {
      line.removeAttribute('aria-current');
      line.removeAttribute('data-lit');
    }
    const shown = source.getAttribute('aria-label');
    if (waitingLit && waiting && waitingLit.path === shown) {
      source.children[waitingLit.line - 1]?.setAttribute('aria-current', 'true');
    }
    if (explainedLit && explainedLit.path === shown) source.children[explainedLit.line - 1]?.setAttribute('data-lit', '');
  }

  function light(statement) {
    if (!statement) return;
    if (byId('source').getAttribute('aria-label') !== statement.path) page.selectSource?.(statement.path);
    mark();
  }

  // The explanation of an event, in #explain-held: the statement, the
  // answer, the steps folded.
  async function explain(entry, { focus = false } = {}) {
    const held = byId('explain-held');
    const heading = document.createElement('p');
    heading.className = 'held-statement';
    const lines = [];
    let value = null;
    if (entry.event === 'written' && (entry.kind === 'integer' || entry.kind === 'real')) {
      heading.textContent = page.text('heldWrote', statementText(entry.statement), entry.text);
      value = entry;
    } else if (entry.event === 'written') {
      heading.textContent = statementText(entry.statement);
      lines.push(page.text('programText', quoted(entry.number)));
    } else if (entry.event === 'read') {
      heading.textContent = statementText(entry.statement);
      lines.push(page.text('theRead', readText(entry)));
      if (entry.outcome === 'stored') value = { kind: entry.kind, bits: entry.bits, text: valueText(entry.kind, entry.bits) };
    } else if (entry.event === 'error stop') {
      const operation = trace.events.find((e) => e.event === 'operation');
      heading.textContent = operation ? `${where(operation.statement)}  ${operation.statement?.text ?? ''}`
        : statementText(entry.statement);
      lines.push(...errorStopText(entry));
    }
    held.dataset.event = entry.event;
    held.dataset.bits = value ? hex(value.bits, value.kind === 'integer' ? 4 : 8) : '';
    const answer = document.createElement('div');
    answer.className = 'held-answer';
    const paragraphs = (texts) => texts.map((line) => Object.assign(document.createElement('p'), { textContent: line }));
    answer.append(...paragraphs(lines));
    held.replaceChildren(heading, answer);
    held.hidden = false;
    // An error stop lights the operation that raised its flag, where known.
    const operation = entry.event === 'error stop' ? trace.events.find((e) => e.event === 'operation') : null;
    explainedLit = operation?.statement ?? entry.statement;
    light(explainedLit);
    // A value is explained once, by the panel below: its answer, its steps
    // folded; its entry the shortest decimal form that gives the same bits.
    // Without the explaining module the value is told here in words.
    if (value) {
      byId('explain-number').value = page.heldValue.shortest(value);
      byId('explain-integer').checked = value.kind === 'integer';
      const made = await page.explainPanel.explainHeld({ bits: value.bits, integer: value.kind === 'integer' },
        { scroll: false });
      if (!made) answer.append(...paragraphs([page.text('asHeld', page.heldValue.describe(value))]));
    }
    // Brought into view without moving the terminal out of it, and without
    // the focus: on a phone the terminal's focus would raise the keyboard.
    held.scrollIntoView({ block: 'nearest' });
    if (focus) held.focus({ preventScroll: true });
  }

  // The item of the screen under a point: the character's place in the
  // pieces that the terminal showed, and what it belongs to.
  function itemAt(event) {
    const cell = trace && terminal ? page.terminal.cellAt(terminal, event) : null;
    if (!cell) return null;
    const { column, row: target } = cell;
    const buffer = terminal.buffer.active;
    let logical = -1;
    let start = 0;
    let text = '';
    for (let i = 0; i <= target && i < buffer.length; ++i) {
      const line = buffer.getLine(i);
      if (!line.isWrapped || logical < 0) {
        ++logical;
        start = i;
        text = '';
      }
      text += line.translateToString(true);
    }
    for (let i = target + 1; i < buffer.length && buffer.getLine(i).isWrapped; ++i) {
      text += buffer.getLine(i).translateToString(true);
    }
    const model = trace.screenLines()[logical];
    // Where the screen is not what the pieces make (text typed ahead of a
    // read), the screen alone is known.
    if (!model || model.map((c) => c.ch).join('').replace(/ +$/, '') !== text.replace(/ +$/, '')) return null;
    const offset = (target - start) * terminal.cols + column;
    const shown = model[offset];
    if (!shown) return null;
    if (shown.kind === 'error') return trace.errorStop();
    if (shown.kind === 'input') return trace.readAt(shown.at);
    const written = trace.writeAt(shown.at);
    if (!written || written.kind === 'integer' || written.kind === 'real') return written;
    // A number inside a text of the program: the run of digits around it.
    const characters = model.map((c) => c.ch);
    if (!/[0-9]/.test(characters[offset])) return null;
    let from = offset;
    let to = offset + 1;
    while (from > 0 && /[0-9.]/.test(characters[from - 1])) --from;
    if (from > 0 && characters[from - 1] === '-') --from;
    while (to < characters.length && /[0-9.]/.test(characters[to])) ++to;
    return { ...written, number: characters.slice(from, to).join('') };
  }

  // Under each typed line, which read took which part of it.
  function showTyped() {
    const list = byId('typed');
    const items = [];
    let at = 0;
    const encoder = new TextEncoder();
    // Where a read's number begins, past the white space it skipped; a read
    // that took nothing belongs where it stopped.
    const begins = (read) => read.from + encoder.encode(takenParts(read).skipped).length;
    for (const piece of trace.pieces.filter((p) => p.kind === 'input')) {
      const size = encoder.encode(piece.text).length;
      const reads = trace.reads().filter((r) => r.outcome !== 'failed before' && begins(r) >= at &&
        begins(r) < at + size);
      const item = document.createElement('li');
      const line = document.createElement('code');
      line.textContent = quoted(piece.text.replace(/\n$/, ''));
      item.append(line, ': ');
      const parts = reads.map((read) => {
        const { number } = takenParts(read);
        const part = document.createElement('span');
        part.className = read.outcome === 'failed' ? 'read-part failed' : 'read-part';
        const by = read.statement ? read.statement.short : page.text('aRead');
        part.textContent = read.outcome === 'failed' ? page.text('typedFailed', quoted(number), by)
          : `${quoted(number)} → ${by}`;
        return part;
      });
      parts.forEach((part, k) => item.append(...(k > 0 ? [', ', part] : [part])));
      if (parts.length === 0) item.append(page.text('typedNone'));
      items.push(item);
      at += size;
    }
    list.replaceChildren(...items);
    byId('typed-panel').hidden = items.length === 0;
  }

  // On the terminal, a line under each part of a typed line that a read
  // took, alternating in colour from read to read, red where the read
  // failed: drawn over the screen, and drawn again when it changes.
  function drawReadMarks() {
    const screen = terminal.element.querySelector('.xterm-screen');
    screen.querySelector('.read-marks')?.remove();
    if (!trace) return;
    const marks = document.createElement('div');
    marks.className = 'read-marks';
    marks.setAttribute('aria-hidden', 'true');
    const buffer = terminal.buffer.active;
    const rowOf = [];  // the first buffer row of each logical line
    for (let i = 0; i < buffer.length; ++i) if (!buffer.getLine(i).isWrapped || i === 0) rowOf.push(i);
    const width = screen.clientWidth / terminal.cols;
    const height = screen.clientHeight / terminal.rows;
    const encoder = new TextEncoder();
    const reads = trace.reads().filter((r) => r.outcome !== 'failed before');
    const parts = reads.map((read, k) => ({
      from: read.from + encoder.encode(takenParts(read).skipped).length,
      to: Math.max(read.to, read.from + encoder.encode(takenParts(read).skipped).length + (read.outcome === 'failed' ? 1 : 0)),
      kind: read.outcome === 'failed' ? 'failed' : k % 2 === 0 ? 'even' : 'odd',
    }));
    trace.screenLines().forEach((line, logical) => {
      line.forEach((cell, offset) => {
        if (cell.kind !== 'input') return;
        const part = parts.find((p) => cell.at >= p.from && cell.at < p.to);
        if (!part || rowOf[logical] === undefined) return;
        const row = rowOf[logical] + Math.floor(offset / terminal.cols) - buffer.viewportY;
        if (row < 0 || row >= terminal.rows) return;
        const mark = document.createElement('span');
        mark.className = `read-mark ${part.kind}`;
        mark.style.left = `${(offset % terminal.cols) * width}px`;
        mark.style.top = `${(row + 1) * height - 2}px`;
        mark.style.width = `${width}px`;
        marks.append(mark);
      });
    });
    screen.append(marks);
  }

  function addEvent(entry) {
    const text = eventText(entry);
    if (text === null) return;
    const item = document.createElement('li');
    item.dataset.event = entry.event;
    if (entry.statement) item.dataset.statement = where(entry.statement);
    item.textContent = text;
    byId('trace').append(item);
    if (entry.event === 'written') {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = entry.text;
      button.title = `${statementText(entry.statement)}`;
      button.setAttribute('aria-label', page.text('writtenBy', entry.text, statementText(entry.statement) ||
        page.text('theProgram')));
      button.dataset.bits = hex(entry.bits, entry.kind === 'integer' ? 4 : 8);
      button.onclick = () => explain(entry);
      button.dataset.at = entry.at;
      const li = document.createElement('li');
      li.append(button);
      byId('numbers').append(li);
    }
    if (entry.event === 'error stop') explain(entry);
  }

  // The terminal's rows: as many as the run has filled, never fewer than a
  // few, up to a screenful (a paste of thousands of lines scrolls), grown
  // as the run writes more. More rows at the same width move nothing that
  // is shown, so the line discipline, which follows the cursor from what
  // it shows, is not told: it would draw the line being typed again.
  const FEWEST_ROWS = 4;
  const MOST_ROWS = 24;
  let going = false;
  function fitRows() {
    const buffer = terminal.buffer.active;
    const fitted = Math.max(FEWEST_ROWS, Math.min(MOST_ROWS, buffer.baseY + buffer.cursorY + 1));
    const needed = going ? Math.max(fitted, page.terminalRows ?? 0) : fitted;
    if (needed === page.terminalRows) return;
    page.terminalRows = needed;
    if (going) terminal.resize(terminal.cols, needed);
    else page.fitTerminal?.();
  }

  // The explanations, of a held value and of a number typed into the
  // panel's entry, are shown together: on a wide screen beside the
  // terminal, above the glossary; on a narrow one right below the
  // terminal's controls, so that a tap shows them without moving the
  // terminal out of view.
  const wideLayout = matchMedia('(min-width: 72rem)');
  function placeHeldPanel() {
    const panel = byId('held-panel');
    if (!panel.contains(byId('explain'))) panel.append(byId('explain'));
    if (wideLayout.matches) byId('help').before(panel);
    else document.querySelector('.terminal-side .controls').after(panel);
  }

  function setUp(theTerminal) {
    terminal = theTerminal;
    placeHeldPanel();
    wideLayout.addEventListener('change', placeHeldPanel);
    fitRows();
    page.events.addEventListener('output', () => terminal.write('', fitRows));
    // Drawn again after the terminal draws (a scroll, a resize), once a
    // frame at most.
    let marksPending = false;
    terminal.onRender(() => {
      if (marksPending || !trace || trace.reads().length === 0) return;
      marksPending = true;
      requestAnimationFrame(() => {
        marksPending = false;
        drawReadMarks();
      });
    });
    page.chosenProgramLoad?.then((loaded) => { lineTable = loaded.lines; }, () => {});
    page.events.addEventListener('runstart', ({ detail }) => {
      going = true;
      trace = new page.RunTrace(lineTable, page.sources[detail.program.name]);
      page.forTests.trace = trace;
      waitingLit = explainedLit = null;
      waiting = false;
      byId('trace').replaceChildren();
      byId('numbers').replaceChildren();
      byId('numbers-none').hidden = true;
      byId('typed').replaceChildren();
      byId('typed-panel').hidden = true;
      byId('explain-held').hidden = true;
      mark();
    });
    page.events.addEventListener('programwrite', ({ detail }) => {
      trace.shown(detail.fd, new TextDecoder().decode(detail.bytes));
    });
    page.events.addEventListener('programread', ({ detail }) => {
      trace.typed(detail.bytes);
      waiting = false;
      mark();
    });
    page.events.addEventListener('record', ({ detail }) => {
      // The run starts before its module has loaded; its events come after.
      if (lineTable) trace.lineTable = lineTable;
      const entry = trace.record(detail);
      if (entry) addEvent(entry);
      if (entry?.event === 'read') {
        showTyped();
        terminal.write('', drawReadMarks);
      }
    });
    // Numbers that cout still held when the error stop dropped its buffer
    // were never shown: said so on their buttons.
    page.events.addEventListener('runend', () => {
      going = false;
      fitRows();
      // A program that writes no numbers: said in a line, not an empty list.
      byId('numbers-none').hidden = byId('numbers').children.length > 0;
      for (const button of byId('numbers').querySelectorAll('button')) {
        if (Number(button.dataset.at) < trace.outputShown) continue;
        button.classList.add('dropped');
        button.title += ` ${page.text('neverShown')}`;
      }
    });
    page.events.addEventListener('wait', () => {
      waiting = true;
      waitingLit = trace.waiting;
      light(waitingLit);
    });
    // A tab chosen shows its lines anew: the marks again.
    new MutationObserver(mark).observe(byId('source'), { childList: true });
    // A tap on an item of the output is taken before the terminal sees it,
    // so that the terminal does not take the focus (on a phone the
    // keyboard would rise over the explanation); a tap elsewhere on the
    // terminal focuses it as ever.
    terminal.element.parentElement.addEventListener('pointerdown', (event) => {
      if (itemAt(event)) {
        event.preventDefault();
        event.stopPropagation();
      }
    }, true);
  }

  // The explanation of what is under a click or tap, if the trace knows it.
  function explainAt(event) {
    const item = itemAt(event);
    if (!item) return false;
    explain(item);
    return true;
  }

  page.tracePanel = { setUp, explainAt };
}
