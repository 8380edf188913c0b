// SPDX-License-Identifier: MIT
// Puts the site together: the page, xterm.js and the syntax colouring
// from npm, each program's loader with its WebAssembly, the explaining
// module where it was built, the sources of each program (its file and the
// headers of its own that it includes) and the list of programs taken from
// programs/programs.txt.
//
// Every script is a classic one and every module travels inside a script
// (its WebAssembly as base64), so that the page works opened from the disk
// too, where a browser fetches nothing.
// Usage: node web/build_site.mjs PROGRAM_DIR SITE_DIR
import { copyFileSync, existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { readPrograms } from './programs_list.mjs';

const [programDir, siteDir] = process.argv.slice(2);
if (!programDir || !siteDir) {
  console.error('usage: node web/build_site.mjs PROGRAM_DIR SITE_DIR');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const repository = dirname(here);
const packages = join(here, 'node_modules');

// The program's file and, in turn, each header of its own folder that it
// or one of those headers includes; the console's headers are not its own.
function filesOf(folder, name) {
  const files = [];
  const pending = [`${folder}${name}.cpp`];
  while (pending.length > 0) {
    const path = pending.shift();
    if (files.some((f) => f.path === path)) continue;
    const text = readFileSync(join(repository, path), 'utf8');
    files.push({ path, text });
    for (const [, header] of text.matchAll(/^#include "([^"/]+)"/gm)) {
      if (existsSync(join(repository, folder, header))) pending.push(`${folder}${header}`);
    }
  }
  return files;
}

const programs = readPrograms(repository).map((p) => ({ ...p, files: filesOf(p.folder, p.name) }));

rmSync(siteDir, { recursive: true, force: true });
const write = (to, text) => {
  mkdirSync(dirname(join(siteDir, to)), { recursive: true });
  writeFileSync(join(siteDir, to), text);
};
const copy = (from, to) => write(to, readFileSync(from));

// An Emscripten loader with its WebAssembly carried beside it, for
// consolePage.loadModule (module_loader.js): the loader defines the
// factory named factoryName, kept in a function of its own so that it
// leaves no global behind, and the module's bytes follow as base64.
function carry(loaderFile, wasmFile, factoryName, to) {
  const loader = readFileSync(loaderFile, 'utf8');
  const wasm = readFileSync(wasmFile).toString('base64');
  write(to, `(function () {\n${loader}\nconsolePage.carried[${JSON.stringify(to)}] = ` +
    `{ create: ${factoryName}, wasm: "${wasm}" };\n})();\n`);
}

// The page's own scripts, one part of the page each (index.html loads them).
const pageScripts = ['module_loader.js', 'texts.js', 'layout.js', 'line_discipline.js', 'terminal.js', 'run.js', 'picker.js',
  'source_panel.js', 'explain_panel.js', 'page.js'];
for (const file of ['index.html', ...pageScripts, 'style.css', 'favicon.svg']) {
  copy(join(here, file), file);
}
copy(join(packages, '@xterm/xterm/lib/xterm.js'), 'xterm/xterm.js');
copy(join(packages, '@xterm/xterm/css/xterm.css'), 'xterm/xterm.css');
copy(join(packages, '@xterm/xterm/LICENSE'), 'xterm/LICENSE');
// Prism's core and the grammars that C++ builds on, in one script.
write('prism/prism.js', ['core', 'clike', 'c', 'cpp']
  .map((part) => readFileSync(join(packages, `prismjs/components/prism-${part}.min.js`), 'utf8')).join('\n'));
copy(join(packages, 'prismjs/LICENSE'), 'prism/LICENSE');

for (const p of programs) {
  carry(join(programDir, `${p.name}.js`), join(programDir, `${p.name}.wasm`), 'startProgram', `programs/${p.name}.js`);
}
// The real form explained, from the same build, where it is there.
const explainer = join(programDir, 'realform_explain');
const hasExplainer = existsSync(`${explainer}.js`);
if (hasExplainer) carry(`${explainer}.js`, `${explainer}.wasm`, 'createRealformExplainer', 'explain/realform_explain.js');

// The list is read before anything else loads; the sources later.
const registered = (what, name, value) => '// SPDX-License-Identifier: MIT\n' +
  `// ${what}\n'use strict';\n(globalThis.consolePage ??= {}).${name} = ${value};\n`;
write('programs.js', registered('The programs of programs/programs.txt.', 'programs',
  JSON.stringify(programs.map(({ name, description }) => ({ name, description })), null, 1)));
write('sources.js', registered('Each program\'s file and the headers of its own.', 'sources',
  JSON.stringify(Object.fromEntries(programs.map((p) => [p.name, p.files])))));
console.log(`site: ${siteDir} (${programs.length} programs${hasExplainer ? ', the explaining module' : ''})`);
