// SPDX-License-Identifier: MIT
// The user's guide on the site: the English and the German page each link
// the guide in their language, which opens from the disk (file://) and over
// http with every heading of its Markdown, under the page's own content
// security policy, with a link back in its language; no request outside
// the site's folder, no page or console error. And the converter that
// makes the guide's page shows every text as text, never as markup.
// Usage: node tests/web/guide_test.mjs SITE_DIR
import { readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

import { guidePage, inline } from '../../web/node/guide_page.mjs';
import { expectAccessible } from './accessibility.mjs';
import { checker, launchChromium, repository, serveSite } from './headless.mjs';

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
  console.error('usage: node tests/web/guide_test.mjs SITE_DIR');
  process.exit(2);
}
const patience = { timeout: 10000 };
const pageErrors = [];
const { check, finish } = checker(pageErrors);

// Each language: the guide's Markdown, its page, and the link's text.
const guides = [
  { language: 'en', markdown: 'docs/user-guide.md', page: 'user-guide.html', link: "User's guide" },
  { language: 'de', markdown: 'docs/user-guide.de.md', page: 'user-guide.de.html', link: 'Handbuch' },
];
// A heading as the page shows it: its code spans and strong text as text.
const headingsOf = (markdown) =>
  markdown
    .split('\n')
    .filter((line) => /^#{1,6} /.test(line))
    .map((line) =>
      line
        .replace(/^#+ /, '')
        .replace(/`|\*\*/g, '')
        .trim(),
    );

const policyOf = (html) => html.match(/<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/)?.[1];
const indexPolicy = policyOf(readFileSync(join(siteDir, 'index.html'), 'utf8'));

// The converter, without a browser: a table of texts and what they become.
const inlineCases = [
  ['<script>alert(1)</script>', '&lt;script&gt;alert(1)&lt;/script&gt;'],
  ['`<b>` & "x"', '<code>&lt;b&gt;</code> &amp; &quot;x&quot;'],
  ['**strong `code` text**', '<strong>strong <code>code</code> text</strong>'],
  ['[the guide](user-guide.html)', '<a href="user-guide.html">the guide</a>'],
  ['[a script](javascript:alert(1))', '[a script](javascript:alert(1))'],
  ['[elsewhere](//example.com/)', '[elsewhere](//example.com/)'],
  ['[the web](https://example.com/)', '<a href="https://example.com/">the web</a>'],
  ['[quoted](x"onclick="y)', '<a href="x&quot;onclick=&quot;y">quoted</a>'],
  ['one ` alone', 'one ` alone'],
  ['a NUL \0 dropped', 'a NUL  dropped'],
];
await check('the converter shows every text as text', () => {
  for (const [text, wanted] of inlineCases) {
    if (inline(text) !== wanted) return `${JSON.stringify(text)} became ${JSON.stringify(inline(text))}`;
  }
  const html = guidePage('# A <em>\n\n    code <b>\n\n| a | b |\n|---|---|\n| <i> | `x` |\n\n- one\n  two\n- <u>\n', {
    language: 'en',
    policy: "default-src 'none'",
    backText: '<back>',
  });
  for (const markup of ['<b>', '<i>', '<u>', '<em>', '<back>']) {
    if (html.includes(markup)) return `${markup} is markup in ${html}`;
  }
  for (const wanted of [
    '<title>A &lt;em&gt;</title>',
    '<pre><code>code &lt;b&gt;</code></pre>',
    '<td>&lt;i&gt;</td><td><code>x</code></td>',
    '<li>one two</li>',
    '<li>&lt;u&gt;</li>',
  ]) {
    if (!html.includes(wanted)) return `no ${wanted} in ${html}`;
  }
  return undefined;
});

await check("each guide's page has the policy of index.html", () => {
  if (!indexPolicy?.includes("default-src 'none'")) return `index.html's policy: ${indexPolicy}`;
  for (const { page } of guides) {
    const policy = policyOf(readFileSync(join(siteDir, page), 'utf8'));
    if (policy !== indexPolicy) return `${page}: ${policy}`;
  }
  return undefined;
});

const browser = await launchChromium();
const tab = await browser.newPage();
let outside = [];
let folder = '';
tab.on('pageerror', (error) => pageErrors.push(`page error: ${error.message}`));
tab.on('console', (message) => {
  if (message.type() === 'error') pageErrors.push(`console error: ${message.text()}`);
});
tab.on('request', (request) => {
  if (!request.url().startsWith(folder)) outside.push(request.url());
});

// From the page in the language, the guide's link followed: what the
// guide's page shows.
async function followGuide(base, { language, markdown, page, link }) {
  outside = [];
  await tab.goto(`${base}index.html?lang=${language}`);
  await tab.waitForSelector('#guide-link', patience);
  const shown = await tab.$eval('#guide-link', (a) => ({ text: a.textContent, href: a.href }));
  if (shown.text !== link) return `the link says ${JSON.stringify(shown.text)}`;
  if (shown.href !== new URL(page, base).href) return `the link leads to ${shown.href}`;
  await Promise.all([tab.waitForNavigation(patience), tab.click('#guide-link')]);
  if (tab.url() !== shown.href) return `the link opened ${tab.url()}`;
  const opened = await tab.evaluate(() => ({
    lang: document.documentElement.lang,
    headings: [...document.querySelectorAll('main h1, main h2, main h3')].map((h) => h.textContent.trim()),
    styled: getComputedStyle(document.body).fontFamily.includes('system-ui'),
    back: document.querySelector('nav a')?.href,
  }));
  if (opened.lang !== language) return `the guide's page is in ${opened.lang}`;
  const wanted = headingsOf(readFileSync(join(repository, markdown), 'utf8'));
  if (JSON.stringify(opened.headings) !== JSON.stringify(wanted)) {
    return `headings ${JSON.stringify(opened.headings)}, not ${JSON.stringify(wanted)}`;
  }
  if (!opened.styled) return 'the guide is not styled by style.css';
  if (opened.back !== new URL(`index.html?lang=${language}`, base).href) return `the link back leads to ${opened.back}`;
  if (outside.length > 0) return `requests outside the site's folder: ${outside.join(', ')}`;
  await expectAccessible(tab, `the ${language} user's guide from ${base}`);
  return undefined;
}

try {
  folder = pathToFileURL(resolve(siteDir)).href + '/';
  for (const guide of guides) {
    await check(`the ${guide.language} page's guide, from the disk`, () => followGuide(folder, guide));
  }
  const site = await serveSite(resolve(siteDir));
  folder = site.url;
  for (const guide of guides) {
    await check(`the ${guide.language} page's guide, over http`, () => followGuide(site.url, guide));
  }
  // The switch on the page changes the guide's link with the language.
  await check("the language switch changes the guide's link", async () => {
    await tab.goto(`${site.url}index.html?lang=en`);
    await tab.waitForSelector('#languages a[hreflang="de"]', patience);
    await Promise.all([tab.waitForNavigation(patience), tab.click('#languages a[hreflang="de"]')]);
    await tab.waitForFunction(() => document.getElementById('guide-link')?.textContent === 'Handbuch', patience);
    const href = await tab.$eval('#guide-link', (a) => a.href);
    return href === `${site.url}user-guide.de.html` ? undefined : `the German link leads to ${href}`;
  });
  site.close();
} finally {
  await browser.close();
}
process.exit(finish());
