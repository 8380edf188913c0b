// SPDX-License-Identifier: MIT
// Things to try with each program that reads input: the lines typed, one
// at each wait, and why they are worth a run (the catalogues' try.ID). Each
// is a link that runs them as a shared link does.
'use strict';

(function (page) {
  // A length read alone, by distbuild and distmethods.
  const oneLength = [
    { input: '5\n8.5', id: 'ordinaryOne' },
    { input: '5.5', id: 'feetFraction' },
    { input: '5\n1,5', id: 'comma' },
    { input: '70000\n0', id: 'wrap' },
    { input: 'abc', id: 'letters' },
    { input: '6\n-3', id: 'negativeInches' },
    { input: '0\n217.55', id: 'nearest' },
  ];
  // Two lengths read, by distsum and lenshow; after a failed read the
  // later ones take nothing, so nothing more is typed.
  const twoLengths = [
    { input: '5\n8.5\n3\n7.25', id: 'ordinaryTwo' },
    { input: '5.5\n3\n7.25', id: 'feetFraction' },
    { input: '5\n1,5', id: 'comma' },
    { input: '70000\n0\n3\n7.25', id: 'wrap' },
    { input: 'abc', id: 'letters' },
    { input: '10\n0\n6\n-3', id: 'negativeInches' },
    { input: '0\n217.55\n3\n7.25', id: 'nearest' },
  ];

  const TRIES = {
    distsum: [...twoLengths, { input: '0\n3e38\n0\n3e38', id: 'overflow' }],
    distbuild: oneLength,
    lenshow: twoLengths,
    distmethods: oneLength,
  };

  // The lines as the list shows them: each line, joined by a mark of
  // Enter; the comma of 1,5 stays readable.
  const shownInput = (input) => input.split('\n').join(' ⏎ ');

  // The list of the program into the element (a ul), each entry a link
  // made by linkOf(input); false where the program reads nothing.
  function showTries(list, programName, linkOf) {
    const { text } = page.language;
    const entries = TRIES[programName] ?? [];
    list.replaceChildren(...entries.map(({ input, id }) => {
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.href = linkOf(input);
      const typed = document.createElement('kbd');
      typed.textContent = shownInput(input);
      link.append(typed);
      const reason = document.createElement('span');
      reason.textContent = text(`try.${id}`);
      item.append(link, ' ', reason);
      return item;
    }));
    return entries.length > 0;
  }

  page.tries = { TRIES, shownInput, showTries };
})(globalThis.demoPage ??= {});
