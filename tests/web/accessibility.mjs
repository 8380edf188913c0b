// SPDX-License-Identifier: MIT
// The page's accessibility by the rules of WCAG 2.1, levels A and AA, as
// axe-core judges it in the browser: expectAccessible(page, state) throws,
// naming the state, each rule broken and the elements that break it; the
// browser tests call it in each state of the page they reach, inside a
// check, whose failure it then is.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { testPackages } from './headless.mjs';

const axeSource = readFileSync(join(testPackages, 'node_modules', 'axe-core', 'axe.min.js'), 'utf8');
const rules = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'];
// An element is named by its selector and the start of its markup.
const markupShown = 120;

// The page's security policy allows only the site's own scripts, so axe
// is not added as a script element: DevTools evaluates it, which the
// policy does not govern. A page loaded anew has lost it.
async function withAxe(page) {
  if (await page.evaluate(() => typeof window.axe === 'undefined')) await page.evaluate(axeSource);
}

export async function expectAccessible(page, state) {
  await withAxe(page);
  // A page opened from the disk is of no origin that may read its own style
  // sheets, and the policy forbids axe to fetch them: the rule that reads
  // them (no orientation locked) is judged over http only.
  const readStyles = !page.url().startsWith('file:');
  const violations = await page.evaluate(
    async (tags, preload) => {
      const options = { runOnly: { type: 'tag', values: tags }, resultTypes: ['violations'], preload };
      const results = await window.axe.run(document, options);
      return results.violations.map((violation) => ({
        rule: violation.id,
        help: violation.help,
        elements: violation.nodes.map((node) => ({ target: node.target.join(' '), html: node.html })),
      }));
    },
    rules,
    readStyles,
  );
  if (violations.length === 0) return;
  const lines = violations.flatMap(({ rule, help, elements }) => [
    `${rule} (${help}):`,
    ...elements.map(({ target, html }) => `  ${target}: ${html.slice(0, markupShown)}`),
  ]);
  throw new Error(`not accessible in the state "${state}" by WCAG 2.1 A/AA:\n${lines.join('\n')}`);
}
