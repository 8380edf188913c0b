// SPDX-License-Identifier: MIT
// A question asks for a prediction: the line that the learner expects
// beside the line the program wrote, the characters that differ marked,
// and the first number that differs, for the explanation panel. The
// comparison is the fewest characters changed, added or left out that turn
// one line into the other, so that a digit left out marks that digit only.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  // Longer lines are compared in their first part only: no program writes
  // lines this long, and the work grows with the product of the lengths.
  const LONGEST_LINE = 400;

  // A number of the output as the explanation takes it: not the digit of
  // a name (dist3), and the minus of a negative one only after a space or
  // a mark, so that 6'--3" gives -3.
  const NUMBER = /(?<![\p{L}\d.])(?:(?<=^|[\s=:(-])-)?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?/giu;
  const NUMBER_LIKE = /[\d.eE+-]/;

  // The pieces of a line, each { text, differs }, neighbours of the same
  // kind joined.
  function pieces(line, differs) {
    const result = [];
    for (let k = 0; k < line.length; ++k) {
      const last = result.at(-1);
      if (last && last.differs === differs[k]) last.text += line[k];
      else result.push({ text: line[k], differs: differs[k] });
    }
    return result;
  }

  // The predicted line against the real one: how many characters differ,
  // each line in pieces, and for the real line which characters differ and
  // what the prediction has in their stead or before them.
  function compareLines(predictedLine, realLine) {
    const a = [...predictedLine.slice(0, LONGEST_LINE)];
    const b = [...realLine.slice(0, LONGEST_LINE)];
    // cost[i][j]: the fewest changes from a's first i characters to b's first j.
    const cost = Array.from({ length: a.length + 1 }, (_, i) => {
      const row = new Array(b.length + 1).fill(0);
      row[0] = i;
      return row;
    });
    for (let j = 0; j <= b.length; ++j) cost[0][j] = j;
    for (let i = 1; i <= a.length; ++i) {
      for (let j = 1; j <= b.length; ++j) {
        const same = a[i - 1] === b[j - 1] ? 0 : 1;
        cost[i][j] = Math.min(cost[i - 1][j - 1] + same, cost[i - 1][j] + 1, cost[i][j - 1] + 1);
      }
    }
    const predictedDiffers = new Array(a.length).fill(false);
    const realDiffers = new Array(b.length).fill(false);
    // What the prediction has before each character of the real line (and
    // after its last) that the real line has not.
    const addedBefore = new Array(b.length + 1).fill('');
    for (let i = a.length, j = b.length; i > 0 || j > 0;) {
      // Of equally few changes, the one that marks the later character: a
      // digit left out of 217.550003 marks its last digits, and a sign
      // left out of 6'--3" the minus of -3.
      if (j > 0 && cost[i][j] === cost[i][j - 1] + 1) {
        realDiffers[j - 1] = true;
        --j;
      } else if (i > 0 && cost[i][j] === cost[i - 1][j] + 1) {
        predictedDiffers[i - 1] = true;
        addedBefore[j] = a[i - 1] + addedBefore[j];
        --i;
      } else {
        if (a[i - 1] !== b[j - 1]) {
          predictedDiffers[i - 1] = true;
          realDiffers[j - 1] = true;
        }
        --i;
        --j;
      }
    }
    return {
      differing: cost[a.length][b.length],
      predicted: pieces(a, predictedDiffers),
      real: pieces(b, realDiffers),
      realDiffers,
      addedBefore,
    };
  }

  // Of the lines the program wrote, the one nearest the prediction (the
  // first of equally near ones), with the comparison; null without lines.
  function nearestLine(predictedLine, lines) {
    let best = null;
    for (const line of lines) {
      const comparison = compareLines(predictedLine, line);
      if (best === null || comparison.differing < best.comparison.differing) best = { line, comparison };
    }
    return best;
  }

  // The first number of the real line that the prediction gets wrong: one
  // of its characters differs, or the prediction has more of a number in it
  // or at its ends. { text, real } as the explanation panel takes it, or
  // null.
  function firstDifferingNumber(realLine, comparison) {
    for (const match of realLine.matchAll(NUMBER)) {
      const start = match.index;
      const end = start + match[0].length;
      if (end > comparison.realDiffers.length) break;
      const changed =
        comparison.realDiffers.slice(start, end).some(Boolean)
        || comparison.addedBefore.slice(start, end + 1).some((added) => NUMBER_LIKE.test(added));
      if (!changed) continue;
      const real = /[.e]/i.test(match[0]) || realLine[end] === '"';
      return { text: match[0], real };
    }
    return null;
  }

  // The lines of what the program wrote, as a terminal shows them: a
  // carriage return starts the line again, one that nothing follows
  // leaves it (the error stop's line ends in two), and blank lines are
  // left out.
  function writtenLines(output) {
    return output
      .split('\n')
      .map((line) => line.split('\r').findLast((part) => part.trim() !== '') ?? '')
      .map((line) => line.replace(/\s+$/, ''))
      .filter((line) => line !== '');
  }

  page.prediction = { LONGEST_LINE, compareLines, nearestLine, firstDifferingNumber, writtenLines };
}
