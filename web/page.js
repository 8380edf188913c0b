// SPDX-License-Identifier: MIT
// The page: the picker of the ten programs, and the one chosen
// (index.html?program=NAME) run in a terminal beside its source, with a
// number of its output explained on request. index.html?program=NAME&input=
// LINES replays the lines (separated by line feeds) as if typed, one at
// each wait. programs.js, module_loader.js (chosenProgram and its module),
// sources.js, line_discipline.js, xterm.js and Prism come first.
'use strict';

const TERMINAL_ROWS = 24;
// Fewer on a narrow screen, so that the buttons below stay on the first
// screen; no program's run needs more than a dozen.
const NARROW_TERMINAL_ROWS = 16;
const LARGEST_FONT = 15;
// The widest line that a program writes, "Esszimmerfläche beträgt
// 135.416672 Quadratfuss", shows whole at the narrowest.
const FEWEST_COLUMNS = 46;
const MOST_COLUMNS = 80;

const byId = (id) => document.getElementById(id);
const params = new URLSearchParams(location.search);

function showPicker() {
  const list = byId('programs');
  for (const p of programs) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = `?program=${p.name}`;
    link.textContent = p.name;
    if (p === chosenProgram) link.setAttribute('aria-current', 'page');
    const description = document.createElement('span');
    description.textContent = p.description;
    item.append(link, ' ', description);
    list.append(item);
  }
  const asked = params.get('program');
  if (asked !== null && !chosenProgram) {
    const unknown = byId('unknown');
    const shown = asked.length > 40 ? `${asked.slice(0, 40)}…` : asked;
    unknown.textContent = `There is no program named “${shown}”. Choose one of the ten:`;
    unknown.hidden = false;
  }
  if (chosenProgram) {
    byId('picker').open = false;
    byId('picker-summary').textContent = 'Another of the ten programs';
  }
}

// The source with Prism's tokens, line by line: each line a list of
// pieces of text with the token types around them.
function tokenLines(text) {
  const lines = [[]];
  const add = (tokens, types) => {
    for (const token of tokens) {
      if (typeof token !== 'string') {
        const inner = [...types, token.type, ...[].concat(token.alias ?? [])];
        add(Array.isArray(token.content) ? token.content : [token.content], inner);
        continue;
      }
      token.split('\n').forEach((part, k) => {
        if (k > 0) lines.push([]);
        if (part) lines.at(-1).push({ part, types });
      });
    }
  };
  add(Prism.tokenize(text, Prism.languages.cpp), []);
  if (text.endsWith('\n')) lines.pop();
  return lines;
}

function showFile(file) {
  const source = byId('source');
  const lines = tokenLines(file.text).map((pieces, k) => {
    const line = document.createElement('span');
    line.className = 'line';
    const number = document.createElement('span');
    number.className = 'line-number';
    number.setAttribute('aria-hidden', 'true');
    number.textContent = k + 1;
    const code = document.createElement('code');
    code.className = 'line-text';
    for (const { part, types } of pieces) {
      if (types.length === 0) {
        code.append(part);
        continue;
      }
      const span = document.createElement('span');
      span.className = ['token', ...types].join(' ');
      span.textContent = part;
      code.append(span);
    }
    line.append(number, code);
    return line;
  });
  source.replaceChildren(...lines);
  source.setAttribute('aria-label', file.path);
}

// A tab for the program's file and one for each header of its own.
function showSources(p) {
  const files = programSources[p.name];
  const tabs = files.map((file, k) => {
    const tab = document.createElement('button');
    tab.type = 'button';
    tab.setAttribute('role', 'tab');
    tab.setAttribute('aria-controls', 'source');
    tab.textContent = file.path.slice(file.path.lastIndexOf('/') + 1);
    tab.title = file.path;
    tab.onclick = () => select(k);
    tab.onkeydown = (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (!step) return;
      const next = (k + step + files.length) % files.length;
      select(next);
      tabs[next].focus();
    };
    return tab;
  });
  const select = (chosen) => {
    tabs.forEach((tab, k) => tab.setAttribute('aria-selected', String(k === chosen)));
    showFile(files[chosen]);
  };
  byId('source-tabs').replaceChildren(...tabs);
  select(0);
}

// The terminal as large as its column allows: the largest font at which
// the fewest columns fit, and as many columns as fit at that font.
function fitTerminal(terminal) {
  const box = byId('terminal');
  const style = getComputedStyle(box);
  const available = box.parentElement.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)
    - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
  const screen = box.querySelector('.xterm-screen');
  const cellPerPixel = screen.getBoundingClientRect().width / terminal.cols / terminal.options.fontSize;
  const fontSize = Math.max(6, Math.min(LARGEST_FONT, Math.floor(2 * available / (FEWEST_COLUMNS * cellPerPixel)) / 2));
  if (fontSize !== terminal.options.fontSize) terminal.options.fontSize = fontSize;
  const columns = Math.min(MOST_COLUMNS, Math.floor(available / (fontSize * cellPerPixel)));
  terminal.resize(Math.max(FEWEST_COLUMNS, columns), columns < MOST_COLUMNS ? NARROW_TERMINAL_ROWS : TERMINAL_ROWS);
  // For the tests, which wrap the expected screen as the terminal does.
  box.dataset.columns = terminal.cols;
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

// The pieces of a shared run's input, each typed at one wait: a line with
// its line feed (typed as Enter), or up to a Ctrl-D or Ctrl-Z; a last line
// without a line feed gets one.
function replayPieces(input) {
  const pieces = [];
  let piece = '';
  for (const ch of input) {
    piece += ch;
    if (ch === '\n' || ch === '\x04' || ch === '\x1a') {
      pieces.push(piece);
      piece = '';
    }
  }
  if (piece) pieces.push(`${piece}\n`);
  return pieces;
}

// The link that replays the lines of this run as they were handed over.
function runLink(p, discipline) {
  const page = location.href.replace(/[?#].*$/, '');
  const input = discipline ? discipline.handedOver.join('').replace(/\n$/, '') : '';
  return `${page}?program=${p.name}${input ? `&input=${encodeURIComponent(input)}` : ''}`;
}

async function copy(text, done) {
  const note = byId('copy-note');
  try {
    await navigator.clipboard.writeText(text);
    note.textContent = done;
  } catch (error) {
    note.textContent = `Could not copy (${error.message}); here it is to copy by hand: ${text}`;
  }
}

// The number under a point of the terminal's output, if any, and whether
// it is a real: one with a point or an exponent, the inches before an inch
// mark, what was typed for the inches; the other numbers are integers.
const NUMBER = /(?:(?<=^|[\s=:(])-)?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?/gi;
function numberAt(terminal, event) {
  const screen = byId('terminal').querySelector('.xterm-screen');
  const rect = screen.getBoundingClientRect();
  const column = Math.floor((event.clientX - rect.left) / (rect.width / terminal.cols));
  const row = Math.floor((event.clientY - rect.top) / (rect.height / terminal.rows));
  if (column < 0 || column >= terminal.cols || row < 0 || row >= terminal.rows) return null;
  const buffer = terminal.buffer.active;
  const line = buffer.getLine(buffer.viewportY + row);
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

// The real form explained, by the same code as realform's, loaded when
// first asked for.
let explainerLoad = null;
function explainer() {
  explainerLoad ??= loadCarriedModule('explain/realform_explain.js').then(({ create, module }) => create({
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance));
      return {};
    },
  }));
  return explainerLoad;
}

// As many columns of the explanation as its panel holds without scrolling
// sideways: realform's 80 on a wide screen, fewer on a phone, where the
// explanation is wrapped for them by the same code (40 at the least).
const EXPLAIN_MOST_COLUMNS = 80;
const EXPLAIN_FEWEST_COLUMNS = 40;
function explainColumns() {
  const output = byId('explain');
  const style = getComputedStyle(output);
  const available = output.parentElement.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight)
    - parseFloat(style.borderLeftWidth) - parseFloat(style.borderRightWidth);
  const probe = document.createElement('span');
  probe.style.cssText = 'position: absolute; visibility: hidden; white-space: pre';
  probe.style.font = style.font;
  probe.textContent = '0'.repeat(EXPLAIN_MOST_COLUMNS);
  output.parentElement.append(probe);
  const column = probe.getBoundingClientRect().width / EXPLAIN_MOST_COLUMNS;
  probe.remove();
  const columns = Math.floor(available / column);
  return Math.max(EXPLAIN_FEWEST_COLUMNS, Math.min(EXPLAIN_MOST_COLUMNS, columns));
}

async function explain() {
  const text = byId('explain-number').value;
  const output = byId('explain');
  if (text.trim() === '') {
    output.textContent = '';
    return;
  }
  const columns = explainColumns();
  let explanation;
  try {
    const module = await explainer();
    explanation = module.ccall('realform_explain', 'string', ['string', 'number', 'number'],
      [text, byId('explain-integer').checked ? 1 : 0, columns]);
  } catch (error) {
    explanation = `(The explanation could not be loaded: ${error.message ?? error}.)\n`;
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

async function explainNumber({ text, real }) {
  byId('explain-number').value = text;
  byId('explain-integer').checked = !real;
  await explain();
  byId('explain').scrollIntoView({ block: 'nearest' });
}

const statusLine = byId('status');
function setState(state, text) {
  document.body.dataset.state = state;
  statusLine.textContent = text;
}

// Everything shown on the terminal since the run began, and how often the
// program waited, for the tests.
window.terminalShown = '';
window.terminalWaits = 0;

let currentDiscipline = null;

async function run(terminal, p, replay) {
  terminal.reset();
  // Backspace over a line that the terminal wrapped goes back to the row above.
  terminal.write('\x1b[?45h');
  window.terminalShown = '';
  window.terminalWaits = 0;
  byId('again').hidden = true;
  byId('end-input').hidden = false;
  byId('copy-note').textContent = '';
  byId('input-note').hidden = true;
  terminal.focus();
  const show = (text) => {
    window.terminalShown += text;
    terminal.write(text);
  };
  const discipline = new LineDiscipline(show);
  currentDiscipline = discipline;
  discipline.onwait = () => {
    window.terminalWaits += 1;
    setState('waiting', 'waits for input');
    if (replay.length > 0) discipline.type(replay.shift());
  };
  discipline.ondrop = (count) => {
    const note = byId('input-note');
    note.textContent = `The terminal keeps at most ${INPUT_QUEUE_BYTES} bytes typed ahead of the program; ` +
      `${count} ${count === 1 ? 'character was' : 'characters were'} dropped.`;
    note.hidden = false;
  };
  setState('running', 'running');
  let start, module, lines;
  try {
    ({ create: start, module, lines } = await chosenProgramLoad);
  } catch (error) {
    discipline.close();
    // Where a browser does not load scripts from the disk, a local server does.
    const instead = location.protocol === 'file:'
      ? ' This browser does not run it from the disk: run scripts/web.sh --serve in the source tree and open http://127.0.0.1:8000/ instead.'
      : '';
    setState('failed', `could not be loaded: ${error.message ?? error}.${instead}`);
    return;
  }
  const trace = new RunTrace(lines, programSources[p.name]);
  window.runTrace = trace;
  const decoders = { 1: new TextDecoder(), 2: new TextDecoder() };
  const program = await start({
    terminal: {
      programName: p.name,
      write: (fd, bytes) => {
        trace.shown(fd, decoders[fd].decode(bytes, { stream: true }));
        discipline.write(bytes);
      },
      read: async (size) => {
        const line = await discipline.read(size);
        trace.typed(line);
        setState('running', 'running');
        return line;
      },
      // A fault of the trace must not become the program's.
      record: (event) => {
        try {
          trace.record(event);
        } catch (error) {
          console.error(`the run's record: ${error.message}`);
        }
      },
    },
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance));
      return {};
    },
  });
  let status;
  try {
    const returned = await program.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
    program._console_exit(returned);
  } catch (e) {
    if (!e || e.name !== 'ExitStatus') {
      discipline.close();
      setState('failed', `failed: ${e}`);
      throw e;
    }
    status = e.status;
  }
  discipline.close();
  // No cursor where nothing more is read.
  terminal.write('\x1b[?25l');
  // Shown once what the program wrote last is drawn: the terminal draws in
  // the next animation frame after the write, before this one. The focus
  // stays where it is: a key pressed after the end changes nothing.
  terminal.write('', () => requestAnimationFrame(() => {
    setState('ended', `ended with status ${status}`);
    byId('end-input').hidden = true;
    byId('again').hidden = false;
  }));
}

showPicker();
if (chosenProgram) {
  const p = chosenProgram;
  document.title = `${p.name}: ${document.title}`;
  byId('program-name').textContent = p.name;
  byId('program-description').textContent = p.description;
  byId('run').hidden = false;
  const terminal = new Terminal({
    convertEol: false,
    cursorBlink: true,
    rows: TERMINAL_ROWS,
    cols: MOST_COLUMNS,
    fontSize: LARGEST_FONT,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    screenReaderMode: true,
  });
  // Tab and Shift-Tab move the focus on, as everywhere else on the page.
  terminal.attachCustomKeyEventHandler((event) => event.key !== 'Tab');
  terminal.open(byId('terminal'));
  terminal.textarea.setAttribute('aria-label', `${p.name}: the terminal's input`);
  terminal.onData((data) => currentDiscipline?.type(data));
  // In screen reader mode xterm.js leaves text that arrives without a key
  // (an input method, dictation, an on-screen keyboard's suggestion) in its
  // text area for the screen reader, and types nothing: that text is typed
  // here. Text that comes while a key is down, xterm.js types itself.
  let keyDown = false;
  terminal.textarea.addEventListener('keydown', () => { keyDown = true; }, true);
  for (const event of ['keyup', 'blur']) terminal.textarea.addEventListener(event, () => { keyDown = false; }, true);
  terminal.textarea.addEventListener('input', (event) => {
    if (event.inputType === 'insertText' && event.data && !keyDown && !event.isComposing) {
      currentDiscipline?.type(event.data);
    }
  });
  fitTerminal(terminal);
  addEventListener('resize', () => {
    fitTerminal(terminal);
    if (byId('explain').textContent !== '' && explainColumns() !== Number(byId('explain').dataset.columns)) explain();
  });
  byId('terminal').addEventListener('click', (event) => {
    if (terminal.hasSelection()) return;
    const number = numberAt(terminal, event);
    if (number) explainNumber(number);
  });
  byId('again').onclick = () => run(terminal, p, []);
  byId('end-input').onclick = () => currentDiscipline.endInput();
  byId('copy-link').onclick = () => {
    const link = runLink(p, currentDiscipline);
    copy(link, `Link copied: ${link}`);
  };
  byId('copy-text').onclick = () => copy(screenText(terminal), 'The screen is copied as text.');
  byId('explain-number').addEventListener('input', explain);
  byId('explain-integer').addEventListener('change', explain);
  showSources(p);
  run(terminal, p, replayPieces(params.get('input') ?? ''));
}
