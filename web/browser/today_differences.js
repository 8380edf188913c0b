// SPDX-License-Identifier: MIT
// The differences between a run of a program and the run of the same
// program as today's compiler and C++ library make it (bin/today/), for the
// same typed input, each named by its kind and placed in both outputs.
//
// consolePage.todayDifferences.differencesOf({ input, old, today }) takes
// the typed input and each run as { out, err, status }. A text is either a
// Uint8Array of bytes or a string; in a string the old run's code-page
// bytes may stand as the characters U+0080 to U+00FF. Each difference is
// { kind, old: { stream, start, end }, today: { stream, start, end } }:
// stream is 'out' or 'err', start and end index the bytes of a Uint8Array
// or the UTF-16 units of a string, end excluded. A number is marked whole,
// a text by the characters that differ. The kinds, in the order they are
// tried for two numbers:
//
// - integer-base: a typed integer with a leading 0 or 0x, read as octal or
//   hexadecimal by the old run and as decimal by today's (010: 8 / 10).
// - int-width: the old 16-bit integer is today's 32-bit int wrapped to 16
//   bits (70000 feet: 4464 / 70000).
// - int-range: today's read of an integer beyond int's range stores int's
//   limit (and fails the stream); the old reading wraps.
// - failed-read: a number is 0 on one side only, since that side's stream
//   failed before it was read (1e39: today's stream stores the largest
//   float and fails, the old one goes on).
// - real-form: the same value, written in six decimals by the old run and
//   in six significant digits by today's (217.550003 / 217.55), or a
//   negative zero, whose sign only today's writes (0 / -0).
// - follow-on: a value worked out from values that already differ.
// - unexplained: anything else.
//
// And for the texts and the end of the run:
//
// - code-page: the old run's code-page byte, today's UTF-8 letter (0x84 /
//   ä).
// - error-stop: the old run stopped at a floating-point error (its message,
//   a status other than 0); today's run went on (inf, status 0). Today's
//   output is marked from where the old one ended.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const kinds = [
    'integer-base',
    'int-width',
    'int-range',
    'failed-read',
    'real-form',
    'follow-on',
    'unexplained',
    'code-page',
    'error-stop',
  ];

  // The upper half of code page 437, indexed by byte - 0x80.
  const codePageUpperHalf =
    'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

  // A text as a string of units: a byte array as one character per byte,
  // so that an index is a byte's index.
  const unitsOf = (text) => {
    if (typeof text === 'string') return text;
    let units = '';
    for (const byte of text ?? []) units += String.fromCharCode(byte);
    return units;
  };

  // The units in which today's run writes a code-page letter: the letter
  // itself in a string, its UTF-8 bytes in a byte array.
  const todayUnitsOf = (letter, todayIsBytes) => (todayIsBytes ? unitsOf(new TextEncoder().encode(letter)) : letter);

  // Numbers as both runs write them: a sign, digits with a point, an
  // exponent; today's infinities and NaNs too. The dash right after a
  // length's feet (5'-8.5") parts feet and inches and is no sign.
  const numberPattern =
    /(?:(?<!')-)?(?:\d+(?:\.\d*)?|\.\d+)(?:e[+-]?\d+)?|(?<![A-Za-z])(?:(?<!')-)?(?:inf|nan)(?![A-Za-z])/g;

  // The output as numbers and the texts between them, in order.
  const tokensOf = (units) => {
    const tokens = [];
    let at = 0;
    for (const match of units.matchAll(numberPattern)) {
      if (match.index > at)
        tokens.push({ type: 'text', start: at, end: match.index, text: units.slice(at, match.index) });
      tokens.push({ type: 'number', start: match.index, end: match.index + match[0].length, text: match[0] });
      at = match.index + match[0].length;
    }
    if (at < units.length) tokens.push({ type: 'text', start: at, end: units.length, text: units.slice(at) });
    return tokens;
  };

  const isInteger = (text) => /^-?\d+$/.test(text);
  const wrappedTo16Bits = (value) => ((((value + 32768) % 65536) + 65536) % 65536) - 32768;
  const intLimits = [2147483647, -2147483648];

  // The half-unit of a number's last digit: the text stands for every
  // value within it.
  const halfUnitOf = (text) => {
    const [mantissa, exponent = '0'] = text.split('e');
    const decimals = mantissa.includes('.') ? mantissa.length - mantissa.indexOf('.') - 1 : 0;
    return 0.5 * 10 ** (Number(exponent) - decimals);
  };
  const sameValue = (a, b) => Math.abs(Number(a) - Number(b)) <= halfUnitOf(a) + halfUnitOf(b);

  // Each typed integer that begins with 0 or 0x: the old reading (octal,
  // hexadecimal) and today's (the decimal digits at its start).
  const basedIntegersOf = (input) => {
    const pairs = [];
    for (const word of unitsOf(input).split(/\s+/)) {
      const based = /^([+-]?)0([xX][0-9a-fA-F]+|[0-7]+)/.exec(word);
      if (!based) continue;
      const sign = based[1] === '-' ? -1 : 1;
      const digits = based[2];
      const old = /^[xX]/.test(digits) ? parseInt(digits.slice(1), 16) : parseInt(digits, 8);
      const today = parseInt(/^[+-]?\d+/.exec(word)[0], 10);
      pairs.push({ old: sign * old, today });
    }
    return pairs;
  };

  const kindOfNumbers = (old, today, context) => {
    if (!Number.isFinite(Number(old)) || !Number.isFinite(Number(today))) return 'unexplained';
    const oldValue = Number(old);
    const todayValue = Number(today);
    // The same value in other characters: a zero's sign.
    if (oldValue === todayValue) return 'real-form';
    if (isInteger(old) && isInteger(today)) {
      if (context.basedIntegers.some((pair) => pair.old === oldValue && pair.today === todayValue)) {
        return 'integer-base';
      }
      if (wrappedTo16Bits(todayValue) === oldValue) return 'int-width';
      if (intLimits.includes(todayValue)) return 'int-range';
    }
    if ((oldValue === 0) !== (todayValue === 0)) return 'failed-read';
    if (sameValue(old, today)) return 'real-form';
    return context.found.length > 0 ? 'follow-on' : 'unexplained';
  };

  // Two texts compared letter by letter: a code-page letter where the old
  // byte stands for today's letter; at the first other difference the rest
  // of both is unexplained.
  const textDifferences = (old, today, todayIsBytes) => {
    const found = [];
    let a = 0;
    let b = 0;
    while (a < old.text.length && b < today.text.length) {
      if (old.text[a] === today.text[b]) {
        ++a;
        ++b;
        continue;
      }
      const code = old.text.charCodeAt(a);
      const letter = code >= 0x80 && code <= 0xff ? todayUnitsOf(codePageUpperHalf[code - 0x80], todayIsBytes) : null;
      if (letter === null || !today.text.startsWith(letter, b)) break;
      found.push({
        kind: 'code-page',
        old: { stream: 'out', start: old.start + a, end: old.start + a + 1 },
        today: { stream: 'out', start: today.start + b, end: today.start + b + letter.length },
      });
      ++a;
      b += letter.length;
    }
    if (a < old.text.length || b < today.text.length) {
      found.push({
        kind: 'unexplained',
        old: { stream: 'out', start: old.start + a, end: old.end },
        today: { stream: 'out', start: today.start + b, end: today.end },
      });
    }
    return found;
  };

  const differencesOf = ({ input = '', old, today }) => {
    const oldOut = unitsOf(old.out);
    const todayOut = unitsOf(today.out);
    const oldErr = unitsOf(old.err);
    const todayErr = unitsOf(today.err);
    const todayIsBytes = typeof today.out !== 'string';
    const oldTokens = tokensOf(oldOut);
    const todayTokens = tokensOf(todayOut);
    const context = { basedIntegers: basedIntegersOf(input), found: [] };
    const found = context.found;

    // Where both outputs go together; the first place they part for good.
    let index = 0;
    let oldEnd = 0;
    let todayEnd = 0;
    for (; index < oldTokens.length && index < todayTokens.length; ++index) {
      const a = oldTokens[index];
      const b = todayTokens[index];
      if (a.type !== b.type) break;
      // The old run's last text, cut where it stopped, may begin today's.
      const oldCut = index === oldTokens.length - 1 && a.type === 'text' && b.text.startsWith(a.text);
      if (oldCut) {
        oldEnd = a.end;
        todayEnd = b.start + a.text.length;
        ++index;
        break;
      }
      if (a.text !== b.text) {
        if (a.type === 'text') {
          found.push(...textDifferences(a, b, todayIsBytes));
        } else {
          found.push({
            kind: kindOfNumbers(a.text, b.text, context),
            old: { stream: 'out', start: a.start, end: a.end },
            today: { stream: 'out', start: b.start, end: b.end },
          });
        }
      }
      oldEnd = a.end;
      todayEnd = b.end;
    }

    const restDiffers = oldEnd < oldOut.length || todayEnd < todayOut.length;
    const endDiffers = oldErr !== todayErr || old.status !== today.status;
    const stopped = old.status !== 0 && oldErr !== '' && today.status === 0 && oldEnd === oldOut.length;
    if (stopped && endDiffers) {
      found.push({
        kind: 'error-stop',
        old: { stream: 'err', start: 0, end: oldErr.length },
        today: { stream: 'out', start: todayEnd, end: todayOut.length },
      });
    } else {
      if (restDiffers) {
        found.push({
          kind: 'unexplained',
          old: { stream: 'out', start: oldEnd, end: oldOut.length },
          today: { stream: 'out', start: todayEnd, end: todayOut.length },
        });
      }
      if (endDiffers) {
        found.push({
          kind: 'unexplained',
          old: { stream: 'err', start: 0, end: oldErr.length },
          today: { stream: 'err', start: 0, end: todayErr.length },
        });
      }
    }
    return found;
  };

  page.todayDifferences = { kinds, codePageUpperHalf, differencesOf };
}
