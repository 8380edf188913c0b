// SPDX-License-Identifier: MIT
// Puts the site together: the page, xterm.js, each program's WebAssembly
// and loader, its source as it stands in the repository, and the list of
// programs taken from the README's table.
// Usage: node web/build_site.mjs PROGRAM_DIR SITE_DIR
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const [programDir, siteDir] = process.argv.slice(2);
if (!programDir || !siteDir) {
  console.error('usage: node web/build_site.mjs PROGRAM_DIR SITE_DIR');
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const repository = dirname(here);

// The README's rows: | `distsum` | `programs/distance/` | what it shows |
const readme = readFileSync(join(repository, 'README.md'), 'utf8');
const programs = [...readme.matchAll(/^\| `([a-z]+)` \| `(programs\/[a-z]+\/)` \| (.+) \|$/gm)].map(
  ([, name, folder, description]) => ({ name, source: `${folder}${name}.cpp`, description }));
if (programs.length !== 10) {
  console.error(`the README's table of programs has ${programs.length} rows, not 10`);
  process.exit(1);
}

rmSync(siteDir, { recursive: true, force: true });
const copy = (from, to) => {
  mkdirSync(dirname(join(siteDir, to)), { recursive: true });
  copyFileSync(from, join(siteDir, to));
};
for (const file of ['index.html', 'page.js', 'line_discipline.js', 'style.css']) copy(join(here, file), file);
copy(join(here, 'node_modules/@xterm/xterm/lib/xterm.js'), 'xterm/xterm.js');
copy(join(here, 'node_modules/@xterm/xterm/css/xterm.css'), 'xterm/xterm.css');
copy(join(here, 'node_modules/@xterm/xterm/LICENSE'), 'xterm/LICENSE');
for (const p of programs) {
  copy(join(programDir, `${p.name}.js`), `programs/${p.name}.js`);
  copy(join(programDir, `${p.name}.wasm`), `programs/${p.name}.wasm`);
  copy(join(repository, p.source), `src/${p.source}`);
}
writeFileSync(join(siteDir, 'programs.js'),
  `// The programs of the README's table.\nexport const programs = ${JSON.stringify(programs, null, 2)};\n`);
console.log(`site: ${siteDir} (${programs.length} programs)`);
