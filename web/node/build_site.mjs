// SPDX-License-Identifier: MIT
// Puts the site together: the page, xterm.js and the syntax colouring
// from npm, each program's loader with its WebAssembly, the explaining
// module where it was built, the sources of each program (its file and the
// headers of its own that it includes), the list of programs taken from
// programs/programs.txt, realform's messages in the page's languages, and
// the user's guide in each of them as a page of its own, and the
// classroom server; last, once every other file is there, what keeps the
// site on a home screen and offline (offline.mjs).
//
// Every script is a classic one and every module travels inside a script
// (its WebAssembly as base64), so that the page works opened from the disk
// too, where a browser fetches nothing.
// The site is flat: the page's scripts (web/browser/) and its texts
// (web/texts/) side by side at its top.
// Usage: node web/node/build_site.mjs PROGRAM_DIR SITE_DIR
import { spawnSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';

import { bundlePage, minifyScript, readSite, xtermScript } from './bundle.mjs';
import { guidePage } from './guide_page.mjs';
import { makeOffline } from './offline.mjs';
import { readPrograms } from './programs_list.mjs';
import { withoutNames } from './wasm_names.mjs';

const [programDir, siteDir] = process.argv.slice(2);
if (!programDir || !siteDir) {
  console.error('usage: node web/node/build_site.mjs PROGRAM_DIR SITE_DIR');
  process.exit(2);
}
const web = dirname(dirname(fileURLToPath(import.meta.url)));
const repository = dirname(web);
const browserFolder = join(web, 'browser');
const textsFolder = join(web, 'texts');
const packages = join(web, 'node_modules');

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
// leaves no global behind, and the module's bytes follow as base64, with
// the program's line table (tools/line_table/) where the build made one.
// The loader is minified: the build leaves it as it is where it keeps the
// module's debugging information; the module goes without its function
// names (wasm_names.mjs).
function carry(loaderFile, wasmFile, factoryName, to) {
  const loader = minifyScript(readFileSync(loaderFile, 'utf8'));
  let wasm;
  try {
    wasm = withoutNames(readFileSync(wasmFile)).toString('base64');
  } catch (error) {
    throw new Error(`${wasmFile}: ${error.message}`);
  }
  const linesFile = wasmFile.replace(/\.wasm$/, '.lines.json');
  const lines = existsSync(linesFile) ? `, lines: ${readFileSync(linesFile, 'utf8').trim()}` : '';
  write(
    to,
    `(function () {\n${loader}\nconsolePage.carried[${JSON.stringify(to)}] = `
      + `{ create: ${factoryName}, wasm: "${wasm}"${lines} };\n})();\n`,
  );
}

// What the browser loads as it is (index.html names each script): every
// file of the page's folder and of its texts' folder.
for (const folder of [browserFolder, textsFolder]) {
  for (const file of readdirSync(folder)) copy(join(folder, file), file);
}
copy(join(packages, '@xterm/xterm/lib/xterm.js'), 'xterm/xterm.js');
copy(join(packages, '@xterm/xterm/css/xterm.css'), 'xterm/xterm.css');
copy(join(packages, '@xterm/xterm/LICENSE'), 'xterm/LICENSE');
// Prism's core and the grammars that C++ builds on, in one script.
write(
  'prism/prism.js',
  ['core', 'clike', 'c', 'cpp']
    .map((part) => readFileSync(join(packages, `prismjs/components/prism-${part}.min.js`), 'utf8'))
    .join('\n'),
);
copy(join(packages, 'prismjs/LICENSE'), 'prism/LICENSE');
// The classroom server, so that the unpacked site serves itself to a
// class with Python 3 alone: python3 serve.py in its folder.
copy(join(repository, 'scripts', 'serve_site.py'), 'serve.py');

for (const p of programs) {
  carry(join(programDir, `${p.name}.js`), join(programDir, `${p.name}.wasm`), 'startProgram', `programs/${p.name}.js`);
  // The same program as today's compiler makes it, for the view "Today".
  const today = join(programDir, 'today', p.name);
  carry(`${today}.js`, `${today}.wasm`, 'startTodayProgram', `programs/today/${p.name}.js`);
}
// The real form explained, from the same build, where it is there.
const explainer = join(programDir, 'realform_explain');
const hasExplainer = existsSync(`${explainer}.js`);
if (hasExplainer)
  carry(`${explainer}.js`, `${explainer}.wasm`, 'createRealformExplainer', 'explain/realform_explain.js');

// realform's messages in each language of po/LINGUAS, from the same
// catalogue as the command's (po/LANGUAGE.po, by tools/po_to_json.py), one
// script each, loaded by the explanation panel when the page is in that
// language: consolePage.realformTexts, these scripts' alone, one language
// each, read by language.js.
const catalogues = join(repository, 'po');
const converter = join(repository, 'tools', 'po_to_json.py');
const realformLanguages =
  existsSync(join(catalogues, 'LINGUAS')) && existsSync(converter)
    ? readFileSync(join(catalogues, 'LINGUAS'), 'utf8')
        .split('\n')
        .map((line) => line.trim())
        .filter((line) => line !== '' && !line.startsWith('#'))
    : [];
for (const language of realformLanguages) {
  const converted = spawnSync('python3', [converter, join(catalogues, `${language}.po`)], { encoding: 'utf8' });
  if (converted.status !== 0) {
    console.error(`po/${language}.po: ${converted.stderr || converted.error?.message}`);
    process.exit(1);
  }
  write(
    `explain/realform_${language}.js`,
    '// SPDX-License-Identifier: MIT\n'
      + `// realform's messages in ${language}, from po/${language}.po.\n'use strict';\n`
      + `((globalThis.consolePage ??= {}).realformTexts ??= {})[${JSON.stringify(language)}] = ${converted.stdout.trim()};\n`,
  );
}

// The user's guide in each of the page's languages (docs/user-guide.md,
// docs/user-guide.LANGUAGE.md) as a plain page, under the same content
// security policy as index.html, with the page's catalogue's texts.
const catalogue = vm.createContext({});
for (const script of ['texts.js', 'texts_en.js', 'texts_de.js']) {
  vm.runInContext(readFileSync(join(textsFolder, script), 'utf8'), catalogue, { filename: script });
}
const policy = readFileSync(join(browserFolder, 'index.html'), 'utf8').match(
  /<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/,
)?.[1];
if (!policy) {
  console.error('web/browser/index.html: no Content-Security-Policy meta element');
  process.exit(1);
}
const guides = Object.entries(catalogue.consolePage.texts).map(([language, texts]) => {
  const markdown = join(repository, 'docs', language === 'en' ? 'user-guide.md' : `user-guide.${language}.md`);
  write(texts.guidePage, guidePage(readFileSync(markdown, 'utf8'), { language, policy, backText: texts.guideBack }));
  return texts.guidePage;
});

// The list is read before anything else loads; the sources later.
const registered = (what, name, value) =>
  '// SPDX-License-Identifier: MIT\n'
  + `// ${what}\n'use strict';\n(globalThis.consolePage ??= {}).${name} = ${value};\n`;
write(
  'programs.js',
  registered(
    'The programs of programs/programs.txt.',
    'programs',
    JSON.stringify(
      programs.map(({ name, description }) => ({ name, description })),
      null,
      1,
    ),
  ),
);
write(
  'sources.js',
  registered(
    "Each program's file and the headers of its own.",
    'sources',
    JSON.stringify(Object.fromEntries(programs.map((p) => [p.name, p.files]))),
  ),
);
// The page's scripts and styles bundled (bundle.mjs), in place of the
// files that went into them.
const vendors = {
  'xterm/xterm.js': () => xtermScript(packages),
  // Prism colours only when asked, as data-manual on its own script would say.
  'prism/prism.js': () => `globalThis.Prism = { manual: true };\n${readSite(siteDir)('prism/prism.js')}`,
};
const bundled = bundlePage(readFileSync(join(siteDir, 'index.html'), 'utf8'), readSite(siteDir), (src) =>
  src in vendors ? vendors[src]() : null,
);
// The user's guide keeps style.css, as it is.
for (const file of bundled.inputs.filter((file) => file !== 'style.css')) rmSync(join(siteDir, file));
for (const [name, text] of Object.entries(bundled.files)) write(name, text);
write('index.html', bundled.html);
// Last: the worker keeps every file written before it.
const offline = makeOffline(siteDir, catalogue.consolePage.texts);
const languages = realformLanguages.length > 0 ? `, realform's messages in ${realformLanguages.join(', ')}` : '';
console.log(
  `site: ${siteDir} (${programs.length} programs${hasExplainer ? ', the explaining module' : ''}${languages}, `
    + `${guides.join(' and ')}, ${offline.kept} files kept offline)`,
);
