// SPDX-License-Identifier: MIT
// Each program's WebAssembly and JavaScript in the built site, as they are
// and compressed with gzip (level 9), against the goal of 64 KiB together.
// Usage: node bench/web_sizes.mjs [SITE_DIR]   (after scripts/web.sh)
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const repository = join(dirname(fileURLToPath(import.meta.url)), '..');
const programs = join(process.argv[2] ?? join(repository, 'build', 'web'), 'programs');
const names = readdirSync(programs).filter((f) => f.endsWith('.wasm')).map((f) => f.slice(0, -5));
const gzipped = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
const kib = (bytes) => (bytes / 1024).toFixed(1);
console.log('| program | .wasm bytes | .js bytes | .wasm gzip | .js gzip | together, KiB gzip (goal 64) |');
console.log('|---|---:|---:|---:|---:|---|');
for (const name of names) {
  const wasm = join(programs, `${name}.wasm`);
  const js = join(programs, `${name}.js`);
  const together = gzipped(wasm) + gzipped(js);
  console.log(`| ${name} | ${readFileSync(wasm).length} | ${readFileSync(js).length} | ${gzipped(wasm)} | ${gzipped(js)} | ` +
    `${kib(together)}: ${together <= 64 * 1024 ? 'met' : 'not met'} |`);
}
