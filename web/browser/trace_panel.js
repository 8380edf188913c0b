// SPDX-License-Identifier: MIT
// The run explained as it runs, drawn from the console's record of it
// (run_trace.js), its words (trace_words.js) and its screen map
// (screen_map.js): the list of the run's events (#trace), each with its
// statement; a button for each number written (#numbers); which read took
// which part of the last typed lines (#typed), also underlined on the
// terminal; the statement that waits lit in the source panel; and a
// number of the output, tapped, clicked or chosen from the list, explained
// as the program held it (held_explanation.js). page.js hands it, when it
// sets it up, what it needs of the rest of the page.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // The run being explained: its record, its screen map and its source
  // marks, made anew at each run's start.
  let run = null;
  let lineTable = null;
  // What page.js handed over (setUp).
  let terminal = null;
  let given = null;

  const explain = (entry) =>
    page.heldExplanation.explain(entry, { record: run.record, marks: run.marks, explainHeld: given.explainHeld });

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

  // On the terminal's rows in view, a line under each part of a typed line
  // that a read took, alternating in colour from read to read, red where
  // the read failed: drawn over the screen, and drawn again when it changes.
  function drawReadMarks() {
    const screen = terminal.element.querySelector('.xterm-screen');
    screen.querySelector('.read-marks')?.remove();
    if (!run || run.map.parts.length === 0) return;
    const marks = document.createElement('div');
    marks.className = 'read-marks';
    marks.setAttribute('aria-hidden', 'true');
    const top = terminal.buffer.active.viewportY;
    const width = screen.clientWidth / terminal.cols;
    const height = screen.clientHeight / terminal.rows;
    for (const { row: first, cells } of run.map.shownLines(terminal, top, top + terminal.rows - 1)) {
      cells.forEach((cell, offset) => {
        if (cell.kind !== 'input') return;
        const row = first + Math.floor(offset / terminal.cols) - top;
        const part = row >= 0 && row < terminal.rows ? run.map.partAt(cell.at) : null;
        if (!part) return;
        const mark = document.createElement('span');
        mark.className = `read-mark ${part.kind}`;
        mark.style.left = `${(offset % terminal.cols) * width}px`;
        mark.style.top = `${(row + 1) * height - 2}px`;
        mark.style.width = `${width}px`;
        marks.append(mark);
      });
    }
    screen.append(marks);
  }

  function addEvent(entry, record) {
    const { eventText, statementText, where } = page.traceWords;
    const text = eventText(entry, record);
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

  // The terminal's rows: as many as the run has filled, never fewer than a
  // few, up to a screenful (a paste of thousands of lines scrolls), grown
  // as the run writes more. More rows at the same width move nothing that
  // is shown, so the line discipline, which follows the cursor from what
  // it shows, is not told: it would draw the line being typed again.
  const MOST_ROWS = 24;
  let going = false;
  let rows = null;
  function fitRows() {
    const buffer = terminal.buffer.active;
    const fitted = Math.max(page.terminal.FEWEST_ROWS, Math.min(MOST_ROWS, buffer.baseY + buffer.cursorY + 1));
    const needed = going ? Math.max(fitted, rows ?? 0) : fitted;
    if (needed === rows) return;
    rows = needed;
    if (going) terminal.resize(terminal.cols, needed);
    else given.fitTo(rows);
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
      if (pending || !run || run.map.parts.length === 0) return;
      pending = true;
      page.afterDrawn(() => {
        pending = false;
        drawReadMarks();
      });
    });
  }

  // A new run: its record, its map and its marks, the lists emptied.
  function startRun(program) {
    const record = new page.RunTrace(lineTable, page.sources[program.name]);
    run = { record, map: new page.ScreenMap(), marks: page.heldExplanation.sourceMarks(given.selectSource) };
    given.forTests.trace = record;
    byId('trace').replaceChildren();
    byId('numbers').replaceChildren();
    byId('numbers-none').hidden = true;
    showTyped(run.map);
    byId('explain-held').hidden = true;
    run.marks.mark();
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
    terminal.write('', drawReadMarks);
  }

  // Numbers that cout still held when the error stop dropped its buffer
  // were never shown: said so on their buttons.
  function runEnded() {
    going = false;
    fitRows();
    // A program that writes no numbers: said in a line, not an empty list.
    byId('numbers-none').hidden = byId('numbers').children.length > 0;
    for (const button of byId('numbers').querySelectorAll('button')) {
      if (Number(button.dataset.at) < run.record.outputShown) continue;
      button.classList.add('dropped');
      button.title += ` ${page.text('neverShown')}`;
    }
  }

  // Set up once, with what it needs of the rest of the page: the terminal;
  // the run's events (run.js); the program's load (module_loader.js), for
  // its line table; the test hooks to fill; fitTo(rows), which fits the
  // terminal to its column with so many rows; selectSource(path), which
  // shows a file in the source panel; and explainHeld, the explanation
  // panel's. Returns explainAt(event), and fit(), which fits the terminal
  // again with the rows that the run has filled.
  function setUp({ terminal: theTerminal, events, programLoad, forTests, fitTo, selectSource, explainHeld }) {
    terminal = theTerminal;
    given = { forTests, fitTo, selectSource, explainHeld };
    // The panel comes once the run has started, with the fewest rows
    // (page.js fits them before): the run's events, told again, fit the rest.
    rows = terminal.rows;
    redrawMarksOnRender();
    programLoad?.then(
      (loaded) => {
        lineTable = loaded.lines;
      },
      () => {},
    );
    const on = (type, listener) => events.addEventListener(type, ({ detail }) => listener(detail));
    on('output', () => terminal.write('', fitRows));
    on('runstart', ({ program }) => {
      going = true;
      startRun(program);
    });
    on('programwrite', ({ fd, bytes }) => run.map.add(run.record.shown(fd, new TextDecoder().decode(bytes))));
    on('programread', ({ bytes }) => {
      run.map.add(run.record.typed(bytes));
      run.marks.waitAt(null);
    });
    on('record', recorded);
    on('runend', runEnded);
    on('wait', () => run.marks.waitAt(run.record.waiting));
    // A tab chosen shows its lines anew: the marks again.
    new MutationObserver(() => run?.marks.mark()).observe(byId('source'), { childList: true });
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
      true,
    );
    return { explainAt, fit: () => fitTo(rows) };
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
