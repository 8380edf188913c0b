// SPDX-License-Identifier: MIT
// A value as the program held it, from its bits: the 16 of an integer, the
// 32 of a float, told exactly; and the explanation of it by realform's own
// code (realform_explain_bits of the explaining module) where the module
// has it, its answer first and its steps after a blank line.
'use strict';
{
  const page = (globalThis.consolePage ??= {});

  const hex = (bits, digits) => `0x${(bits >>> 0).toString(16).padStart(digits, '0')}`;

  // The 16-bit integer of the low 16 bits.
  const integerOf = (bits) => ((bits & 0xffff) << 16) >> 16;

  // The float's exact value in decimal: every float is a whole number times
  // a power of two, so its decimal form ends.
  function exactFloat(bits) {
    const negative = bits >>> 31 === 1;
    const exponent = (bits >>> 23) & 0xff;
    const fraction = bits & 0x7fffff;
    const sign = negative ? '-' : '';
    if (exponent === 0xff) return fraction === 0 ? `${sign}infinity` : 'NaN';
    let significand = BigInt(exponent === 0 ? fraction : fraction | 0x800000);
    const power = (exponent === 0 ? 1 : exponent) - 150;
    if (significand === 0n) return `${sign}0`;
    if (power >= 0) return sign + (significand << BigInt(power)).toString();
    // m / 2^k = m * 5^k / 10^k
    significand *= 5n ** BigInt(-power);
    const digits = significand.toString().padStart(-power + 1, '0');
    const whole = digits.slice(0, digits.length + power);
    const decimals = digits.slice(digits.length + power).replace(/0+$/, '');
    return sign + whole + (decimals ? `.${decimals}` : '');
  }

  // The shortest decimal that reads back as the same value: the integer
  // itself, or the fewest significant digits that round to the float.
  function shortest({ kind, bits }) {
    if (kind === 'integer') return String(integerOf(bits));
    return shortestOf(new DataView(new Uint32Array([bits >>> 0]).buffer).getFloat32(0, true));
  }

  // The same for a float's value, as JavaScript holds it.
  function shortestOf(value) {
    if (!Number.isFinite(value)) return String(value);
    for (let digits = 1; digits < 9; ++digits) {
      const text = value.toPrecision(digits);
      if (Math.fround(Number(text)) === value) return String(Number(text));
    }
    return String(Number(value.toPrecision(9)));
  }

  // The held value in words, for the lists and for an explanation without
  // the module: "1.677722e+07: the float 16777216 exactly (bits 0x4b800000)".
  function describe({ kind, bits, text }) {
    if (kind === 'integer') {
      return `${text}: the 16-bit integer ${integerOf(bits)} (bits ${hex(bits, 4)})`;
    }
    const exactly = (bits & 0x7f800000) === 0x7f800000 ? '' : ' exactly';
    return `${text}: the float ${exactFloat(bits)}${exactly} (bits ${hex(bits, 8)})`;
  }

  // The explanation's lines: the answer, then the steps (empty without the
  // module's realform_explain_bits).
  async function explainHeld({ kind, bits }, columns) {
    try {
      const instance = await page.explainPanel.explainer();
      if (typeof instance._realform_explain_bits === 'function') {
        const text = instance.ccall('realform_explain_bits', 'string', ['number', 'number', 'number'],
          [bits >>> 0, kind === 'integer' ? 1 : 0, columns]);
        const [answer, ...steps] = text.replace(/\n$/, '').split('\n\n');
        return { answer: answer.split('\n'), steps: steps.length > 0 ? steps.join('\n\n').split('\n') : [] };
      }
    } catch (error) {
      console.warn(`the explaining module: ${error.message ?? error}`);
    }
    return { answer: [], steps: [] };
  }

  page.heldValue = { hex, integerOf, exactFloat, shortest, shortestOf, describe, explainHeld };
}
