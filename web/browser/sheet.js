// SPDX-License-Identifier: MIT
// A worksheet worked through: index.html#sheet=... opens the question the
// learner is at, as index.html?program=NAME&sheet=K#sheet=... (K from 1),
// whose question and typed lines come from the sheet; ?sheet=summary
// shows what to hand in (sheet_summary.js). The answers stay on the device,
// in localStorage under the sheet's hash (sheet_format.js), so that a
// reload or a closed tab loses nothing. The sheet's texts are set as text.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // What is kept of what a program wrote: a question's output is a few
  // lines, and a run that writes on and on must not fill the storage.
  const MOST_LINES = 50;

  // The answers kept for a sheet: { at, answers, drafts }, each answer
  // { prediction, written, explained } or null, each draft a line being
  // typed. Where the storage is not allowed (a locked-down browser), the
  // answers live as long as the page.
  const unkept = new Map();
  function loadState(key) {
    let text = unkept.get(key) ?? null;
    try {
      text = localStorage.getItem(key) ?? text;
    } catch {
      // Kept in the page only.
    }
    try {
      const state = JSON.parse(text);
      if (state && Array.isArray(state.answers) && Array.isArray(state.drafts) && Number.isInteger(state.at)) {
        return state;
      }
    } catch {
      // A damaged record is started afresh.
    }
    return { at: 0, answers: [], drafts: [] };
  }
  // Tells whether the device kept it.
  function saveState(key, state) {
    const text = JSON.stringify(state);
    unkept.set(key, text);
    try {
      localStorage.setItem(key, text);
      return true;
    } catch {
      return false;
    }
  }
  function clearState(key) {
    unkept.delete(key);
    try {
      localStorage.removeItem(key);
    } catch {
      // Nothing was kept.
    }
  }

  // The address of the sheet at a question (0 for the first) or at the
  // summary ('summary'); without where, the sheet's own link.
  function sheetAddress(sheet, encoded, where) {
    const url = new URL(location.href.replace(/[?#].*$/, ''));
    if (where === 'summary') url.searchParams.set('sheet', 'summary');
    else if (where !== undefined) {
      url.searchParams.set('program', sheet.questions[where].program);
      url.searchParams.set('sheet', String(where + 1));
    }
    url.hash = `${page.sheetFormat.FRAGMENT}${encoded}`;
    return page.languages.keepLanguage(url.href);
  }

  // A sheet refused: the reason on the start page, in place of the run.
  function refuse(error) {
    const note = byId('sheet-refused');
    note.textContent = error instanceof page.sheetFormat.SheetError ? error.message : page.text('sheetMalformed');
    note.hidden = false;
    document.body.dataset.state = 'choosing';
  }

  // The learner's bar over a question: where they are, the next question
  // once this one is answered, and a start again that clears the answers.
  function showBar(sheet, encoded, key, index, kept) {
    const count = sheet.questions.length;
    byId('sheet-bar').hidden = false;
    byId('sheet-progress').textContent = page.text('sheetProgress', index + 1, count);
    byId('sheet-not-kept').hidden = kept;
    const next = byId('sheet-next');
    next.textContent = index + 1 < count ? page.text('sheetNext') : page.text('sheetToSummary');
    next.onclick = () => location.assign(sheetAddress(sheet, encoded, index + 1 < count ? index + 1 : 'summary'));
    byId('sheet-restart').onclick = () => startAgain(sheet, encoded, key);
  }

  function startAgain(sheet, encoded, key) {
    clearState(key);
    location.assign(sheetAddress(sheet, encoded, 0));
  }

  // The sheet that the address carries, opened: null where it carries
  // none; { stop: true } where the page shows no run (the sheet refused,
  // the summary, or on the way to the learner's question); else the
  // question to ask, { question, input, prediction, draft(text),
  // answered(answer) }, prediction being the line given before (a reload)
  // or null. The answer is { prediction, written, explained }. copy is
  // page.js's, for the summary.
  async function open(params, hash, programNames, copy) {
    const encoded = page.sheetFormat.fromFragment(hash);
    if (encoded === null) return null;
    let sheet;
    try {
      sheet = await page.sheetFormat.decode(encoded, programNames);
    } catch (error) {
      refuse(error);
      return { stop: true };
    }
    const key = page.sheetFormat.keyOf(sheet);
    const state = loadState(key);
    const count = sheet.questions.length;
    const asked = params.get('sheet');
    if (asked === 'summary') {
      page.sheetSummary.show(sheet, state.answers, {
        restart: () => startAgain(sheet, encoded, key),
        back: () => location.assign(sheetAddress(sheet, encoded, Math.min(state.at, count - 1))),
        copy,
      });
      return { stop: true };
    }
    const index = /^[1-9]\d*$/.test(asked ?? '') ? Number(asked) - 1 : -1;
    const program = params.get('program')?.toLowerCase();
    if (index < 0 || index >= count || program !== sheet.questions[index].program) {
      location.replace(sheetAddress(sheet, encoded, Math.max(0, Math.min(state.at, count - 1))));
      return { stop: true };
    }
    state.at = index;
    const kept = saveState(key, state);
    showBar(sheet, encoded, key, index, kept);
    const { question, input, today } = sheet.questions[index];
    const text = page.question.askedQuestion(question);
    return {
      question: text === null ? null : { text, today: Boolean(today) },
      input,
      prediction: state.answers[index]?.prediction ?? null,
      draft: state.drafts[index] ?? '',
      keepDraft(text) {
        state.drafts[index] = text.slice(0, page.prediction.LONGEST_LINE);
        saveState(key, state);
      },
      answered({ prediction, written, explained }) {
        state.answers[index] = {
          prediction,
          written: page.prediction
            .writtenLines(written)
            .slice(0, MOST_LINES)
            .map((line) => line.slice(0, page.prediction.LONGEST_LINE)),
          explained: explained.slice(0, page.sheetFormat.LONGEST_TEXT),
        };
        state.drafts[index] = '';
        saveState(key, state);
        byId('sheet-next').hidden = false;
      },
    };
  }

  // A sheet's file (the JSON of sheet_format.js), chosen in the file input
  // or dropped on it, opened where the learner is in it (at first its
  // first question). A sheet's link pasted over the page's address changes
  // only its fragment, which loads nothing: the page is loaded again.
  function setUp(input, programNames) {
    addEventListener('hashchange', () => {
      if (page.sheetFormat.fromFragment(location.hash) !== null) location.reload();
    });
    const openFile = async (file) => {
      if (!file) return;
      try {
        if (file.size > page.sheetFormat.LONGEST_JSON) throw new page.sheetFormat.SheetError(page.text('sheetTooLong'));
        const sheet = page.sheetFormat.readJson(await file.text(), programNames);
        const encoded = await page.sheetFormat.encode(sheet);
        const { at } = loadState(page.sheetFormat.keyOf(sheet));
        location.assign(sheetAddress(sheet, encoded, Math.min(at, sheet.questions.length - 1)));
      } catch (error) {
        refuse(error);
      }
    };
    input.addEventListener('change', () => openFile(input.files[0]));
    const zone = input.closest('#sheet-opener');
    zone.addEventListener('dragover', (event) => event.preventDefault());
    zone.addEventListener('drop', (event) => {
      event.preventDefault();
      openFile(event.dataTransfer.files[0]);
    });
  }

  page.sheet = { MOST_LINES, open, sheetAddress, setUp };
}
