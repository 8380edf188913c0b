// SPDX-License-Identifier: MIT
// When the page's work waits for the browser: until what was written to
// the terminal is drawn, and, in a long run of work (a link of many lines
// replayed, one at each wait of the program), between turns of a few
// milliseconds, so that the page draws and answers meanwhile. Both go on
// in a tab in the background, where the browser draws no frames and
// holds timers back.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // Calls then once the terminal has drawn what was written to it: in the
  // next animation frame; in a hidden tab, or once the tab is hidden, at
  // once.
  page.afterDrawn = (then) => {
    let called = false;
    const once = () => {
      if (called) return;
      called = true;
      document.removeEventListener('visibilitychange', hidden);
      then();
    };
    const hidden = () => {
      if (document.hidden) once();
    };
    if (document.hidden) {
      queueMicrotask(once);
      return;
    }
    document.addEventListener('visibilitychange', hidden);
    requestAnimationFrame(once);
  };

  // A turn lasts this long; then the work waits for a message posted to
  // itself, which comes after what the browser has to do.
  const TURN_MILLISECONDS = 8;
  let turnStarted = null;
  let waiting = [];
  const channel = new MessageChannel();
  const startTurn = () => {
    turnStarted = performance.now();
    channel.port2.postMessage(null);
  };
  channel.port1.onmessage = () => {
    turnStarted = null;
    const ready = waiting;
    waiting = [];
    if (ready.length > 0) startTurn();
    for (const work of ready) work();
  };

  // Does the work in this turn, or in the next where this one is used up;
  // work held back is done in order.
  page.inTurn = (work) => {
    if (turnStarted === null) startTurn();
    if (waiting.length > 0 || performance.now() - turnStarted > TURN_MILLISECONDS) waiting.push(work);
    else work();
  };
}
