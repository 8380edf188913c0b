// SPDX-License-Identifier: MIT
// A program picked on the page under a slow phone link (1.6 Mbit/s, 150 ms
// round trip), in headless Chromium: the start page opened, then distsum
// picked, the time until its first prompt, the bytes and the requests;
// once on a first visit, once after it (the site's service worker keeps
// every file), where the goal is the first prompt within 300 ms of the pick.
// Usage: node bench/web_pick.mjs [SITE_DIR]   (after scripts/verify.sh web)
import { join } from 'node:path';

import { launchChromium, repository, serveSite } from '../tests/web/headless.mjs';

const siteDir = process.argv[2] ?? join(repository, 'build', 'web');
const site = await serveSite(siteDir);
const browser = await launchChromium();
const page = await browser.newPage();
const session = await page.createCDPSession();
await session.send('Network.enable');
await session.send('Network.emulateNetworkConditions', {
  offline: false,
  latency: 150,
  downloadThroughput: 1.6e6 / 8,
  uploadThroughput: 1.6e6 / 8,
});
let bytes = 0;
let requests = 0;
session.on('Network.loadingFinished', ({ encodedDataLength }) => {
  bytes += encodedDataLength;
});
session.on('Network.requestWillBeSent', () => {
  requests += 1;
});

// From the start of the navigation to the first prompt of distsum, picked
// as soon as the start page has loaded; and from the pick alone.
async function openAndPick(visit) {
  bytes = 0;
  requests = 0;
  const started = Date.now();
  await page.goto(`${site.url}index.html`, { waitUntil: 'load' });
  const pick = await page.evaluate(async () => {
    const picked = performance.now();
    document.querySelector('#programs a[href^="?program=distsum"]').click();
    await new Promise((resolve) => {
      const seen = () => (consolePage.forTests.waits > 0 ? resolve() : setTimeout(seen, 2));
      seen();
    });
    return performance.now() - picked;
  });
  console.log(
    `${visit}: start page and distsum's first prompt ${Date.now() - started} ms, ${bytes} bytes in `
      + `${requests} requests; from the pick ${pick.toFixed(0)} ms (goal after the first visit: 300 ms)`,
  );
}

await openAndPick('first visit');
// Until the worker has kept every file.
await page.evaluate(() => navigator.serviceWorker.ready);
await openAndPick('after it');
await openAndPick('again');
await browser.close();
site.close();
