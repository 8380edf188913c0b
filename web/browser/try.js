// SPDX-License-Identifier: MIT
// Things to try with each program that reads input: the lines typed, one
// at each wait, and why they are worth a run (the page's text of its key). Each
// is a link that runs them as a shared link does; one that shows what
// today's compiler prints opens the view "Today" too, and one that asks it
// is a question (the page's text of its key ask) that compares the
// learner's prediction with today's output.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // A length read alone, by distbuild and distmethods.
  const oneLength = [
    { input: '5\n8.5', reason: 'tryOrdinaryOne' },
    { input: '5.5', reason: 'tryFeetFraction' },
    { input: '5\n1,5', reason: 'tryComma' },
    { input: '70000\n0', reason: 'tryWrap' },
    { input: 'abc', reason: 'tryLetters' },
    { input: '6\n-3', reason: 'tryNegativeInches' },
    { input: '0\n217.55', reason: 'tryNearest' },
    { input: '0\n16777217', reason: 'tryToday', today: true },
    { input: '1\n217.55', reason: 'tryAskToday', today: true, ask: 'tryAskTodayQuestion' },
  ];
  // Two lengths read, by distsum and lenshow; after a failed read the
  // later ones take nothing, so nothing more is typed.
  const twoLengths = [
    { input: '5\n8.5\n3\n7.25', reason: 'tryOrdinaryTwo' },
    { input: '5.5\n3\n7.25', reason: 'tryFeetFraction' },
    { input: '5\n1,5', reason: 'tryComma' },
    { input: '70000\n0\n3\n7.25', reason: 'tryWrap' },
    { input: 'abc', reason: 'tryLetters' },
    { input: '10\n0\n6\n-3', reason: 'tryNegativeInches' },
    { input: '0\n217.55\n3\n7.25', reason: 'tryNearest' },
    { input: '0\n123.456\n3\n7.25', reason: 'tryToday', today: true },
  ];

  const TRIES = {
    distsum: [...twoLengths, { input: '0\n3e38\n0\n3e38', reason: 'tryOverflow' }],
    distbuild: oneLength,
    lenshow: twoLengths,
    distmethods: oneLength,
  };

  // The lines as the list shows them: each line, joined by a mark of
  // Enter; the comma of 1,5 stays readable.
  const shownInput = (input) => input.split('\n').join(' ⏎ ');

  // The list of the program into the element (a ul), each entry a link
  // made by linkOf(input, today, ask), today: whether it opens the view
  // "Today" (today=1), ask: the text of its question or null; false where
  // the program reads nothing.
  function showTries(list, programName, linkOf) {
    const entries = TRIES[programName] ?? [];
    list.replaceChildren(
      ...entries.map(({ input, reason, today = false, ask = null }) => {
        const item = document.createElement('li');
        const link = document.createElement('a');
        link.href = linkOf(input, today, ask && page.text(ask));
        const typed = document.createElement('kbd');
        typed.textContent = shownInput(input);
        link.append(typed);
        const why = document.createElement('span');
        why.textContent = page.text(reason);
        item.append(link, ' ', why);
        return item;
      }),
    );
    return entries.length > 0;
  }

  page.tries = { TRIES, shownInput, showTries };
}
