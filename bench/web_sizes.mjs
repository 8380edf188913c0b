// SPDX-License-Identifier: MIT
// The sizes of the built site, compressed with gzip (level 9): each
// program's script (its loader with its WebAssembly), goal at most 64 KiB;
// the explaining module, goal at most 64 KiB; and everything that a first
// load of a program's page fetches, as headless Chromium fetches it, goal
// at most 400 KiB, without and with the explaining module.
// Usage: node bench/web_sizes.mjs [SITE_DIR]   (after scripts/verify.sh web)
import { existsSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchChromium, repository, serveSite } from '../tests/web/headless.mjs';
import { readPrograms } from '../web/node/programs_list.mjs';

const siteDir = resolve(process.argv[2] ?? join(repository, 'build', 'web'));
const gzipped = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
const kib = (bytes) => (bytes / 1024).toFixed(1);
const met = (bytes, most) => (bytes <= most * 1024 ? 'met' : 'not met');
const goal = (bytes, most) => `${kib(bytes)} KiB gzip, goal ${most}: ${met(bytes, most)}`;

console.log('| program | script bytes | of it WebAssembly (base64) | script gzip, KiB | goal 64 KiB |');
console.log('|---|---:|---:|---:|---|');
for (const { name } of readPrograms(repository)) {
  const file = join(siteDir, 'programs', `${name}.js`);
  const text = readFileSync(file, 'utf8');
  const wasm = text.match(/^consolePage\.carried\[.*wasm: "([^"]*)"/m)?.[1].length ?? 0;
  const bytes = gzipped(file);
  console.log(`| ${name} | ${text.length} | ${wasm} | ${kib(bytes)} | ${met(bytes, 64)} |`);
}
const explainer = join(siteDir, 'explain', 'realform_explain.js');
if (existsSync(explainer)) {
  console.log(`\nthe explaining module: ${readFileSync(explainer).length} bytes, ${goal(gzipped(explainer), 64)}`);
} else {
  console.log('\nthe explaining module: not in this site');
}

// Every file of the site that a load fetches, until the first prompt; then
// what explaining a number adds.
const site = await serveSite(siteDir);
const browser = await launchChromium();
const page = await browser.newPage();
const fetched = new Set();
page.on('requestfinished', (request) => {
  const path = decodeURIComponent(new URL(request.url()).pathname);
  if (path.startsWith('/site/')) fetched.add(path.slice('/site/'.length) || 'index.html');
});
const total = () => [...fetched].reduce((sum, file) => sum + gzipped(join(siteDir, file)), 0);
await page.goto(`${site.url}index.html?program=distsum`);
await page.waitForFunction(() => window.consolePage?.forTests?.waits > 0);
const firstLoad = total();
const files = fetched.size;
console.log(`\nthe first load of index.html?program=distsum: ${files} files, ${goal(firstLoad, 400)}`);
if (existsSync(explainer)) {
  await page.type('#explain-number', '217.55');
  await page.waitForFunction(() => document.getElementById('explain').textContent !== '');
  console.log(`with a number explained: ${fetched.size} files, ${goal(total(), 400)}`);
}
for (const file of [...fetched].sort()) console.log(`  ${file}: ${gzipped(join(siteDir, file))} bytes gzip`);
await browser.close();
site.close();
