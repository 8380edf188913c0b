// SPDX-License-Identifier: MIT
// The run explained as it runs, drawn from the console's record of it
// (run_trace.js), its words (trace_words.js) and its screen map
// (screen_map.js): the list of the run's events (#trace), each with its
// statement; a button for each number written (#numbers); which read took
// which part of the last typed lines (#typed), also underlined on the
// terminal; the statement that waits lit in the source panel; and a
// number of the output, tapped, clicked or chosen from the list, explained
// as the program held it (held_explanation.js), and marked on the terminal
// while its explanation is shown. The bits of the values are in #trace
// only while "show the bits" is ticked. page.js hands it, when it sets it
// up, what it needs of the rest of the page.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // The run being explained: its record, its screen map, its source marks,
  // the entry explained and #trace's items with their entries, made anew
  // at each run's start.
  let run = null;
  // Whether #trace tells the bits: the switch's, kept from run to run.
  let showBits = false;
  let lineTable = null;
  // What page.js handed over (setUp).
  let terminal = null;
  let given = null;

  function explain(entry) {
    run.explained = entry;
    drawMarks();
    return page.heldExplanation.explain(entry, {
      record: run.record,
      marks: run.marks,
      explainHeld: given.explainHeld,
    });
  }

  // Under each of the last typed lines, which read took which part of it;
  // above them, how many earlier lines are not listed.
  function showTyped({ typedLines, typedDropped }) {
    const { quoted, typedPartText } = page.traceWords;
    const items = typedLines.map(({ text, parts }) => {
      const item = document.createElement('li');
      const line = document.createElement('code');
      line.textContent = quoted(text.replace(/\n$/, ''));
      item.append(line, ': ');
      parts.forEach((part, k) => {
        const shown = document.createElement('span');
        shown.className = part.failed ? 'read-part failed' : 'read-part';
        shown.textContent = typedPartText(part);
        item.append(...(k > 0 ? [', ', shown] : [shown]));
      });
      if (parts.length === 0) item.append(page.text('typedNone'));
      return item;
    });
    byId('typed').replaceChildren(...items);
    const earlier = byId('typed-earlier');
    earlier.textContent = typedDropped > 0 ? page.text('typedEarlier', typedDropped) : '';
    earlier.hidden = typedDropped === 0;
    byId('typed-panel').hidden = items.length === 0;
  }

  // Each cell of the map on the terminal's rows in view, with its row in
  // view and its column.
  function forCellsInView(visit) {
    const top = terminal.buffer.active.viewportY;
    for (const { row: first, cells } of run.map.shownLines(terminal, top, top + terminal.rows - 1)) {
      cells.forEach((cell, offset) => {
        const row = first + Math.floor(offset / terminal.cols) - top;
        if (row >= 0 && row < terminal.rows) visit(cell, row, offset % terminal.cols);
      });
    }
  }

  // Whether a cell shows the entry explained: the characters of a number
  // written (or of the number inside a text), what a read took, the error
  // stop's message.
  function explainedCell(entry, cell) {
    if (entry.event === 'error stop') return cell.kind === 'error';
    if (entry.event === 'read')
      return cell.kind === 'input' && cell.at >= entry.from && cell.at < entry.to && cell.ch !== ' ';
    if (entry.event !== 'written' || cell.kind !== 'output') return false;
    const [from, to] =
      entry.number === undefined ? [entry.at, entry.at + entry.size] : [entry.numberFrom, entry.numberTo];
    return cell.at >= from && cell.at < to;
  }

  // Over the terminal's rows in view: a line under each part of a typed
  // line that a read took, alternating in colour from read to read, red
  // where the read failed; and a box round the cells of the entry
  // explained. Drawn over the screen, and drawn again when it changes.
  function drawMarks() {
    const screen = terminal.element.querySelector('.xterm-screen');
    screen.querySelector('.read-marks')?.remove();
    screen.querySelector('.held-marks')?.remove();
    if (!run) return;
    const width = screen.clientWidth / terminal.cols;
    const height = screen.clientHeight / terminal.rows;
    const layer = (className) => {
      const marks = document.createElement('div');
      marks.className = className;
      marks.setAttribute('aria-hidden', 'true');
      return marks;
    };
    const readMarks = layer('read-marks');
    // The explained cells of each row in view, as runs of columns.
    const held = new Map();
    forCellsInView((cell, row, column) => {
      const part = cell.kind === 'input' ? run.map.partAt(cell.at) : null;
      if (part) {
        const mark = document.createElement('span');
        mark.className = `read-mark ${part.kind}`;
        mark.style.left = `${column * width}px`;
        mark.style.top = `${(row + 1) * height - 2}px`;
        mark.style.width = `${width}px`;
        readMarks.append(mark);
      }
      if (!run.explained || !explainedCell(run.explained, cell)) return;
      const runs = held.get(row) ?? [];
      const last = runs.at(-1);
      if (last && last.to === column) last.to = column + 1;
      else runs.push({ from: column, to: column + 1 });
      held.set(row, runs);
    });
    const heldMarks = layer('held-marks');
    for (const [row, runs] of held) {
      for (const { from, to } of runs) {
        const mark = document.createElement('span');
        mark.className = 'held-mark';
        mark.style.left = `${from * width}px`;
        mark.style.top = `${row * height}px`;
        mark.style.width = `${(to - from) * width}px`;
        mark.style.height = `${height}px`;
        heldMarks.append(mark);
      }
    }
    if (readMarks.children.length > 0) screen.append(readMarks);
    if (heldMarks.children.length > 0) screen.append(heldMarks);
  }

  function addEvent(entry, record) {
    const { eventText, statementText, where } = page.traceWords;
    const text = eventText(entry, record, { bits: showBits });
    if (text === null) return;
    const item = document.createElement('li');
    item.dataset.event = entry.event;
    if (entry.statement) item.dataset.statement = where(entry.statement);
    item.textContent = text;
    byId('trace').append(item);
    run.traced.push({ item, entry });
    if (entry.event === 'written') {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = entry.text;
      button.title = `${statementText(entry.statement)}`;
      button.setAttribute(
        'aria-label',
        page.text('writtenBy', entry.text, statementText(entry.statement) || page.text('theProgram')),
      );
      button.dataset.bits = page.heldValue.hex(entry.bits, entry.kind === 'integer' ? 4 : 8);
      button.onclick = () => explain(entry);
      button.dataset.at = entry.at;
      const li = document.createElement('li');
      li.append(button);
      byId('numbers').append(li);
    }
    if (entry.event === 'error stop') explain(entry);
  }

  // The item under a pointer, found once for a tap: on its pointerdown,
  // then taken by its click at the same cell.
  let pressed = null; // { run, row, column, item }
  function itemAt(event) {
    const cell = run && terminal ? page.terminal.cellAt(terminal, event) : null;
    if (!cell) return null;
    const same = pressed && pressed.run === run && pressed.row === cell.row && pressed.column === cell.column;
    const item = same ? pressed.item : run.map.itemAt(terminal, cell, run.record);
    pressed = { run, ...cell, item };
    return item;
  }

  // The marks under the terminal, drawn again after the terminal draws (a
  // scroll, a resize), once a frame at most.
  function redrawMarksOnRender() {
    let pending = false;
    terminal.onRender(() => {
      if (pending || !run || (run.map.parts.length === 0 && !run.explained)) return;
      pending = true;
      page.afterDrawn(() => {
        pending = false;
        drawMarks();
      });
    });
  }

  // A new run: its record, its map and its marks, the lists emptied.
  function startRun(program) {
    const record = new page.RunTrace(lineTable, page.sources[program.name]);
    run = {
      record,
      map: new page.ScreenMap(),
      marks: page.heldExplanation.sourceMarks(given.selectSource),
      explained: null,
      traced: [],
    };
    given.forTests.trace = record;
    byId('trace').replaceChildren();
    byId('numbers').replaceChildren();
    byId('numbers-none').hidden = true;
    showTyped(run.map);
    byId('explain-held').hidden = true;
    run.marks.mark();
    drawMarks();
  }

  // The switch "show the bits": #trace told again, with or without them.
  function showBitsAsTicked(box) {
    showBits = box.checked;
    if (!run) return;
    for (const { item, entry } of run.traced) {
      item.textContent = page.traceWords.eventText(entry, run.record, { bits: showBits });
    }
  }

  // An event of the console's record.
  function recorded(event) {
    // The run starts before its module has loaded; its events come after.
    if (lineTable) run.record.lineTable = lineTable;
    const entry = run.record.record(event);
    if (!entry) return;
    addEvent(entry, run.record);
    if (entry.event !== 'read') return;
    run.map.addRead(entry, page.traceWords.takenParts(entry, run.record));
    showTyped(run.map);
    terminal.write('', drawMarks);
  }

  // Numbers that cout still held when the error stop dropped its buffer
  // were never shown: said so on their buttons.
  function runEnded() {
    // A program that writes no numbers: said in a line, not an empty list.
    byId('numbers-none').hidden = byId('numbers').children.length > 0;
    for (const button of byId('numbers').querySelectorAll('button')) {
      if (Number(button.dataset.at) < run.record.outputShown) continue;
      button.classList.add('dropped');
      button.title += ` ${page.text('neverShown')}`;
    }
  }

  // Set up for each program shown, once its run has started, with what it
  // needs of the rest of the page: the terminal; the run's events (run.js,
  // those told before told again in order); the program's load
  // (module_loader.js), for its line table; the test hooks to fill;
  // selectSource(path), which shows a file in the source panel;
  // explainHeld, the explanation panel's; and signal, aborted when the
  // program is taken off the page, which ends what was set up on the page's
  // own elements and empties the lists. Returns explainAt(event).
  function setUp({ terminal: theTerminal, events, programLoad, forTests, selectSource, explainHeld, signal }) {
    terminal = theTerminal;
    given = { forTests, selectSource, explainHeld };
    run = null;
    lineTable = null;
    pressed = null;
    signal.addEventListener('abort', () => {
      run = null;
      given.forTests.trace = null;
      for (const id of ['trace', 'numbers', 'typed']) byId(id).replaceChildren();
      byId('typed-panel').hidden = true;
      byId('numbers-none').hidden = true;
      byId('explain-held').replaceChildren();
      byId('explain-held').hidden = true;
    });
    const bitsBox = byId('show-bits');
    bitsBox.checked = showBits;
    bitsBox.addEventListener('change', () => showBitsAsTicked(bitsBox), { signal });
    redrawMarksOnRender();
    programLoad?.then(
      (loaded) => {
        if (!signal.aborted) lineTable = loaded.lines;
      },
      () => {},
    );
    const on = (type, listener) => events.addEventListener(type, ({ detail }) => listener(detail));
    on('runstart', ({ program }) => startRun(program));
    on('programwrite', ({ fd, bytes }) => run.map.add(run.record.shown(fd, new TextDecoder().decode(bytes))));
    on('programread', ({ bytes }) => {
      run.map.add(run.record.typed(bytes));
      run.marks.waitAt(null);
    });
    on('record', recorded);
    on('runend', runEnded);
    on('wait', () => run.marks.waitAt(run.record.waiting));
    // A tab chosen shows its lines anew: the marks again.
    const sourceShown = new MutationObserver(() => run?.marks.mark());
    sourceShown.observe(byId('source'), { childList: true });
    signal.addEventListener('abort', () => sourceShown.disconnect());
    // A tap on an item of the output is taken before the terminal sees it,
    // so that the terminal does not take the focus (on a phone the
    // keyboard would rise over the explanation); a tap elsewhere on the
    // terminal focuses it as ever.
    terminal.element.parentElement.addEventListener(
      'pointerdown',
      (event) => {
        if (itemAt(event)) {
          event.preventDefault();
          event.stopPropagation();
        }
      },
      { capture: true, signal },
    );
    return { explainAt };
  }

  // The explanation of what is under a click or tap, if the map knows it.
  function explainAt(event) {
    const item = itemAt(event);
    pressed = null;
    if (!item) return false;
    explain(item);
    return true;
  }

  page.tracePanel = { setUp };
}
