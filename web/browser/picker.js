// SPDX-License-Identifier: MIT
// The picker: the list of the ten programs, the chosen one marked, and a
// note when the address names no program. A program picked is handed to
// the page, which shows it in place; a link opened in a new tab or window
// (a modifier key, the middle button) loads the page there as ever.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // asked is the name in the address, or null; picked(program, address) is
  // called for a program picked. Returns mark(program), which marks the
  // program shown (null: none, the list open).
  page.showPicker = (programs, chosen, asked, picked) => {
    const list = document.getElementById('programs');
    const links = programs.map((p) => {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = `?program=${p.name}${page.languages.languageParameter()}`;
      link.textContent = p.name;
      link.addEventListener('click', (event) => {
        if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
        event.preventDefault();
        picked(p, link.href);
      });
      const description = document.createElement('span');
      description.textContent = page.text('programDescription', p.name, p.description);
      item.append(link, ' ', description);
      list.append(item);
      return { p, link };
    });
    if (asked !== null && !chosen) {
      const unknown = document.getElementById('unknown');
      unknown.textContent = page.text('unknownProgram', asked.length > 40 ? `${asked.slice(0, 40)}…` : asked);
      unknown.hidden = false;
    }
    const mark = (shown) => {
      for (const { p, link } of links) {
        if (p === shown) link.setAttribute('aria-current', 'page');
        else link.removeAttribute('aria-current');
      }
      // The introduction folds once a program is shown, as the list does.
      document.getElementById('intro').open = !shown;
      document.getElementById('picker').open = !shown;
      document.getElementById('picker-summary').textContent = shown
        ? page.text('anotherProgram')
        : page.text('allPrograms');
      if (shown) document.getElementById('unknown').hidden = true;
    };
    mark(chosen);
    return mark;
  };
}
