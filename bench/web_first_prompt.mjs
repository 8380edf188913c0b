// SPDX-License-Identifier: MIT
// How soon the first prompt is on the page's terminal: from the start of
// the navigation to index.html?program=distsum until the terminal's rows
// hold the prompt's text, in headless Chromium, with nothing cached and
// from the browser's cache. Then how long a megabyte of lines pasted at
// that prompt takes: the paste handled (the line discipline keeps what its
// queue holds and drops the rest), and the run ended with the lines kept.
// Prints the median of the runs of each.
// Then a phone on a slow link: a question's link (program and input in
// the address) served by the classroom server (scripts/serve_site.py,
// which compresses), the link throttled as a slow mobile one (1.6 Mbit/s
// down, 750 kbit/s up, 150 ms each way and back), nothing cached: the time
// to the first prompt, and the requests and the bytes that came before it,
// for an English visitor and for a German one.
// Usage: node bench/web_first_prompt.mjs [SITE_DIR [RUNS]]   (after scripts/verify.sh web)
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { join } from 'node:path';

import { launchChromium, repository, serveSite } from '../tests/web/headless.mjs';

const siteDir = process.argv[2] ?? join(repository, 'build', 'web');
const runs = Number(process.argv[3] ?? 15);
const prompt = 'Geben Sie Feet ein:';

const site = await serveSite(siteDir);
const browser = await launchChromium();
// Watches the terminal's rows from the first moment of each document.
const page = await browser.newPage();
await page.evaluateOnNewDocument((text) => {
  window.firstPrompt = new Promise((resolve) => {
    const seen = () => {
      const rows = document.querySelector('#terminal .xterm-rows');
      if (rows && rows.textContent.includes(text)) {
        resolve(performance.now());
        return true;
      }
      return false;
    };
    new MutationObserver((changes, observer) => {
      if (seen()) observer.disconnect();
    }).observe(document, { subtree: true, childList: true, characterData: true });
  });
}, prompt);
const session = await page.createCDPSession();
await session.send('Network.enable');

// Cold: nothing cached, every file fetched again. Warm: as a visitor
// opening the page again, from the browser's cache. The first load of each
// kind only prepares the browser (and, warm, fills the cache).
for (const kind of ['cold', 'warm']) {
  await session.send('Network.setCacheDisabled', { cacheDisabled: kind === 'cold' });
  // Past the page's service worker too, whose copies would answer instead.
  await session.send('Network.setBypassServiceWorker', { bypass: kind === 'cold' });
  const times = [];
  for (let run = 0; run <= runs; ++run) {
    await page.goto(`${site.url}index.html?program=distsum`);
    const ms = await page.evaluate(() => window.firstPrompt);
    if (run > 0) times.push(ms);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(
    `${kind}: first prompt after navigation start, median of ${runs}: ${median.toFixed(1)} ms `
      + `(fastest ${times[0].toFixed(1)}, slowest ${times.at(-1).toFixed(1)}; goal 200 ms)`,
  );
}

// The paste as the browser hands it to the terminal; the time until it is
// handled, and until the run has ended and its end is drawn.
const pastes = [];
for (let run = 0; run <= runs; ++run) {
  await page.goto(`${site.url}index.html?program=distsum`);
  await page.waitForFunction(() => window.consolePage?.forTests?.waits > 0);
  const times = await page.evaluate(
    (text) => {
      const ended = new Promise((resolve) => {
        new MutationObserver((changes, observer) => {
          if (document.body.dataset.state !== 'ended') return;
          observer.disconnect();
          resolve(performance.now());
        }).observe(document.body, { attributes: true });
      });
      const data = new DataTransfer();
      data.setData('text/plain', text);
      const start = performance.now();
      document
        .querySelector('#terminal textarea')
        .dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
      const handled = performance.now() - start;
      return ended.then((end) => ({ handled, ended: end - start }));
    },
    '1\n'.repeat(512 * 1024),
  );
  if (run > 0) pastes.push(times);
}
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(
  `a pasted megabyte of lines, median of ${runs}: handled in ${median(pastes.map((t) => t.handled)).toFixed(1)} ms, `
    + `the run ended and drawn ${median(pastes.map((t) => t.ended)).toFixed(1)} ms after the paste (goal: well under 1 s)`,
);

// A free port of the loopback interface, for the classroom server.
const freePort = () =>
  new Promise((resolve) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });

// The classroom server on the site, once it answers.
async function classroomServer(root) {
  const port = await freePort();
  const server = spawn('python3', [join(repository, 'scripts', 'serve_site.py'), '--port', String(port), root], {
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; ; ++tries) {
    try {
      await fetch(url);
      return { url, close: () => server.kill() };
    } catch (error) {
      if (tries === 100) throw error;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

const phoneLink = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const classroom = await classroomServer(siteDir);
// What was asked for, and the bytes that came over the link (headers and
// compressed bodies), as the browser's network events tell them.
// The times of the events are the browser's own clock, in seconds; a
// request's wall time when it was sent puts them on the page's clock.
const requests = new Map();
session.on('Network.requestWillBeSent', ({ requestId, wallTime, timestamp, request }) => {
  if (!requests.has(requestId)) {
    requests.set(requestId, { url: request.url, sent: wallTime * 1000, clock: timestamp, bytes: 0 });
  }
});
session.on('Network.loadingFinished', ({ requestId, timestamp, encodedDataLength }) => {
  const r = requests.get(requestId);
  if (r) Object.assign(r, { bytes: encodedDataLength, came: r.sent + (timestamp - r.clock) * 1000 });
});
await session.send('Network.setCacheDisabled', { cacheDisabled: true });
await session.send('Network.emulateNetworkConditions', { offline: false, ...phoneLink });
// A question's link as a learner opens it, in English and in German (the
// German texts are a file of their own, fetched for a German visitor).
const questionLink = (language) =>
  `${classroom.url}index.html?${language ? `lang=${language}&` : ''}program=distsum&input=${encodeURIComponent('3\n4.5')}`;
// The first prompt of that link, a first visit each time: the median of
// the runs, with the requests and bytes that came before it.
async function slowLinkPrompt(link) {
  const phone = [];
  for (let run = 0; run <= runs; ++run) {
    requests.clear();
    // A first visit each time: the service worker that the page registers
    // after its first prompt would answer from its copies.
    await session.send('Storage.clearDataForOrigin', {
      origin: new URL(classroom.url).origin,
      storageTypes: 'service_workers,cache_storage',
    });
    await page.goto(link, { waitUntil: 'domcontentloaded' });
    const { ms, wall } = await page.evaluate(() =>
      window.firstPrompt.then((ms) => ({ ms, wall: performance.timeOrigin + ms })),
    );
    // The requests that came in whole before the prompt, once their
    // events have arrived; not what the page before asked for as it went
    // (its icon, its manifest), nor what was asked for as the prompt was
    // drawn (the later parts).
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const opened = [...requests.values()].find((r) => r.url === link)?.sent ?? 0;
    const fetched = [...requests.values()].filter((r) => r.sent >= opened && r.came <= wall);
    const bytes = fetched.reduce((sum, r) => sum + r.bytes, 0);
    if (run > 0) phone.push({ ms, requests: fetched.length, bytes, fetched });
  }
  phone.sort((a, b) => a.ms - b.ms);
  return { middle: phone[Math.floor(phone.length / 2)], fastest: phone[0], slowest: phone.at(-1) };
}
const measured = [];
for (const [language, name] of [
  [null, "a question's link"],
  ['de', 'the same in German'],
]) {
  measured.push([name, await slowLinkPrompt(questionLink(language))]);
}
await session.send('Network.emulateNetworkConditions', {
  offline: false,
  latency: 0,
  downloadThroughput: -1,
  uploadThroughput: -1,
});
for (const [name, { middle, fastest, slowest }] of measured) {
  console.log(
    `a phone on a slow link (classroom server, 1.6 Mbit/s down, 750 kbit/s up, 150 ms, nothing cached), `
      + `${name}, median of ${runs}: first prompt after ${middle.ms.toFixed(1)} ms `
      + `(fastest ${fastest.ms.toFixed(1)}, slowest ${slowest.ms.toFixed(1)}; goal 1200 ms), `
      + `${middle.requests} requests and ${middle.bytes} bytes before it (goals 10 and 160,000)`,
  );
  // Where those bytes went, for the next saving.
  for (const { url, bytes } of middle.fetched)
    console.log(`  ${String(bytes).padStart(7)}  ${url.replace(classroom.url, '')}`);
}
classroom.close();
await browser.close();
site.close();
