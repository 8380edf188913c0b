// SPDX-License-Identifier: MIT
// The source panel: a tab for the program's file and one for each header
// of its own, each shown with numbered lines, coloured by Prism.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // The source with Prism's tokens, line by line: each line a list of
  // pieces of text with the token types around them.
  function tokenLines(text) {
    const lines = [[]];
    const add = (tokens, types) => {
      for (const token of tokens) {
        if (typeof token !== 'string') {
          const inner = [...types, token.type, ...[].concat(token.alias ?? [])];
          add(Array.isArray(token.content) ? token.content : [token.content], inner);
          continue;
        }
        token.split('\n').forEach((part, k) => {
          if (k > 0) lines.push([]);
          if (part) lines.at(-1).push({ part, types });
        });
      }
    };
    add(Prism.tokenize(text, Prism.languages.cpp), []);
    if (text.endsWith('\n')) lines.pop();
    return lines;
  }

  // Each line an element of class "line" with its number and its text;
  // the line of number N is the Nth child of #source.
  function showFile(file) {
    const source = document.getElementById('source');
    const lines = tokenLines(file.text).map((pieces, k) => {
      const line = document.createElement('span');
      line.className = 'line';
      const number = document.createElement('span');
      number.className = 'line-number';
      number.setAttribute('aria-hidden', 'true');
      number.textContent = k + 1;
      const code = document.createElement('code');
      code.className = 'line-text';
      for (const { part, types } of pieces) {
        if (types.length === 0) {
          code.append(part);
          continue;
        }
        const span = document.createElement('span');
        span.className = ['token', ...types].join(' ');
        span.textContent = part;
        code.append(span);
      }
      line.append(number, code);
      return line;
    });
    source.replaceChildren(...lines);
    source.setAttribute('aria-label', file.path);
  }

  // Shows the files, the first one selected; returns select(path), which
  // shows that file (a path of the list) and returns whether it is one.
  page.showSources = (files) => {
    const tabs = files.map((file, k) => {
      const tab = document.createElement('button');
      tab.type = 'button';
      tab.setAttribute('role', 'tab');
      tab.setAttribute('aria-controls', 'source');
      tab.textContent = file.path.slice(file.path.lastIndexOf('/') + 1);
      tab.title = file.path;
      tab.onclick = () => select(k);
      tab.onkeydown = (event) => {
        const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
        if (!step) return;
        const next = (k + step + files.length) % files.length;
        select(next);
        tabs[next].focus();
      };
      return tab;
    });
    const select = (chosen) => {
      tabs.forEach((tab, k) => tab.setAttribute('aria-selected', String(k === chosen)));
      showFile(files[chosen]);
    };
    document.getElementById('source-tabs').replaceChildren(...tabs);
    select(0);
    return (path) => {
      const k = files.findIndex((file) => file.path === path);
      if (k >= 0) select(k);
      return k >= 0;
    };
  };

  // The panel as a new program finds it: no tabs, no source, so that the
  // program shown before never shows under the new one's name.
  page.clearSources = () => {
    document.getElementById('source-tabs').replaceChildren();
    const source = document.getElementById('source');
    source.replaceChildren();
    source.removeAttribute('aria-label');
  };
}
