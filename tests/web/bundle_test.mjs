// SPDX-License-Identifier: MIT
// The site's page as the build bundles it from index.html's one list: the
// scripts in their bundles and in their order, every bundle deferred (the
// first still runs first), a language's texts a file of their own, and
// the comments for those who edit the page left out.
// Usage: node --test tests/web/bundle_test.mjs   (after npm ci in web/)
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { bundlePage, withoutComments } from '../../web/node/bundle.mjs';

const PAGE = `<!-- SPDX-License-Identifier: MIT -->
<!doctype html>
<html>
  <head>
    <!-- Why the policy is so. -->
    <link rel="stylesheet" href="a.css" />
    <link rel="stylesheet" href="b.css" />
    <!-- Why the scripts come in this order,
     over two lines. -->
    <script src="list.js"></script>
    <script src="loader.js"></script>
    <script src="texts_de.js" defer data-language="de"></script>
    <script src="first.js" defer></script>
    <script src="second.js" defer></script>
    <script src="late.js" data-later></script>
  </head>
  <body>
    <p>Kept <!-- a comment inside a line stays --> as it is.</p>
  </body>
</html>
`;

// Each file a statement that names it, so that the bundles show what went in.
const siteFile = (name) =>
  name.endsWith('.css')
    ? `.${name.replace('.css', '')} { margin: ${name === 'a.css' ? 1 : 2}px }`
    : `globalThis.order.push(${JSON.stringify(name)});`;

test('the scripts go into their bundles, in the order of the list', () => {
  const { files, inputs } = bundlePage(PAGE, siteFile, () => null);
  const ran = (script) => {
    const order = [];
    new Function('globalThis', script)({ order });
    return order;
  };
  assert.deepEqual(ran(files['start.js']), ['list.js', 'loader.js']);
  assert.deepEqual(ran(files['bundle.js']), ['first.js', 'second.js']);
  assert.deepEqual(ran(files['later.js']), ['late.js']);
  assert.deepEqual(ran(files['texts_de.js']), ['texts_de.js']);
  assert.match(files['page.css'], /^\.a\{margin:1px\}\s*\.b\{margin:2px\}\s*$/);
  assert.deepEqual(inputs.sort(), ['a.css', 'b.css', 'first.js', 'late.js', 'list.js', 'loader.js', 'second.js']);
});

test('the page names the bundles, every one deferred, and no comment but the licence', () => {
  const { html } = bundlePage(PAGE, siteFile, () => null);
  const scripts = [...html.matchAll(/<script\b[^>]*><\/script>/g)].map(([tag]) => tag);
  // A script that is not deferred would hold back the requests for the
  // deferred ones on a slow link.
  assert.deepEqual(scripts, ['<script src="start.js" defer></script>', '<script src="bundle.js" defer></script>']);
  assert.deepEqual(
    [...html.matchAll(/<link\b[^>]*>/g)].map(([tag]) => tag),
    ['<link rel="stylesheet" href="page.css" />'],
  );
  assert.deepEqual(
    [...html.matchAll(/<!--[\s\S]*?-->/g)].map(([comment]) => comment),
    ['<!-- SPDX-License-Identifier: MIT -->', '<!-- a comment inside a line stays -->'],
  );
  assert.match(html, /<p>Kept <!-- a comment inside a line stays --> as it is.<\/p>/);
});

test('comments on lines of their own go with their lines, nothing else', () => {
  const cases = [
    ['<p>a</p>\n  <!-- b -->\n<p>c</p>', '<p>a</p>\n<p>c</p>'],
    ['<p>a</p>\n  <!-- b\n  c -->  \n<p>d</p>', '<p>a</p>\n<p>d</p>'],
    ['<p>a</p>\n  <!-- b --> <p>c</p>', '<p>a</p>\n  <!-- b --> <p>c</p>'],
    ['<!-- first line -->\n<p>a</p>', '<!-- first line -->\n<p>a</p>'],
    ['<p>a <!-- b --> c</p>', '<p>a <!-- b --> c</p>'],
  ];
  for (const [given, wanted] of cases) assert.equal(withoutComments(given), wanted, given);
});
