// SPDX-License-Identifier: MIT
// The picker: the list of the ten programs, the chosen one marked, and a
// note when the address names no program.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // asked is the name in the address, or null.
  page.showPicker = (programs, chosen, asked) => {
    const list = document.getElementById('programs');
    for (const p of programs) {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = `?program=${p.name}${page.languages.languageParameter()}`;
      link.textContent = p.name;
      if (p === chosen) link.setAttribute('aria-current', 'page');
      const description = document.createElement('span');
      description.textContent = page.text('programDescription', p.name, p.description);
      item.append(link, ' ', description);
      list.append(item);
    }
    if (asked !== null && !chosen) {
      const unknown = document.getElementById('unknown');
      unknown.textContent = page.text('unknownProgram', asked.length > 40 ? `${asked.slice(0, 40)}…` : asked);
      unknown.hidden = false;
    }
    if (chosen) {
      document.getElementById('intro').open = false;
      document.getElementById('picker').open = false;
      document.getElementById('picker-summary').textContent = page.text('anotherProgram');
    }
  };
}
