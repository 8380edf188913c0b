// SPDX-License-Identifier: MIT
// The view "Today" (#today) under the terminal: the run just made as
// today's compiler and C++ library make the program (programs/today/NAME.js,
// loaded when the view first opens), for the same typed bytes, with the
// characters that differ from the old run marked and one sentence for each
// kind of difference (today_differences.js); where a read of today's
// stream took other bytes or stored another value than the old run's, one
// sentence for that read (today_reads.js).
//
// Today's program runs only after the old run has ended, against the bytes
// that the old run read, so nothing waits: it reads them from Module.stdin a
// line at a time, and its output arrives byte by byte on Module.stdout and
// Module.stderr. The echo of each line goes where today's program read it.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // The C library's buffer of standard input: a read asks for this many
  // bytes, and one that ends on a line's end must not be followed by the
  // empty read that ends the line (it would read as the end of the input).
  const READ_BYTES = 1024;

  // Resolves with { out, err, status, reads } once the program has ended:
  // the bytes it wrote, and for each line it read where its output stood.
  function runToday(loaded, input) {
    const out = [];
    const err = [];
    const reads = [];
    let at = 0;
    let inRead = 0;
    let lineEnded = false;
    const stdin = () => {
      if (lineEnded) {
        lineEnded = false;
        inRead = 0;
        return null;
      }
      if (at >= input.length) return null;
      if (at === 0 || input[at - 1] === 10) reads.push({ at: out.length, start: at });
      const byte = input[at++];
      inRead += 1;
      if (inRead === READ_BYTES) inRead = 0;
      else lineEnded = byte === 10;
      return byte;
    };
    return new Promise((resolve, reject) => {
      page
        .startModule(loaded, {
          stdin,
          stdout: (byte) => out.push(byte),
          stderr: (byte) => err.push(byte),
          onExit: (status) => resolve({ out: Uint8Array.from(out), err: Uint8Array.from(err), status, reads, input }),
          onAbort: (why) => reject(new Error(String(why))),
          print: () => {},
          printErr: () => {},
        })
        .catch(reject);
    });
  }

  const concatenated = (pieces) => {
    const whole = new Uint8Array(pieces.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of pieces) {
      whole.set(p, at);
      at += p.length;
    }
    return whole;
  };

  // The old run's text as the program wrote it: the page's build writes
  // its code page's letters in UTF-8, which stand here again as the
  // characters of their bytes (U+0080 to U+00FF), as the classifier reads them.
  function oldBytesText(pieces, upperHalf) {
    const text = new TextDecoder().decode(concatenated(pieces));
    return Array.from(text, (c) => {
      const index = c.codePointAt(0) < 0x80 ? -1 : upperHalf.indexOf(c);
      return index < 0 ? c : String.fromCharCode(0x80 + index);
    }).join('');
  }

  const decoded = (bytes) => new TextDecoder().decode(bytes);

  // The stream's bytes into the element as text, the marked ranges in
  // <mark>, and the echo of each line read (out only) where it was read.
  function showStream(element, run, stream, marks) {
    const bytes = run[stream];
    const cuts = new Set([0, bytes.length]);
    for (const m of marks) cuts.add(m.start).add(m.end);
    const echoes = stream === 'out' ? run.reads : [];
    for (const r of echoes) cuts.add(r.at);
    const points = [...cuts].sort((a, b) => a - b);
    for (let i = 0; i < points.length; ++i) {
      for (const r of echoes.filter((e) => e.at === points[i])) {
        const echo = document.createElement('span');
        echo.className = 'today-echo';
        const end = run.input.indexOf(10, r.start);
        echo.textContent = decoded(run.input.subarray(r.start, end < 0 ? run.input.length : end + 1));
        element.append(echo);
      }
      if (i + 1 === points.length) break;
      const text = decoded(bytes.subarray(points[i], points[i + 1]));
      const marked = marks.some((m) => m.start <= points[i] && points[i + 1] <= m.end);
      if (marked) {
        const mark = document.createElement('mark');
        mark.textContent = text;
        element.append(mark);
      } else element.append(text);
    }
  }

  // A read's bytes in quotes, the white space it skipped left out; the end
  // of the input or the byte it stopped at.
  const quotedBytes = (input, from, to) =>
    JSON.stringify(decoded(input.subarray(from, to)).replace(/^[ \t\n\v\f\r]+/, ''));
  const stopOf = (stop) => (stop === -1 ? page.text('todayReadEnd') : JSON.stringify(String.fromCharCode(stop)));

  // What one run's read did, in words: took what and stored what, or failed.
  function readPart(read, input) {
    if (read.outcome === 'failed before') return page.text('todayReadSkipped');
    const took = read.to > read.from ? quotedBytes(input, read.from, read.to) : '';
    if (read.outcome === 'failed') return page.text('todayReadFailed', took === '""' ? '' : took, stopOf(read.stop));
    const value = read.kind === 'integer' ? String(read.value) : page.heldValue.shortestOf(read.value);
    return page.text('todayReadStored', took, value);
  }

  // One sentence for each read that the two streams made otherwise.
  function readItems(input, oldReads) {
    const { readsOf, differingReads } = page.todayReads;
    const todayReads = readsOf(
      input,
      oldReads.map((read) => read.kind),
    );
    return differingReads(oldReads, todayReads).map(({ number, old, today }) => {
      const item = document.createElement('li');
      item.dataset.read = String(number);
      item.textContent = page.text('todayRead', number, readPart(old, input), readPart(today, input));
      return item;
    });
  }

  class TodayView {
    // elements: details (the view), transcript, errors, status, reads, sentences;
    // the run's events (run.js); loadToday loads today's module; the view
    // fills forTests.today, today's run as it was shown; signal ends the
    // view when its program leaves the page, and empties it.
    constructor(elements, events, { loadToday, forTests, signal }) {
      this.elements = elements;
      this.loadToday = loadToday;
      this.forTests = forTests;
      this.loaded = null;
      this.old = null;
      this.shown = null;
      this.showing = null;
      events.addEventListener('runstart', () => {
        let ended;
        const hasEnded = new Promise((resolve) => {
          ended = resolve;
        });
        this.old = { out: [], err: [], read: [], reads: [], status: null, hasEnded, ended };
        this.clear(page.text('todayWaiting'));
      });
      events.addEventListener('programwrite', ({ detail }) =>
        this.old?.[detail.fd === 2 ? 'err' : 'out'].push(detail.bytes),
      );
      events.addEventListener('programread', ({ detail }) => this.old?.read.push(detail.bytes));
      events.addEventListener('record', ({ detail }) => {
        if (detail.event === 'read') this.old?.reads.push(detail);
      });
      events.addEventListener('runend', ({ detail }) => {
        this.old.status = detail.status;
        this.old.ended();
        if (elements.details.open) this.show();
      });
      elements.details.addEventListener(
        'toggle',
        () => {
          if (elements.details.open && this.old?.status !== null) this.show();
        },
        { signal },
      );
      signal?.addEventListener('abort', () => {
        this.old = null;
        this.clear('');
      });
    }

    clear(note) {
      const { transcript, errors, reads, sentences, status } = this.elements;
      transcript.replaceChildren();
      reads.replaceChildren();
      errors.replaceChildren();
      errors.hidden = true;
      sentences.replaceChildren();
      status.textContent = note;
      this.shown = null;
      this.showing = null;
    }

    // Opens the view; once the run has ended, resolves as show() does.
    async open() {
      this.elements.details.open = true;
      await this.old?.hasEnded;
      return this.show();
    }

    // Shows today's run of the old run that has ended, once; resolves with
    // what was shown (null where today's program could not run): today's
    // output and the differences, each with the sentence of its kind.
    show() {
      const old = this.old;
      if (!old || old.status === null) return Promise.resolve(null);
      if (this.shown !== old) {
        this.shown = old;
        this.showing = this.showRun(old);
      }
      return this.showing;
    }

    async showRun(old) {
      const { transcript, errors, reads, sentences, status } = this.elements;
      status.textContent = page.text('todayRunning');
      let today;
      try {
        this.loaded ??= this.loadToday();
        today = await runToday(await this.loaded, concatenated(old.read));
      } catch (error) {
        this.loaded = null;
        status.textContent = page.text('todayFailed', error.message ?? error);
        return null;
      }
      if (this.old !== old) return null;
      const { codePageUpperHalf, differencesOf } = page.todayDifferences;
      const oldRun = {
        out: oldBytesText(old.out, codePageUpperHalf),
        err: oldBytesText(old.err, codePageUpperHalf),
        status: old.status,
      };
      const differences = differencesOf({ input: today.input, old: oldRun, today });
      const marksOf = (stream) => differences.filter((d) => d.today.stream === stream).map((d) => d.today);
      showStream(transcript, today, 'out', marksOf('out'));
      if (today.err.length > 0) {
        showStream(errors, today, 'err', marksOf('err'));
        errors.hidden = false;
      }
      status.textContent = page.text('todayEnded', today.status, differences.length);
      reads.replaceChildren(...readItems(today.input, old.reads));
      // One sentence for each kind, with its first difference's texts.
      const oldText = (d) => oldRun[d.old.stream].slice(d.old.start, d.old.end);
      const todayText = (d) => decoded(today[d.today.stream].subarray(d.today.start, d.today.end));
      const kinds = [...new Set(differences.map((d) => d.kind))];
      sentences.replaceChildren(
        ...kinds.map((kind) => {
          const d = differences.find((e) => e.kind === kind);
          const item = document.createElement('li');
          item.dataset.kind = kind;
          const shownOld =
            kind === 'code-page' ? `0x${oldText(d).charCodeAt(0).toString(16).toUpperCase()}` : oldText(d).trim();
          const sentence = document.createElement('span');
          // The error stop's sentence gives the status; its message is long.
          const parts = kind === 'error-stop' ? [old.status] : [shownOld, todayText(d).trim()];
          page.languages.setText(sentence, page.text(`today_${kind}`, ...parts));
          const link = document.createElement('a');
          link.href = page.text('guidePage') + page.text('todayGuideSection');
          link.textContent = page.text('todayWhy');
          item.append(sentence, ' ', link);
          return item;
        }),
      );
      this.forTests.today = { out: decoded(today.out), err: decoded(today.err), status: today.status };
      return {
        out: decoded(today.out),
        differences: differences.map((d) => ({ ...d, todayText: todayText(d) })),
        sentenceOf: (kind) => sentences.querySelector(`[data-kind="${kind}"]`),
      };
    }
  }

  page.TodayView = TodayView;
}
