// SPDX-License-Identifier: MIT
// A worksheet's summary, to hand in: each question with the learner's
// prediction, what the program printed, whether the line compared with it
// is right, and the first difference explained in a sentence; copied as
// plain text or printed (sheet.css's print rules). Every text of the sheet
// and of the answers is set as text.
'use strict';
{
  const page = (globalThis.consolePage ??= {});
  const byId = (id) => document.getElementById(id);

  // The verdict on an answer: { right, line (the printed line compared),
  // differing, number (the first that differs, or null) }, or null where
  // the question is not answered.
  function verdictOf(answer) {
    if (!answer) return null;
    const lines = answer.written.length > 0 ? answer.written : [''];
    const { line, comparison } = page.prediction.nearestLine(answer.prediction, lines);
    const number = page.prediction.firstDifferingNumber(line, comparison);
    return { right: comparison.differing === 0, line, differing: comparison.differing, number };
  }

  const lineVerdict = (verdict) => (verdict.right ? page.text('sheetLineRight') : page.text('sheetLineWrong'));

  // The sentence on the first difference.
  function differenceText(verdict, explained) {
    if (verdict.right) return page.text('sheetRight');
    if (!verdict.number) return page.text('sheetDiffersText', verdict.differing);
    return page.text('sheetDiffersNumber', verdict.differing, verdict.number.text, explained);
  }

  // Each question of the sheet with its answer, as the summary shows it.
  const itemsOf = (sheet, answers) =>
    sheet.questions.map((question, k) => {
      const answer = answers[k] ?? null;
      return { number: k + 1, question, answer, verdict: verdictOf(answer) };
    });

  const typedText = (input) => (input === '' ? page.text('sheetNothingTyped') : input.split('\n').join(' | '));

  // How many questions, how many right, and how many are not answered.
  function countsText(items) {
    const right = items.filter((item) => item.verdict?.right).length;
    const open = items.filter((item) => !item.verdict).length;
    const counts = page.text('sheetCounts', items.length, right);
    return open > 0 ? `${counts} ${page.text('sheetOpenCount', open)}` : counts;
  }

  // The summary as plain text, for the clipboard.
  function plainText(sheet, answers) {
    const items = itemsOf(sheet, answers);
    const text = [page.text('sheetSummaryTitle'), countsText(items), ''];
    for (const { number, question, answer, verdict } of items) {
      text.push(`${number}. ${question.question}`);
      text.push(`   ${page.text('sheetRunOf', question.program, typedText(question.input))}`);
      if (!answer) {
        text.push(`   ${page.text('sheetNotAnswered')}`, '');
        continue;
      }
      text.push(`   ${page.text('sheetPrediction')}: ${answer.prediction}`);
      text.push(`   ${page.text('sheetPrinted')}:`);
      for (const line of answer.written) {
        const mark = line === verdict.line ? `  (${lineVerdict(verdict)})` : '';
        text.push(`     ${line}${mark}`);
      }
      text.push(`   ${differenceText(verdict, answer.explained)}`, '');
    }
    return text.join('\n');
  }

  const element = (tag, text, className) => {
    const made = document.createElement(tag);
    if (text !== undefined) made.textContent = text;
    if (className) made.className = className;
    return made;
  };

  function itemElement({ number, question, answer, verdict }) {
    const item = element('li', undefined, 'sheet-item');
    item.append(
      element('h3', page.text('sheetQuestionNumber', number)),
      element('p', question.question, 'sheet-asked'),
    );
    item.append(element('p', page.text('sheetRunOf', question.program, typedText(question.input)), 'sheet-run'));
    if (!answer) {
      item.append(element('p', page.text('sheetNotAnswered'), 'sheet-verdict'));
      return item;
    }
    const list = element('dl');
    const printed = element('ol', undefined, 'sheet-printed');
    for (const line of answer.written) {
      const row = element('li');
      row.append(element('code', line));
      if (line === verdict.line) {
        row.append(' ', element('span', lineVerdict(verdict), `sheet-mark ${verdict.right ? 'right' : 'wrong'}`));
      }
      printed.append(row);
    }
    const prediction = element('dd');
    prediction.append(element('code', answer.prediction));
    list.append(element('dt', page.text('sheetPrediction')), prediction);
    list.append(element('dt', page.text('sheetPrinted')), element('dd'));
    list.lastChild.append(printed);
    // The explanation marks code between backquotes, as the page's texts do.
    const difference = element('p', undefined, 'sheet-verdict');
    page.languages.setText(difference, differenceText(verdict, answer.explained));
    item.append(list, difference);
    item.dataset.verdict = verdict.right ? 'right' : 'wrong';
    return item;
  }

  // The summary on the page in place of the run; actions are the sheet's
  // restart() and back(), and copy(text, done, note) as page.js copies.
  function show(sheet, answers, { restart, back, copy }) {
    document.body.dataset.state = 'summary';
    const items = itemsOf(sheet, answers);
    byId('sheet-counts').textContent = countsText(items);
    byId('sheet-items').replaceChildren(...items.map(itemElement));
    byId('sheet-summary').hidden = false;
    byId('sheet-copy').onclick = () =>
      copy(plainText(sheet, answers), page.text('sheetCopied'), byId('sheet-copy-note'));
    byId('sheet-print').onclick = () => print();
    byId('sheet-back').onclick = back;
    byId('sheet-summary-restart').onclick = restart;
    document.title = page.text('sheetSummaryTitle');
  }

  page.sheetSummary = { verdictOf, plainText, show };
}
