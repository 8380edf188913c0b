// SPDX-License-Identifier: MIT
// Where the two builds' reads part: the reads of the old run, as its record
// gives them, beside the same reads as today's stream makes them of the
// same typed bytes. Today's stream reads an integer in decimal digits only
// (0x1A gives 0 and stops at x, 010 gives 10) into a 32-bit int, and stores
// 0 or the type's limit where a read fails; once failed, every later read
// stores nothing.
//
// consolePage.todayReads.readsOf(input, kinds) makes today's reads of the
// bytes (a Uint8Array), one for each kind ('integer' or 'real'), each
// { kind, outcome, from, to, stop, value }: outcome 'stored', 'failed' or
// 'failed before', the bytes from..to it took, the byte it stopped at (-1
// at the end of the input) and the value it stored (a number, or null).
// differingReads(oldReads, todayReads) pairs them and keeps the pairs that
// took other bytes, stored another value or ended otherwise.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const INT_LIMITS = { low: -2147483648, high: 2147483647 };
  const LARGEST_FLOAT = 3.4028234663852886e38;

  const isSpace = (byte) => byte === 32 || (byte >= 9 && byte <= 13);
  const isDigit = (byte) => byte >= 48 && byte <= 57;
  const isSign = (byte) => byte === 43 || byte === 45;

  // The digits from at, and where they end.
  function digitsEnd(input, at) {
    let end = at;
    while (end < input.length && isDigit(input[end])) ++end;
    return end;
  }

  // Today's integer read of the bytes from at: { end, value, failed }.
  function integerFrom(input, at) {
    const signEnd = at < input.length && isSign(input[at]) ? at + 1 : at;
    const end = digitsEnd(input, signEnd);
    if (end === signEnd) return { end: signEnd, value: 0, failed: true };
    const text = String.fromCharCode(...input.subarray(at, end));
    const value = BigInt(text);
    if (value > BigInt(INT_LIMITS.high)) return { end, value: INT_LIMITS.high, failed: true };
    if (value < BigInt(INT_LIMITS.low)) return { end, value: INT_LIMITS.low, failed: true };
    return { end, value: Number(value), failed: false };
  }

  // Today's real read of the bytes from at: digits with a point, then an
  // exponent whose letter is taken even where no digit follows it.
  function realFrom(input, at) {
    let end = at < input.length && isSign(input[at]) ? at + 1 : at;
    const wholeEnd = digitsEnd(input, end);
    let digits = wholeEnd - end;
    end = wholeEnd;
    if (end < input.length && input[end] === 46) {
      const fractionEnd = digitsEnd(input, end + 1);
      digits += fractionEnd - end - 1;
      end = fractionEnd;
    }
    if (digits === 0) return { end, value: 0, failed: true };
    if (end < input.length && (input[end] === 101 || input[end] === 69)) {
      const signEnd = end + 1 < input.length && isSign(input[end + 1]) ? end + 2 : end + 1;
      const exponentEnd = digitsEnd(input, signEnd);
      if (exponentEnd === signEnd) return { end: signEnd, value: 0, failed: true };
      end = exponentEnd;
    }
    const value = Math.fround(Number(String.fromCharCode(...input.subarray(at, end))));
    if (Number.isFinite(value)) return { end, value, failed: false };
    return { end, value: Math.sign(value) * LARGEST_FLOAT, failed: true };
  }

  function readsOf(input, kinds) {
    const reads = [];
    let at = 0;
    let failed = false;
    for (const kind of kinds) {
      if (failed) {
        reads.push({ kind, outcome: 'failed before', from: at, to: at, stop: -2, value: null });
        continue;
      }
      const from = at;
      while (at < input.length && isSpace(input[at])) ++at;
      const read = kind === 'integer' ? integerFrom(input, at) : realFrom(input, at);
      at = read.end;
      failed = read.failed;
      reads.push({
        kind,
        outcome: read.failed ? 'failed' : 'stored',
        from,
        to: at,
        stop: at < input.length ? input[at] : -1,
        value: read.value,
      });
    }
    return reads;
  }

  // The value an old read stored, as today's reads give theirs.
  function oldValue(read) {
    if (read.outcome !== 'stored') return null;
    if (read.kind === 'integer') return page.heldValue.integerOf(read.bits);
    return new DataView(new Uint32Array([read.bits >>> 0]).buffer).getFloat32(0, true);
  }

  function differingReads(oldReads, todayReads) {
    const pairs = [];
    oldReads.forEach((read, index) => {
      const old = { ...read, value: oldValue(read) };
      const today = todayReads[index];
      if (!today) return;
      // Two reads that both store nothing, their stream failed before, are
      // the same wherever each stream stood.
      const bothSkipped = old.outcome === 'failed before' && today.outcome === 'failed before';
      const sameBytes = old.from === today.from && old.to === today.to;
      const sameValue = old.outcome !== 'stored' || old.value === today.value;
      if (!bothSkipped && !(old.outcome === today.outcome && sameBytes && sameValue)) {
        pairs.push({ number: index + 1, old, today });
      }
    });
    return pairs;
  }

  page.todayReads = { readsOf, differingReads };
}
