// SPDX-License-Identifier: MIT
// What the browser tests and the benchmarks share: the built site served
// on a free port of the loopback interface, in a folder of the server's
// (so that a request outside the site's folder shows), headless Chromium,
// the named checks and what is drawn of an element.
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
// More arguments for it: --accept-lang=de-DE,de is a browser whose user
// reads German first.
export function launchChromium(more = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', ...more],
  });
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The site's folder on the server.
const folder = '/site/';

// Resolves with { url, outside, close } once the server listens: url is
// the site's folder, outside the requests for anything not in it; close()
// also ends the connections kept open, so that nothing more is served.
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
      resolve({
        url: `http://127.0.0.1:${server.address().port}${folder}`,
        outside,
        close: () => {
          server.close();
          server.closeAllConnections();
        },
      });
    });
  });
}

// Named checks: check(name, test) runs the test, which returns undefined
// when it holds and else what went wrong; it fails too on any of the page
// errors gathered while it ran. finish() prints the failures and
// "N passed, N failed" and returns the exit status.
export function checker(pageErrors) {
  const failures = [];
  let passed = 0;
  async function check(name, test) {
    pageErrors.length = 0;
    try {
      const problem = await test();
      if (problem === undefined && pageErrors.length === 0) {
        ++passed;
        return;
      }
      failures.push(`${name}: ${problem ?? JSON.stringify(pageErrors)}`);
    } catch (error) {
      failures.push(`${name}: ${error.message}`);
    }
    console.log(`FAILED ${failures.at(-1)}`);
  }
  function finish() {
    for (const failure of failures) console.log(`failed: ${failure}`);
    console.log(`${passed} passed, ${failures.length} failed`);
    return failures.length === 0 ? 0 : 1;
  }
  return { check, finish };
}

// What is drawn of the page's element: its box, and whether it is rendered
// at all; null where there is none.
export const drawnOn = (page, selector) =>
  page.evaluate((s) => {
    const element = document.querySelector(s);
    if (!element) return null;
    const box = element.getBoundingClientRect();
    return {
      visible:
        element.checkVisibility({ visibilityProperty: true, opacityProperty: true }) && box.width > 0 && box.height > 0,
      left: box.left,
      right: box.right,
      top: box.top,
      bottom: box.bottom,
    };
  }, selector);
