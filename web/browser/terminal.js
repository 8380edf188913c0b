// SPDX-License-Identifier: MIT
// The terminal: xterm.js fitted to its column, its screen read back as
// text, the number under a point of it, and the three ways that typed
// text arrives: keys, a paste, and the text-input path (an input method,
// dictation, an on-screen keyboard's suggestion).
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const TERMINAL_ROWS = 24;
  // Fewer on a narrow screen, so that the buttons below stay on the first
  // screen; no program's run needs more than a dozen.
  const NARROW_TERMINAL_ROWS = 16;
  const LARGEST_FONT = 15;
  // The widest line that a program writes, "Esszimmerfläche beträgt
  // 135.416672 Quadratfuss", shows whole at the narrowest.
  const FEWEST_COLUMNS = 46;
  const MOST_COLUMNS = 80;
  // The rows that a run's output fills (fitRowsToRuns).
  const FEWEST_ROWS = 4;
  const MOST_ROWS = 24;

  // The terminal as large as its column allows: the largest font at which
  // the fewest columns fit, and as many columns as fit at that font.
  // With as many rows as asked, or, where rows is null, as the columns
  // give. Calls resized(columns, rows) when its size changes.
  function fit(terminal, resized, rows = null) {
    const box = terminal.element.parentElement;
    const available = page.contentWidth(box);
    const screen = box.querySelector('.xterm-screen');
    const cellPerPixel = screen.getBoundingClientRect().width / terminal.cols / terminal.options.fontSize;
    const fontSize = Math.max(
      6,
      Math.min(LARGEST_FONT, Math.floor((2 * available) / (FEWEST_COLUMNS * cellPerPixel)) / 2),
    );
    if (fontSize !== terminal.options.fontSize) terminal.options.fontSize = fontSize;
    const columns = Math.min(MOST_COLUMNS, Math.floor(available / (fontSize * cellPerPixel)));
    const [oldColumns, oldRows] = [terminal.cols, terminal.rows];
    terminal.resize(
      Math.max(FEWEST_COLUMNS, columns),
      rows ?? (columns < MOST_COLUMNS ? NARROW_TERMINAL_ROWS : TERMINAL_ROWS),
    );
    // For the tests, which wrap the expected screen as the terminal does.
    box.dataset.columns = terminal.cols;
    if (terminal.cols !== oldColumns || terminal.rows !== oldRows) resized?.(terminal.cols, terminal.rows);
  }

  // The screen as text, a line wrapped by the terminal joined again.
  function screenText(terminal) {
    const buffer = terminal.buffer.active;
    const lines = [];
    for (let i = 0; i < buffer.length; ++i) {
      const line = buffer.getLine(i);
      const text = line.translateToString(true).replace(/ +$/, '');
      if (line.isWrapped && lines.length > 0) lines[lines.length - 1] += text;
      else lines.push(text);
    }
    while (lines.length > 0 && lines.at(-1) === '') lines.pop();
    return lines.join('\n');
  }

  // The cell under a point of the screen: its row in the buffer (the
  // lines scrolled out counted) and its column; null off the screen.
  function cellAt(terminal, event) {
    const screen = terminal.element.querySelector('.xterm-screen');
    const rect = screen.getBoundingClientRect();
    const column = Math.floor((event.clientX - rect.left) / (rect.width / terminal.cols));
    const row = Math.floor((event.clientY - rect.top) / (rect.height / terminal.rows));
    if (column < 0 || column >= terminal.cols || row < 0 || row >= terminal.rows) return null;
    return { row: terminal.buffer.active.viewportY + row, column };
  }

  // The number under a point of the terminal's output, if any, and whether
  // it is a real: one with a point or an exponent, the inches before an
  // inch mark, what was typed for the inches; the other numbers are
  // integers.
  const NUMBER = /(?:(?<=^|[\s=:(])-)?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?/gi;
  function numberAt(terminal, event) {
    const cell = cellAt(terminal, event);
    if (!cell) return null;
    const { column } = cell;
    const line = terminal.buffer.active.getLine(cell.row);
    if (!line) return null;
    const text = line.translateToString(false);
    for (const match of text.matchAll(NUMBER)) {
      const end = match.index + match[0].length;
      if (column < match.index || column >= end) continue;
      const real = /[.e]/i.test(match[0]) || text[end] === '"' || /Inch ein: ?$/.test(text.slice(0, match.index));
      return { text: match[0], real };
    }
    return null;
  }

  // The terminal, opened in box, for the program of that name. Keys go to
  // typed(data); a paste and text from the text-input path, which may be
  // of any length, to pasted(text).
  function create(box, name, { typed, pasted }) {
    // Opened with the fewest rows, as fitRowsToRuns starts: rows made and
    // dropped at once cost a phone time before the first prompt.
    const terminal = new Terminal({
      convertEol: false,
      cursorBlink: true,
      rows: FEWEST_ROWS,
      cols: MOST_COLUMNS,
      fontSize: LARGEST_FONT,
      fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
      screenReaderMode: true,
    });
    // Tab and Shift-Tab move the focus on, as everywhere else on the page.
    terminal.attachCustomKeyEventHandler((event) => event.key !== 'Tab');
    terminal.open(box);
    const { textarea } = terminal;
    textarea.setAttribute('aria-label', page.text('terminalInput', name));
    terminal.onData(typed);
    // A paste is taken before xterm.js sees it: xterm.js would hand it
    // over in one piece, however long, after rewriting its line ends.
    box.addEventListener(
      'paste',
      (event) => {
        event.preventDefault();
        event.stopPropagation();
        pasted(event.clipboardData?.getData('text/plain') ?? '');
      },
      true,
    );
    // In screen reader mode xterm.js leaves text that arrives without a key
    // (an input method, dictation, an on-screen keyboard's suggestion) in
    // its text area for the screen reader, and types nothing: that text is
    // typed here, as a paste, each line break an Enter. It is taken before
    // the text area holds it, whole: the browser would hand its lines over
    // one by one with the breaks between them as empty text, and the text
    // area would grow with all of it. Text that comes while a key is down,
    // or that an input method composes, xterm.js types itself.
    let keyDown = false;
    textarea.addEventListener(
      'keydown',
      () => {
        keyDown = true;
      },
      true,
    );
    for (const event of ['keyup', 'blur'])
      textarea.addEventListener(
        event,
        () => {
          keyDown = false;
        },
        true,
      );
    const textOf = (event) => {
      if (keyDown || event.isComposing) return null;
      if (event.inputType === 'insertText') return event.data || null;
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph') return '\r';
      return null;
    };
    textarea.addEventListener('beforeinput', (event) => {
      const text = textOf(event);
      if (text === null || !event.cancelable) return;
      event.preventDefault();
      pasted(text);
    });
    // Where the browser does not let that be taken before, it is taken
    // after, and the text area emptied.
    textarea.addEventListener('input', (event) => {
      const text = textOf(event);
      if (text === null) return;
      pasted(text);
      textarea.value = '';
    });
    return terminal;
  }

  // The terminal's rows: as many as the run has filled, never fewer than
  // FEWEST_ROWS, up to MOST_ROWS (a paste of thousands of lines scrolls),
  // grown as the run writes more. More rows at the same width move nothing
  // that is shown, so the line discipline, which follows the cursor from
  // what it shows, is not told: it would draw the line being typed again.
  // The terminal's rows fitted to the runs that events (run.js) tell of;
  // fitTo(rows) fits the terminal to its column with so many rows. Starts
  // with the fewest; returns fit(), which fits the terminal again (a new
  // width) with the rows that the run has filled.
  function fitRowsToRuns(terminal, events, fitTo) {
    let going = false;
    let rows = null;
    const fitRows = () => {
      const buffer = terminal.buffer.active;
      const fitted = Math.max(FEWEST_ROWS, Math.min(MOST_ROWS, buffer.baseY + buffer.cursorY + 1));
      const needed = going ? Math.max(fitted, rows ?? 0) : fitted;
      if (needed === rows) return;
      rows = needed;
      if (going) terminal.resize(terminal.cols, needed);
      else fitTo(rows);
    };
    fitRows();
    events.addEventListener('runstart', () => {
      going = true;
    });
    events.addEventListener('output', () => terminal.write('', fitRows));
    events.addEventListener('runend', () => {
      going = false;
      fitRows();
    });
    return () => fitTo(rows);
  }

  page.terminal = { create, fit, fitRowsToRuns, screenText, cellAt, numberAt };
}
