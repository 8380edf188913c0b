// SPDX-License-Identifier: MIT
// A question: index.html?program=NAME&input=LINES&ask=TEXT replays the
// lines and shows the question and the program's prompts, but holds back
// what the program writes once the lines are used up, until the learner
// has typed the line they expect (#prediction). Then the run is shown, and
// the prediction beside the line it comes nearest, the characters that
// differ marked (prediction.js). The question is always set as text. A
// question with today=1 asks what today's build of the program writes: the
// prediction is compared with the view "Today" (today_view.js), opened
// once it is in. A question's record is { text, today }.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // A longer question is shown cut, with an ellipsis.
  const LONGEST_QUESTION = 1000;

  // The question that the address's ask= asks, or null.
  function askedQuestion(ask) {
    if (ask === null || ask.trim() === '') return null;
    return ask.length > LONGEST_QUESTION ? `${ask.slice(0, LONGEST_QUESTION)}…` : ask;
  }

  // The link of a question about a run: the run's own link and the text.
  function questionLink(runLink, question) {
    const url = new URL(runLink);
    url.searchParams.set('ask', question);
    return url.href;
  }

  // The question of the address as a record, or null.
  function questionOfAddress(params) {
    const text = askedQuestion(params.get('ask'));
    return text === null ? null : { text, today: params.get('today') === '1' };
  }

  // The link of a question's record: today=1 where it asks for today's output.
  function recordLink(runLink, { text, today }) {
    const url = new URL(questionLink(runLink, text));
    if (today) url.searchParams.set('today', '1');
    else url.searchParams.delete('today');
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

  // A line in pieces, the differing ones marked.
  function markedLine(pieces) {
    const line = document.createElement('code');
    line.className = 'compared-line';
    line.append(
      ...pieces.map(({ text, differs }) => {
        if (!differs) return text;
        const mark = document.createElement('mark');
        mark.textContent = text;
        return mark;
      }),
    );
    return line;
  }

  // The prediction beside the nearest line that the program wrote after
  // the input, into the list (a dl) and the summary; returns the first
  // number that differs ({ text, real }) or null.
  function showComparison({ comparison: list, summary }, predicted, written, realLabel = page.text('predictionReal')) {
    const lines = page.prediction.writtenLines(written);
    const nearest = page.prediction.nearestLine(predicted, lines.length > 0 ? lines : ['']);
    const { comparison, line } = nearest;
    const row = (label, pieces) => {
      const term = document.createElement('dt');
      term.textContent = label;
      const value = document.createElement('dd');
      value.append(markedLine(pieces));
      return [term, value];
    };
    list.replaceChildren(
      ...row(page.text('predictionYours'), comparison.predicted),
      ...row(realLabel, comparison.real),
    );
    list.hidden = false;
    const number = page.prediction.firstDifferingNumber(line, comparison);
    if (comparison.differing === 0) summary.textContent = page.text('predictionSame');
    else if (number) summary.textContent = page.text('predictionDiffers', comparison.differing, number.text);
    else summary.textContent = page.text('predictionDiffersText', comparison.differing);
    summary.hidden = false;
    return number;
  }

  // A question's run, for Runs (run.js): output(write) gives what the run
  // writes through, hold() starts holding it back, later(tell) tells the
  // program's side of the run then or once it is released,
  // inputUsedUp(discipline) ends the input where the question's lines end,
  // and ended(finish) puts off the run's end until the prediction is in.
  // Then what was held is written and told, the comparison shown, and
  // revealed(number, { prediction, written, shown }) told the first number
  // that differs (or null), the line predicted and what it was compared
  // with. With today (a function that opens the view "Today" and resolves
  // with what it shows), the prediction is compared with today's output
  // once the run has ended, and shown is that. The form is answered until
  // signal is aborted.
  class QuestionRun {
    constructor(elements, question, revealed, { signal, today = null } = {}) {
      this.elements = elements;
      this.revealed = revealed;
      this.today = today;
      if (today) elements.label.textContent = page.text('predictionLabelToday');
      this.held = null;
      this.told = [];
      this.prediction = null;
      this.finish = null;
      this.asking = true;
      elements.questionText.textContent = question;
      elements.box.hidden = false;
      elements.field.maxLength = page.prediction.LONGEST_LINE;
      elements.form.addEventListener(
        'submit',
        (event) => {
          event.preventDefault();
          if (this.prediction !== null) return;
          this.prediction = elements.field.value;
          elements.field.readOnly = true;
          this.reveal();
        },
        { signal },
      );
    }

    output(write) {
      this.held = new HeldOutput(write);
      return (text) => this.held.show(text);
    }

    hold() {
      this.held.hold();
    }

    later(tell) {
      if (this.held.holding) this.told.push(tell);
      else tell();
    }

    inputUsedUp(discipline) {
      discipline.endInput();
    }

    ended(finish) {
      this.finish = finish;
      document.body.dataset.state = 'asking';
      document.getElementById('status').textContent = page.text('questionWaiting');
      this.reveal();
    }

    reveal() {
      if (this.prediction === null || this.finish === null || !this.asking) return;
      this.asking = false;
      const written = this.held.release();
      for (const tell of this.told.splice(0)) tell();
      if (this.today) {
        this.revealToday();
        return;
      }
      const number = showComparison(this.elements, this.prediction, written);
      this.finish();
      this.revealed(number, { prediction: this.prediction, written });
    }

    // Today's run is made of the bytes that the old run read, so it waits
    // for the old run's end.
    async revealToday() {
      this.finish();
      const shown = await this.today();
      if (!shown) {
        this.elements.summary.textContent = page.text('questionTodayFailed');
        this.elements.summary.hidden = false;
        this.revealed(null, { prediction: this.prediction, written: '', shown: null });
        return;
      }
      const number = showComparison(this.elements, this.prediction, shown.out, page.text('predictionToday'));
      this.revealed(number, { prediction: this.prediction, written: shown.out, shown });
    }
  }

  // Where the first number that the prediction gets wrong is one that
  // today's run writes otherwise than the old one, the view's sentence for
  // that kind of difference into the element; returns whether there was one.
  function showTodayReason(element, number, shown) {
    const difference = number && shown.differences.find((d) => d.todayText.trim() === number.text);
    const sentence = difference && shown.sentenceOf(difference.kind);
    element.replaceChildren(...(sentence ? [sentence.cloneNode(true)] : []));
    element.hidden = !sentence;
    return Boolean(sentence);
  }

  // The form that makes a question of the run on the screen, of today's
  // output where its box today is ticked: linkOf gives the run's link, copy(link, note) puts it on the clipboard.
  function showQuestionMaker({ form, field, today }, linkOf, copy) {
    form.addEventListener('submit', (event) => {
      event.preventDefault();
      const question = field.value.trim();
      if (question === '') {
        field.focus();
        return;
      }
      const link = recordLink(linkOf(), { text: question, today: today.checked });
      copy(link, page.text('questionCopied', link));
    });
  }

  page.question = {
    LONGEST_QUESTION,
    askedQuestion,
    questionLink,
    questionOfAddress,
    recordLink,
    HeldOutput,
    QuestionRun,
    showComparison,
    showQuestionMaker,
    showTodayReason,
  };
}
