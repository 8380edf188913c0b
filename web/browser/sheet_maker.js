// SPDX-License-Identifier: MIT
// The worksheet being made, in the question maker: "Add to the worksheet"
// keeps the question on the screen (its program, the lines typed, the
// question's text), listed in order with buttons to move or remove each;
// the sheet goes out as one link, or as a file where the link would be
// too long. It is kept on the device between the programs' pages.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const DRAFT = 'worksheet-draft';

  function loadDraft(programNames) {
    try {
      return page.sheetFormat.readJson(localStorage.getItem(DRAFT) ?? '', programNames).questions;
    } catch {
      return [];
    }
  }

  function saveDraft(questions) {
    try {
      if (questions.length === 0) localStorage.removeItem(DRAFT);
      else localStorage.setItem(DRAFT, page.sheetFormat.json({ questions }));
      return true;
    } catch {
      return false;
    }
  }

  // A button with its text and its accessible name.
  function button(text, label, onclick) {
    const made = document.createElement('button');
    made.type = 'button';
    made.textContent = text;
    made.setAttribute('aria-label', label);
    made.onclick = onclick;
    return made;
  }

  // elements: { add, list, empty, link, file, note }; current() gives the
  // question on the screen ({ program, input, question, today }) or null
  // where no question is typed; copy(text, done, note) is page.js's;
  // sheetLink(sheet, encoded) the learners' link (sheet.js).
  function setUp(elements, { programNames, current, copy, sheetLink }) {
    let questions = loadDraft(programNames);
    const tell = (text) => {
      elements.note.textContent = text;
    };
    const change = (changed) => {
      questions = changed;
      if (!saveDraft(questions)) tell(page.text('sheetDraftNotKept'));
      draw();
    };
    function draw() {
      elements.list.replaceChildren(
        ...questions.map((q, k) => {
          const item = document.createElement('li');
          const text = document.createElement('span');
          text.textContent = `${q.program}: ${q.question}`;
          const move = (to) => {
            const moved = [...questions];
            [moved[k], moved[to]] = [moved[to], moved[k]];
            change(moved);
          };
          const up = button(page.text('sheetUp'), page.text('sheetUpLabel', k + 1), () => move(k - 1));
          const down = button(page.text('sheetDown'), page.text('sheetDownLabel', k + 1), () => move(k + 1));
          up.disabled = k === 0;
          down.disabled = k === questions.length - 1;
          const remove = button(page.text('sheetRemove'), page.text('sheetRemoveLabel', k + 1), () =>
            change(questions.filter((_, other) => other !== k)),
          );
          item.append(text, ' ', up, down, remove);
          return item;
        }),
      );
      elements.empty.hidden = questions.length > 0;
      elements.link.disabled = elements.file.disabled = questions.length === 0;
    }
    elements.add.onclick = () => {
      const question = current();
      if (!question) {
        tell(page.text('sheetNoQuestion'));
        return;
      }
      if (questions.length >= page.sheetFormat.MOST_QUESTIONS) {
        tell(page.text('sheetFull', page.sheetFormat.MOST_QUESTIONS));
        return;
      }
      if (question.input.length > page.sheetFormat.LONGEST_INPUT) {
        tell(page.text('sheetInputTooLong', page.sheetFormat.LONGEST_INPUT));
        return;
      }
      change([...questions, question]);
      tell(page.text('sheetAdded', questions.length));
    };
    elements.link.onclick = async () => {
      const sheet = { questions };
      const link = sheetLink(sheet, await page.sheetFormat.encode(sheet));
      if (link.length > page.sheetFormat.LONGEST_LINK) {
        tell(page.text('sheetLinkTooLong', link.length, page.sheetFormat.LONGEST_LINK));
        return;
      }
      copy(link, page.text('sheetLinkCopied', link), elements.note);
    };
    elements.file.onclick = () => {
      const blob = new Blob([page.sheetFormat.json({ questions })], { type: 'application/json' });
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = page.text('sheetFileName');
      document.body.append(link);
      link.click();
      link.remove();
      // Once the download has taken it.
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      tell(page.text('sheetFileSaved', link.download));
    };
    draw();
  }

  page.sheetMaker = { setUp };
}
