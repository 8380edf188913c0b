// SPDX-License-Identifier: MIT
// The real form, step by step in the extended arithmetic. Each step is kept
// as it stands, quirks included, because the digits people compare with come
// from exactly these steps: the exponent estimate that can fall one short,
// the single correction, addends that are doubles and not decimals.
//
// Every program writes its numbers through here, so the steps are done
// cheaply where the operands' form is known (a division by a tabled power,
// digits from an exactly held fraction), each giving the very value the
// plain extended operation gives.
//
// The steps (make_digits) give the digits and the decimal exponent; the
// layouts (lay_out_fixed, lay_out_scientific) only place them: the point,
// the zeros before the first significant digit, the trailing zeros dropped,
// the exponent's digits.
#include "console/real_form.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>

#include "console/extended.h"
#include "console/u128.h"

namespace console {
namespace {

constexpr int precision = 6;

// 10^n by square-and-multiply, every product rounded: the order of the
// products decides the last bits of the power and so some printed digits.
constexpr extended power_of_ten(std::int32_t n) {
    extended p = 1;
    extended q = 10;
    while (n > 0) {
        while (n % 2 == 0) {
            q = q * q;
            n /= 2;
        }
        p = q * p;
        --n;
    }
    return p;
}

// The estimate of the decimal exponent lies between -44 (the smallest
// denormal) and 38 (the largest value). The powers divide as well as
// multiply, so each carries its reciprocal.
constexpr std::array<invariant_divisor, 46> powers_of_ten = [] {
    std::array<invariant_divisor, 46> table{};
    for (std::int32_t n = 0; n < 46; ++n) table[n] = invariant_divisor(power_of_ten(n));
    return table;
}();

// The doubles nearest to 0.5 * 10^-k; being binary, they are not the
// decimal halves, which is why some exact decimal ties round down.
constexpr std::array<extended, 21> rounding_addends = {
    extended(0.5),   extended(0.5e-1),  extended(0.5e-2),  extended(0.5e-3),  extended(0.5e-4),
    extended(0.5e-5), extended(0.5e-6),  extended(0.5e-7),  extended(0.5e-8),  extended(0.5e-9),
    extended(0.5e-10), extended(0.5e-11), extended(0.5e-12), extended(0.5e-13), extended(0.5e-14),
    extended(0.5e-15), extended(0.5e-16), extended(0.5e-17), extended(0.5e-18), extended(0.5e-19),
    extended(0.5e-20),
};

constexpr extended ten = 10;
constexpr extended one = 1;

// Adds the k-th addend and brings m back below 10 if it went strictly above.
// m is near 1 or more, the addend at most 0.5.
void round_at(extended& m, std::int32_t& e, std::int32_t k) {
    if (k < 0 || k > 20) return;
    m = extended::sum_of_positives(m, rounding_addends[k]);
    if (m > ten) {
        m = m / powers_of_ten[1];
        ++e;
    }
}

// One digit as the real form takes it: the integer part of m, truncated,
// after which m becomes (m - digit) * 10, rounded.
char next_digit(extended& m) {
    std::int64_t digit = m.truncate();
    m = (m - extended(static_cast<int>(digit))) * ten;
    return static_cast<char>('0' + digit);
}

constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the first count digits (at most 14) of m, 1 <= m <= 10, as
// next_digit gives them, and returns how many of them are trailing zeros.
//
// They are almost always the exact decimal digits of m, which come cheaply
// from its fraction held exactly in 64 bits, two digits a multiplication.
// The step-by-step digits differ from them only through the rounding of the
// products (m - digit) * 10, and only the first two products can round: m
// is a multiple of 2^-63, each product a multiple of twice the finest power
// of two in the m before it (a rounding only coarsens it), and a multiple
// of 2^-60 below 16 fits 64 bits. So at digit i the step-by-step m lies
// within 1.1 * 10^(i-1) * 2^-61 of the exact one; a digit can differ only
// where the exact m lies that close to an integer, and then the fraction
// left after the last digit lies within 1.1 * 10^12 * 2^-61 < 2^-20 of 0
// or 1. Where it lies within 2^-16 of either, the digits are taken step by
// step.
int write_digits(extended m, std::int32_t count, char* out) {
    std::int32_t exponent = m.exponent();
    if (exponent >= 0 && exponent <= 3) {
        std::uint64_t significand = m.significand();
        auto first = static_cast<int>(significand >> (63 - exponent));
        out[0] = static_cast<char>('0' + first);
        int zeros = first == 0 ? 1 : 0;
        std::uint64_t fraction = significand << (exponent + 1);
        std::int32_t i = 1;
        for (; i + 2 <= count; i += 2) {
            u128 t = multiply_64x64(fraction, 100);
            std::memcpy(out + i, digit_pairs + 2 * t.hi, 2);
            zeros = t.hi == 0 ? zeros + 2 : digit_pairs[2 * t.hi + 1] == '0' ? 1 : 0;
            fraction = t.lo;
        }
        if (i < count) {
            u128 t = multiply_64x64(fraction, 10);
            out[i] = static_cast<char>('0' + t.hi);
            zeros = t.hi == 0 ? zeros + 1 : 0;
            fraction = t.lo;
        }
        constexpr std::uint64_t margin = std::uint64_t{1} << 48;
        if (fraction >= margin && fraction <= ~std::uint64_t{0} - margin) return zeros;
    }
    int zeros = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        out[i] = next_digit(m);
        zeros = out[i] == '0' ? zeros + 1 : 0;
    }
    return zeros;
}

// The real form's steps, apart from how their result is laid out as
// characters.
struct real_digits {
    // Fixed or scientific notation, as the estimate chose before rounding.
    bool fixed;
    // The decimal exponent e after the correction and the rounding.
    std::int32_t exponent;
    // The digits of m: e + 1 + precision of them in fixed notation (from 3
    // with e = -4 to 14 with an estimate of 6 that the rounding raised to
    // 7), 1 + precision in scientific notation.
    std::int32_t count;
    // How many of the digits, at their end, are zeros.
    int trailing_zeros;
    // Room for the eight-byte pieces in which the layout copies them.
    char digits[16] = {};
};

// The steps of the real form for a > 0: the exponent estimate, the single
// correction, the choice of notation, the rounding addend and the digits.
real_digits make_digits(extended a) {
    std::int32_t b = a.exponent();
    // 2466/8192 = 0.301025390625 lies just below log10(2), so the estimate
    // never overshoots for a >= 1 and is at most one short.
    std::int32_t e = (b * 2466) / 8192;
    std::int32_t n = e < 0 ? -e : e;
    const invariant_divisor& power = powers_of_ten[n];
    extended m = e > 0 ? a / power : e < 0 ? a * power.value() : a;
    if (m < one) {
        m = m * ten;
        --e;
    }
    real_digits d;
    d.fixed = e >= -4 && e <= precision;
    round_at(m, e, d.fixed ? e + precision : precision);
    d.exponent = e;
    d.count = d.fixed ? e + 1 + precision : 1 + precision;
    d.trailing_zeros = write_digits(m, d.count, d.digits);
    return d;
}

// Drops the trailing zeros of the decimals that end at end, and the point
// if nothing is left of them; zeros is how many of the decimals are
// trailing zeros, counted as they were made, since reading the characters
// back so soon after writing them stalls.
char* trim_fraction(char* end, int zeros) {
    end -= zeros;
    return zeros == precision ? end - 1 : end;
}

// The layouts write from p on and return the end of the form. They copy
// the digits in fixed eight-byte pieces and so write beyond that end, up to
// number_form_size bytes from the start of the form.

// e + 1 digits, or a single 0 and the zeros that lead to the first
// significant digit; the point and the decimals.
char* lay_out_fixed(const real_digits& d, char* p) {
    std::int32_t e = d.exponent;
    if (e >= 0) {
        std::memcpy(p, d.digits, 8);
        p += e + 1;
        *p++ = '.';
        std::memcpy(p, d.digits + e + 1, 8);
        return trim_fraction(p + precision, std::min(d.trailing_zeros, precision));
    }
    std::memcpy(p, "0.000", 5);
    p += 1 - e;
    std::memcpy(p, d.digits, 8);
    return trim_fraction(p + d.count, d.trailing_zeros == d.count ? precision : d.trailing_zeros);
}

// One digit, the point and the decimals; then the exponent with its sign.
char* lay_out_scientific(const real_digits& d, char* p) {
    *p++ = d.digits[0];
    *p++ = '.';
    std::memcpy(p, d.digits + 1, 8);
    p = trim_fraction(p + precision, std::min(d.trailing_zeros, precision));
    *p++ = 'e';
    *p++ = d.exponent < 0 ? '-' : '+';
    // A float's exponent lies between -45 and 38: always two digits.
    std::int32_t magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    assert(magnitude < 100);
    std::memcpy(p, digit_pairs + 2 * magnitude, 2);
    return p + 2;
}

}  // namespace

std::size_t format_integer(std::int16_t value, char* out) {
    char digits[8];
    int count = 0;
    int magnitude = value < 0 ? -static_cast<int>(value) : value;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    char* p = out;
    if (value < 0) *p++ = '-';
    while (count > 0) *p++ = digits[--count];
    return static_cast<std::size_t>(p - out);
}

std::size_t format_real(float value, char* out) {
    char* p = out;
    // No program gets here with an infinity or a NaN: the arithmetic that
    // makes one raises a floating-point error, and the error stop comes
    // before the write. Any other caller gets a plain word, not a form.
    if (!std::isfinite(value)) {
        const char* word = std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
        std::size_t length = std::strlen(word);
        std::memcpy(out, word, length);
        return length;
    }
    extended v = value;
    if (v.is_zero()) {
        *p++ = '0';
        return 1;
    }
    if (v.is_negative()) *p++ = '-';

    real_digits d = make_digits(v.abs());
    p = d.fixed ? lay_out_fixed(d, p) : lay_out_scientific(d, p);
    return static_cast<std::size_t>(p - out);
}

}  // namespace console
