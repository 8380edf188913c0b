// SPDX-License-Identifier: MIT
// How soon the first prompt is on the page's terminal: from the start of
// the navigation to index.html?program=distsum until the terminal's rows
// hold the prompt's text, in headless Chromium, with nothing cached and
// from the browser's cache. Prints the median of the runs of each.
// Usage: node bench/web_first_prompt.mjs [SITE_DIR [RUNS]]   (after scripts/web.sh)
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
    new MutationObserver((changes, observer) => { if (seen()) observer.disconnect(); })
      .observe(document, { subtree: true, childList: true, characterData: true });
  });
}, prompt);
const session = await page.createCDPSession();
await session.send('Network.enable');

// Cold: nothing cached, every file fetched again. Warm: as a visitor
// opening the page again, from the browser's cache. The first load of each
// kind only prepares the browser (and, warm, fills the cache).
for (const kind of ['cold', 'warm']) {
  await session.send('Network.setCacheDisabled', { cacheDisabled: kind === 'cold' });
  const times = [];
  for (let run = 0; run <= runs; ++run) {
    await page.goto(`${site.url}index.html?program=distsum`);
    const ms = await page.evaluate(() => window.firstPrompt);
    if (run > 0) times.push(ms);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)];
  console.log(`${kind}: first prompt after navigation start, median of ${runs}: ${median.toFixed(1)} ms ` +
    `(fastest ${times[0].toFixed(1)}, slowest ${times.at(-1).toFixed(1)}; goal 200 ms)`);
}
await browser.close();
site.close();
