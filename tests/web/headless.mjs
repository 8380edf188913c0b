// SPDX-License-Identifier: MIT
// What the browser test and the benchmarks share: the built site served on
// a free port of the loopback interface, in a folder of the server's (so
// that a request outside the site's folder shows), and headless Chromium.
import { createReadStream, existsSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { dirname, extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const repository = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
// The test's own packages (puppeteer-core among them), installed from the
// page's lock file into build/web-test/packages by `scripts/verify.sh web`;
// the site itself is built with only what it needs.
export const testPackages = join(repository, 'build', 'web-test', 'packages');
if (!existsSync(join(testPackages, 'node_modules', 'puppeteer-core'))) {
  console.error(`puppeteer-core is not in ${testPackages}: run scripts/verify.sh web first`);
  process.exit(2);
}
const puppeteer = createRequire(join(testPackages, 'package.json'))('puppeteer-core');

// Debian's chromium (or $CHROMIUM); puppeteer-core brings no browser.
export function launchChromium() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu'],
  });
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
};

// The site's folder on the server.
const folder = '/site/';

// Resolves with { url, outside, close } once the server listens: url is
// the site's folder, outside the requests for anything not in it.
export function serveSite(root) {
  const outside = [];
  // A shared run's link may be as long as the browser takes one (2 MB).
  const server = createServer({ maxHeaderSize: 4 * 1024 * 1024 }, (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    if (!path.startsWith(folder)) {
      outside.push(path);
      response.writeHead(404).end();
      return;
    }
    let file = normalize(join(root, path.slice(folder.length)));
    if (!file.startsWith(normalize(root) + sep) && file !== normalize(root)) {
      response.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      statSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] ?? 'application/octet-stream' });
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}${folder}`, outside, close: () => server.close() });
    });
  });
}
