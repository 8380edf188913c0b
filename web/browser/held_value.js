// SPDX-License-Identifier: MIT
// A value as the program held it, from its bits: the 16 of an integer, the
// 32 of a float, told exactly, for the lists and for a page whose
// explaining module failed.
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
    if (exponent === 0xff && fraction !== 0) return 'NaN';
    if (exponent === 0xff) return negative ? page.text('minusInfinity') : page.text('infinity');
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
  // the module: "1.677722e+07: the float 16777216 exactly".
  function describe({ kind, bits, text }) {
    if (kind === 'integer') return page.text('heldInteger', text, String(integerOf(bits)));
    if ((bits & 0x7f800000) === 0x7f800000) return page.text('heldFloat', text, exactFloat(bits));
    return page.text('heldFloatExactly', text, exactFloat(bits));
  }

  page.heldValue = { hex, integerOf, exactFloat, shortest, shortestOf, describe };
}
