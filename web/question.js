// SPDX-License-Identifier: MIT
// A question: index.html?program=NAME&input=LINES&ask=TEXT replays the
// lines and shows the question and the program's prompts, but holds back
// what the program writes once the lines are used up, until the learner
// has typed the line they expect (#prediction). Then the run is shown, and
// the prediction beside the line it comes nearest, the characters that
// differ marked (prediction.js). The question is always set as text.
'use strict';

(function (page) {
  // A longer question is shown cut, with an ellipsis.
  const LONGEST_QUESTION = 1000;

  // The question the address asks, or null.
  function askedQuestion(search) {
    const ask = new URLSearchParams(search).get('ask');
    if (ask === null || ask.trim() === '') return null;
    return ask.length > LONGEST_QUESTION ? `${ask.slice(0, LONGEST_QUESTION)}…` : ask;
  }

  // The link of a question about a run: the run's own link and the text.
  function questionLink(runLink, question) {
    const url = new URL(runLink);
    url.searchParams.set('ask', question);
    return url.href;
  }

  // What the program writes, passed on to write until hold() and kept from
  // then on until release().
  class HeldOutput {
    constructor(write) {
      this.write = write;
      this.holding = false;
      this.held = '';
    }

    show(text) {
      if (this.holding) this.held += text;
      else this.write(text);
    }

    hold() {
      this.holding = true;
    }

    // Writes what was kept and passes everything on from now; returns it.
    release() {
      const text = this.held;
      this.holding = false;
      this.held = '';
      if (text) this.write(text);
      return text;
    }
  }

  // The question into its box and the prediction's field made ready;
  // resolves with the line typed once Enter is pressed.
  function askForPrediction({ box, questionText, form, field }, question) {
    questionText.textContent = question;
    box.hidden = false;
    field.maxLength = page.prediction.LONGEST_LINE;
    return new Promise((resolve) => {
      form.addEventListener('submit', (event) => {
        event.preventDefault();
        if (field.readOnly) return;
        field.readOnly = true;
        resolve(field.value);
      });
    });
  }

  // A line in pieces, the differing ones marked.
  function markedLine(pieces) {
    const line = document.createElement('code');
    line.className = 'compared-line';
    line.append(...pieces.map(({ text, differs }) => {
      if (!differs) return text;
      const mark = document.createElement('mark');
      mark.textContent = text;
      return mark;
    }));
    return line;
  }

  // The prediction beside the nearest line that the program wrote after
  // the input, into the list (a dl) and the summary; returns the first
  // number that differs ({ text, real }) or null.
  function showComparison({ list, summary }, predicted, written) {
    const { text, counted } = page.language;
    const lines = page.prediction.writtenLines(written);
    const nearest = page.prediction.nearestLine(predicted, lines.length > 0 ? lines : ['']);
    const { comparison, line } = nearest;
    const row = (labelId, pieces) => {
      const term = document.createElement('dt');
      term.textContent = text(labelId);
      const value = document.createElement('dd');
      value.append(markedLine(pieces));
      return [term, value];
    };
    list.replaceChildren(...row('question.yours', comparison.predicted), ...row('question.real', comparison.real));
    list.hidden = false;
    const number = page.prediction.firstDifferingNumber(line, comparison);
    if (comparison.differing === 0) summary.textContent = text('question.same');
    else if (number) summary.textContent = counted('question.differs', comparison.differing, { number: number.text });
    else summary.textContent = counted('question.differsText', comparison.differing);
    summary.hidden = false;
    return number;
  }

  // The form that makes a question of the run on the screen: linkOf gives
  // the run's link, copy(link, note) puts it on the clipboard.
  function showQuestionMaker({ form, field }, linkOf, copy) {
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      const question = field.value.trim();
      if (question === '') {
        field.focus();
        return;
      }
      const link = questionLink(linkOf(), question);
      copy(link, page.language.text('question.copied', { link }));
    });
  }

  page.question = {
    LONGEST_QUESTION,
    askedQuestion,
    questionLink,
    HeldOutput,
    askForPrediction,
    showComparison,
    showQuestionMaker,
  };
})(globalThis.demoPage ??= {});
