// SPDX-License-Identifier: MIT
// The page in headless Chromium without reloading and without a network: a
// program picked from the list takes the place of the one shown with no
// new document, nothing of the old program left (its terminal, run, trace,
// explanation and question), and Back and Forward show the program of
// each address; after one visit, with the network gone, the page reloads
// and its programs run; Chromium finds it installable; opened from the
// disk it runs with no worker. Ends with "N passed, N failed".
// Usage: node tests/web/offline_test.mjs SITE_DIR
import { resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { checker, launchChromium, serveSite } from './headless.mjs';

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node tests/web/offline_test.mjs SITE_DIR');
  process.exit(2);
}
const patience = 15000;
const site = await serveSite(siteDir);
const browser = await launchChromium();
const pageErrors = [];
const { check, finish } = checker(pageErrors);

// A page of a context of its own (no worker, no cache of another check's),
// its errors gathered, and each document it requests counted. The
// browser's first context is no private window: Chromium installs nothing
// from a private one.
async function newPage({ privateWindow = true } = {}) {
  const context = privateWindow ? await browser.createBrowserContext() : browser.defaultBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => pageErrors.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') pageErrors.push(`console error: ${message.text()}`);
  });
  const documents = [];
  page.on('request', (request) => {
    if (request.resourceType() === 'document') documents.push(request.url());
  });
  return { context, page, documents };
}

const waitFor = (page, test, argument) => page.waitForFunction(test, { timeout: patience }, argument);
// What the terminal showed of the run, its line ends as \n, without the
// blank lines around it.
const shownText = (page) => page.evaluate(() => consolePage.forTests.shown.replace(/\r/g, '').trim());
// The program shown waiting for its first line, or ended.
const waiting = (page) =>
  waitFor(page, () => ['waiting', 'ended'].includes(document.body.dataset.state) && consolePage.forTests.shown !== '');
// A program picked as a person picks it: the list opened where it is
// folded ("Another of the ten programs"), then the program's link.
const pick = async (page, name) => {
  if (!(await page.$eval('#picker', (picker) => picker.open))) await page.click('#picker-summary');
  await page.click(`#programs a[href^="?program=${name}"]`);
};
const typeLines = async (page, lines) => {
  for (const line of lines) {
    await waitFor(page, () => document.body.dataset.state === 'waiting');
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
  }
};
// What the page shows of the program on screen.
const shownProgram = (page) =>
  page.evaluate(() => ({
    name: document.getElementById('program-name').textContent,
    search: location.search,
    terminals: document.querySelectorAll('#terminal .xterm').length,
    source: document.getElementById('source').getAttribute('aria-label'),
    glossary: document.getElementById('glossary').textContent,
    tries: document.getElementById('try').children.length,
    trace: document.getElementById('trace').textContent,
    numbers: document.getElementById('numbers').children.length,
    held: document.getElementById('explain-held').hidden,
    explained: document.getElementById('explain').textContent,
    question: document.getElementById('question').hidden,
    shown: consolePage.forTests.shown.replace(/\r/g, '').trim(),
    hidden: document.getElementById('run').hidden,
  }));

await check('a program picked runs without a new document, the old one gone', async () => {
  const { context, page, documents } = await newPage();
  await page.goto(`${site.url}index.html`);
  await pick(page, 'distsum');
  await waiting(page);
  await typeLines(page, ['5', '8.5', '3', '7.25']);
  await waitFor(page, () => document.body.dataset.state === 'ended');
  // An explanation of the run's number, which must go with the run; the
  // numbers are listed once the later parts have come.
  await page.waitForSelector('#numbers button');
  await page.click('#numbers button');
  await waitFor(page, () => document.getElementById('explain').textContent !== '');
  await pick(page, 'roomsize');
  await waitFor(page, () => document.body.dataset.state === 'ended');
  // Nothing of distsum while roomsize's later parts are still to come.
  const before = await shownProgram(page);
  if (before.source !== null && before.source !== 'programs/distance/roomsize.cpp') {
    return `before roomsize's later parts: the source ${before.source}`;
  }
  await waitFor(page, () => consolePage.forTests.laterSetUp === consolePage.forTests.programsSetUp);
  const shown = await shownProgram(page);
  await context.close();
  if (documents.length !== 1) return `documents requested: ${documents.join(', ')}`;
  const expected = {
    name: 'roomsize',
    search: '?program=roomsize',
    terminals: 1,
    source: 'programs/distance/roomsize.cpp',
    tries: 0,
    held: true,
    explained: '',
    question: true,
    hidden: false,
  };
  for (const [key, value] of Object.entries(expected)) {
    if (shown[key] !== value) return `${key}: ${JSON.stringify(shown[key])}, not ${JSON.stringify(value)}`;
  }
  if (!shown.shown.startsWith('Esszimmer')) return `the terminal showed ${JSON.stringify(shown.shown)}`;
  if (/Feet|addengl|distsum/.test(shown.trace + shown.glossary)) return `distsum left: ${shown.trace}`;
  return undefined;
});

await check('Back and Forward show the program of each address', async () => {
  const { context, page, documents } = await newPage();
  await page.goto(`${site.url}index.html`);
  await pick(page, 'distsum');
  await waiting(page);
  await pick(page, 'weekgap');
  await waiting(page);
  const steps = [];
  const step = async (move) => {
    await move();
    await waitFor(page, () => document.getElementById('run').hidden || consolePage.forTests.shown !== '');
    const { name, search, terminals, hidden, shown } = await shownProgram(page);
    steps.push(hidden ? `start ${search}` : `${name} ${search} ${terminals} ${shown.split('\n')[0]}`);
  };
  await step(() => page.goBack());
  await step(() => page.goBack());
  await step(() => page.goForward());
  await context.close();
  const expected = [
    'distsum ?program=distsum 1 Geben Sie Feet ein:',
    'start ',
    'distsum ?program=distsum 1 Geben Sie Feet ein:',
  ];
  if (JSON.stringify(steps) !== JSON.stringify(expected)) return `the steps ${JSON.stringify(steps)}`;
  return documents.length === 1 ? undefined : `documents requested: ${documents.join(', ')}`;
});

await check("a question's run leaves nothing behind for the program picked next", async () => {
  const { context, page } = await newPage();
  const ask = encodeURIComponent('What does the sum show?');
  await page.goto(`${site.url}index.html?program=distsum&input=5%0A8.5%0A3%0A7.25&ask=${ask}`);
  await waitFor(page, () => document.body.dataset.state === 'asking');
  await pick(page, 'lenshow');
  await waiting(page);
  // Typed text reaches the new program: no question holds it back.
  await typeLines(page, ['1', '2', '3', '4']);
  await waitFor(page, () => document.body.dataset.state === 'ended');
  const shown = await shownProgram(page);
  await context.close();
  if (!shown.question) return 'the question is still shown';
  if (!/d1 = 1'-2/.test(shown.shown)) return `lenshow showed ${JSON.stringify(shown.shown)}`;
  return undefined;
});

await check('installable, and after one visit every program runs offline', async () => {
  const { page } = await newPage({ privateWindow: false });
  const session = await page.createCDPSession();
  await page.goto(`${site.url}index.html`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  if (installabilityErrors.length > 0) return `installability errors: ${JSON.stringify(installabilityErrors)}`;
  const manifest = await session.send('Page.getAppManifest');
  if (manifest.errors.length > 0) return `manifest errors: ${JSON.stringify(manifest.errors)}`;
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', {
    offline: true,
    latency: 0,
    downloadThroughput: -1,
    uploadThroughput: -1,
  });
  const results = [];
  await page.reload();
  results.push(await page.$$eval('#programs li', (items) => items.length));
  await pick(page, 'distsum');
  await waiting(page);
  await typeLines(page, ['5', '8.5', '3', '7.25']);
  await waitFor(page, () => document.body.dataset.state === 'ended');
  results.push((await shownText(page)).split('\n').at(-1));
  await page.goto(`${site.url}index.html?program=roomsize`);
  await waitFor(page, () => document.body.dataset.state === 'ended');
  results.push(await shownText(page));
  await page.close();
  const expected = [10, `5'-8.5" + 3'-7.25" = 9'-3.75"`, 'Esszimmerfläche beträgt 135.416672 Quadratfuss'];
  return JSON.stringify(results) === JSON.stringify(expected) ? undefined : `offline: ${JSON.stringify(results)}`;
});

await check('opened from the disk (file://), it runs without a worker', async () => {
  const { context, page } = await newPage();
  await page.goto(`${pathToFileURL(resolve(siteDir)).href}/index.html?program=roomsize`);
  await waitFor(page, () => document.body.dataset.state === 'ended');
  const { controlled, manifests } = await page.evaluate(() => ({
    controlled: Boolean(navigator.serviceWorker?.controller),
    manifests: document.querySelectorAll('link[rel="manifest"]').length,
  }));
  const shown = await shownText(page);
  await context.close();
  if (controlled) return 'a worker answers the page';
  if (manifests > 0) return 'a manifest is named, which the browser refuses to read from the disk';
  return shown.includes('135.416672') ? undefined : `the run showed ${JSON.stringify(shown)}`;
});

await browser.close();
site.close();
process.exit(finish());
