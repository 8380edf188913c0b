// SPDX-License-Identifier: MIT
// The page: the list of programs, and the one chosen (index.html?program=NAME)
// run in a terminal beside its source.
import { LineDiscipline } from './line_discipline.js';
import { programs } from './programs.js';

const params = new URLSearchParams(location.search);
const chosen = programs.find((p) => p.name === params.get('program'));

// Fetched and compiled by index.html while the page loads; every run of
// the page starts a new instance of the same module.
const compiled = window.programModule;
const loader = window.programLoader;

function showList() {
  const list = document.getElementById('programs');
  for (const p of programs) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = `?program=${p.name}`;
    link.textContent = p.name;
    if (p === chosen) link.setAttribute('aria-current', 'page');
    item.append(link, ' ', p.description);
    list.append(item);
  }
}

function showSource(p) {
  document.getElementById('source-name').textContent = p.source;
  fetch(`src/${p.source}`)
    .then((response) => (response.ok ? response.text() : Promise.reject(new Error(response.statusText))))
    .then((text) => { document.getElementById('source').textContent = text; })
    .catch((error) => { document.getElementById('source').textContent = `(${error.message})`; });
}

const statusLine = document.getElementById('status');
const again = document.getElementById('again');

function setState(state, text) {
  document.body.dataset.state = state;
  statusLine.textContent = text;
}

// Everything shown on the terminal since the run began, for the tests.
window.terminalShown = '';

async function run(terminal, p) {
  terminal.reset();
  window.terminalShown = '';
  again.hidden = true;
  const show = (text) => {
    window.terminalShown += text;
    terminal.write(text);
  };
  const discipline = new LineDiscipline(show);
  const typing = terminal.onData((data) => discipline.type(data));
  // The waits are counted, for the tests: the next line is typed at the next wait.
  window.terminalWaits = 0;
  discipline.onwait = () => {
    window.terminalWaits += 1;
    setState('waiting', 'waits for input');
  };
  setState('running', 'running');
  let start, module;
  try {
    [start, module] = await Promise.all([loader, compiled]);
  } catch (error) {
    typing.dispose();
    setState('failed', `could not be loaded: ${error.message ?? error}`);
    return;
  }
  const program = await start({
    terminal: {
      programName: p.name,
      write: (fd, bytes) => discipline.write(bytes),
      read: async (size) => {
        const line = await discipline.read(size);
        setState('running', 'running');
        return line;
      },
    },
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(module, imports).then((instance) => receive(instance));
      return {};
    },
  });
  terminal.focus();
  let status;
  try {
    const returned = await program.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });
    program._console_exit(returned);
  } catch (e) {
    if (!e || e.name !== 'ExitStatus') {
      typing.dispose();
      discipline.close();
      setState('failed', `failed: ${e}`);
      throw e;
    }
    status = e.status;
  }
  typing.dispose();
  discipline.close();
  // Shown after what the program wrote last has reached the screen.
  terminal.write('', () => {
    setState('ended', `ended with status ${status}`);
    again.hidden = false;
    again.focus();
  });
}

showList();
if (chosen) {
  document.title = `${chosen.name}: ${document.title}`;
  document.getElementById('program-name').textContent = chosen.name;
  document.getElementById('program-description').textContent = chosen.description;
  document.getElementById('run').hidden = false;
  const terminal = new window.Terminal({ convertEol: false, cursorBlink: true, rows: 24, cols: 80 });
  terminal.open(document.getElementById('terminal'));
  again.onclick = () => run(terminal, chosen);
  run(terminal, chosen);
  showSource(chosen);
}
