// SPDX-License-Identifier: MIT
// The page's scripts and styles bundled and minified for the site, so that
// a phone on a slow link fetches few and small files: index.html's own
// list of scripts and styles is the one list of what goes in, in its
// order. A script marked data-later there is not needed for the first
// prompt and goes in the later bundle, which page.js loads once the run
// has started; one marked data-language (a language's texts) stays a file
// of its own, minified, which language.js loads for that language alone;
// every other one goes in the page's bundle, the scripts that are not
// deferred in the start bundle, which runs first.
//
// Each of the page's own scripts keeps its strict mode and its scope in a
// function of its own; the vendors' scripts (xterm.js, Prism) are added as
// they are meant to be loaded. Nothing of the build's machine goes in (no
// paths, no dates), so that the same tree gives the same bytes.
import { readFileSync } from 'node:fs';
import { join, relative } from 'node:path';

import * as esbuild from 'esbuild';

// The site's names of the bundles; page.js names the later one too.
export const START_BUNDLE = 'start.js';
export const PAGE_BUNDLE = 'bundle.js';
export const LATER_BUNDLE = 'later.js';
export const STYLE_BUNDLE = 'page.css';

const attributesOf = (tag) =>
  Object.fromEntries([...tag.matchAll(/([\w-]+)(?:="([^"]*)")?/g)].slice(1).map(([, name, value]) => [name, value]));

// The scripts and style sheets that index.html names, in its order: each
// script's src and whether it is deferred, later or a language's, each
// sheet's href.
export function pageParts(html) {
  const scripts = [...html.matchAll(/<script\b[^>]*><\/script>/g)].map(([tag]) => {
    const attributes = attributesOf(tag.replace(/><\/script>$/, ''));
    return {
      tag,
      src: attributes.src,
      deferred: 'defer' in attributes,
      later: 'data-later' in attributes,
      language: 'data-language' in attributes,
    };
  });
  const sheets = [...html.matchAll(/<link\b[^>]*rel="stylesheet"[^>]*\/?>/g)].map(([tag]) => ({
    tag,
    href: attributesOf(tag).href,
  }));
  return { scripts, sheets };
}

// The scripts minified into one: the page's own each in a function of its
// own, a vendor's (vendor(src) gives its text) as it is.
function bundleScripts(sources, ownText, vendor) {
  const own = [];
  const parts = [];
  const flushOwn = () => {
    if (own.length === 0) return;
    const joined = own.map((text) => `(function () {\n${text}\n})();\n`).join('');
    parts.push(minifyScript(joined));
    own.length = 0;
  };
  for (const src of sources) {
    const vendorText = vendor(src);
    if (vendorText === null) {
      own.push(ownText(src));
    } else {
      flushOwn();
      parts.push(vendorText.endsWith('\n') ? vendorText : `${vendorText}\n`);
    }
  }
  flushOwn();
  return parts.join(';\n');
}

// xterm.js's module build, bundled into a classic script that makes the
// global Terminal, as its own classic build does, but a third smaller.
// Its private members (named with a leading underscore, which its public
// interface has none of, and never written as strings) are given short
// names: 5 % of the bytes before the first prompt.
export function xtermScript(packages) {
  const entry = join(packages, '@xterm/xterm/lib/xterm.mjs');
  const result = esbuild.buildSync({
    stdin: {
      contents:
        `import { Terminal } from ${JSON.stringify(`./${relative(packages, entry)}`)};\n`
        + 'globalThis.Terminal = Terminal;\n',
      resolveDir: packages,
      sourcefile: 'xterm-entry.js',
    },
    absWorkingDir: packages,
    bundle: true,
    minify: true,
    format: 'iife',
    target: 'es2022',
    mangleProps: /^_/,
    legalComments: 'none',
    write: false,
  });
  return result.outputFiles[0].text;
}

// A classic script minified, its global names kept.
export const minifyScript = (text) =>
  esbuild.transformSync(text, { minify: true, legalComments: 'none', target: 'es2022' }).code;

// The style sheets as one, minified.
export function bundleStyles(texts) {
  return esbuild.transformSync(texts.join('\n'), { loader: 'css', minify: true, legalComments: 'none' }).code;
}

// The site's bundles from index.html's lists, and index.html naming them:
// siteFile(name) gives the text of a file the site would hold as it is,
// vendor(src) the text of a vendor's script (null for the page's own).
// Returns { files: { NAME: TEXT }, html, inputs }: inputs are the files
// that went into the bundles.
export function bundlePage(html, siteFile, vendor) {
  const { scripts, sheets } = pageParts(html);
  if (scripts.length === 0 || sheets.length === 0) throw new Error('index.html names no scripts or no style sheets');
  const languages = scripts.filter((s) => s.language);
  const bundled = scripts.filter((s) => !s.language);
  const later = bundled.filter((s) => s.later);
  const start = bundled.filter((s) => !s.later && !s.deferred);
  const deferred = bundled.filter((s) => !s.later && s.deferred);
  const bundle = (list) =>
    bundleScripts(
      list.map((s) => s.src),
      siteFile,
      vendor,
    );
  const files = {
    [START_BUNDLE]: bundle(start),
    [PAGE_BUNDLE]: bundle(deferred),
    [LATER_BUNDLE]: bundle(later),
    [STYLE_BUNDLE]: bundleStyles(sheets.map((s) => siteFile(s.href))),
  };
  for (const s of languages) files[s.src] = minifyScript(siteFile(s.src));
  // The bundles' tags where the first script and the first sheet were.
  let page = html;
  for (const s of sheets.slice(1)) page = page.replace(new RegExp(`\\s*${escaped(s.tag)}`), '');
  page = page.replace(sheets[0].tag, `<link rel="stylesheet" href="${STYLE_BUNDLE}" />`);
  for (const s of scripts.slice(1)) page = page.replace(new RegExp(`\\s*${escaped(s.tag)}`), '');
  // The start bundle is deferred too, and still runs first, as deferred
  // scripts run in order: a script in the head that is not deferred holds
  // back the browser's requests for the deferred ones until it has come,
  // which on a slow link is a round trip more before the first prompt.
  page = page.replace(
    scripts[0].tag,
    `<script src="${START_BUNDLE}" defer></script>\n    <script src="${PAGE_BUNDLE}" defer></script>`,
  );
  page = withoutComments(page);
  // A language's texts keep their file, minified (files), and are no input.
  const inputs = [...bundled.map((s) => s.src), ...sheets.map((s) => s.href)];
  return { files, html: page, inputs };
}

// The page without the comments written for those who edit it, which
// every visitor would fetch: each on lines of its own. The licence's line,
// the file's first, stays.
export const withoutComments = (html) => html.replace(/\n[ \t]*<!--[\s\S]*?-->[ \t]*(?=\n)/g, '');

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');

// A file of the site as it is, read from where the build put it.
export const readSite = (siteDir) => (name) => readFileSync(join(siteDir, name), 'utf8');
