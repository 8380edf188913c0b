// SPDX-License-Identifier: MIT
// The real form, step by step in the extended real, and its layout.
//
// Each step is kept as it stands, quirks included, because the digits
// people compare with come from exactly these steps: the exponent estimate
// that can fall one short, the single correction, addends that are doubles
// and not decimals, digits cut rather than rounded.
#include "console/real_form.h"

#include <cassert>
#include <cmath>
#include <cstring>

namespace console {
namespace {

constexpr int P = real_form_precision;

const extended one = 1;
const extended ten = 10;

// 10^n by square-and-multiply, every product rounded: the order of the
// products decides the last bits of the power and so some printed digits.
extended power_of_ten(std::int32_t n) {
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

// Entry k is the double nearest to 0.5 * 10^-k; being binary, they are not
// the decimal halves, which is why some exact decimal ties round down.
constexpr double rounding_addends[21] = {
    0.5,     0.5e-1,  0.5e-2,  0.5e-3,  0.5e-4,  0.5e-5,  0.5e-6,  0.5e-7,  0.5e-8,  0.5e-9,  0.5e-10,
    0.5e-11, 0.5e-12, 0.5e-13, 0.5e-14, 0.5e-15, 0.5e-16, 0.5e-17, 0.5e-18, 0.5e-19, 0.5e-20,
};

// The decimal digits of a magnitude, at least min_digits of them with
// zeros in front.
char* put_decimal(std::int32_t magnitude, int min_digits, char* p) {
    char reversed[10];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0 || count < min_digits);
    while (count > 0) *p++ = reversed[--count];
    return p;
}

// The point and the decimals that are left, or nothing when none is.
char* put_decimals(const char* decimals, int kept, char* p) {
    if (kept == 0) return p;
    *p++ = '.';
    for (int i = 0; i < kept; ++i) *p++ = decimals[i];
    return p;
}

// e + 1 digits before the point (a single 0 when e < 0), then P decimals,
// of which the first -e - 1 are zeros when e < -1.
char* lay_out_fixed(const real_form_steps& s, char* p) {
    const std::int32_t e = s.addend.e;
    char decimals[P];
    int next = 0;  // the next digit of the steps to be placed
    if (e >= 0) {
        for (std::int32_t i = 0; i <= e; ++i) *p++ = s.digits.cut[next++];
    } else {
        *p++ = '0';
    }
    for (int i = 0; i < P; ++i) decimals[i] = i < -e - 1 ? '0' : s.digits.cut[next++];
    assert(next == s.digits.count);
    return put_decimals(decimals, s.layout.decimals_kept, p);
}

// One digit, the point and P decimals, then "e", the sign and at least two
// digits of the exponent.
char* lay_out_scientific(const real_form_steps& s, char* p) {
    const std::int32_t e = s.addend.e;
    *p++ = s.digits.cut[0];
    p = put_decimals(s.digits.cut + 1, s.layout.decimals_kept, p);
    *p++ = 'e';
    *p++ = e < 0 ? '-' : '+';
    return put_decimal(e < 0 ? -e : e, 2, p);
}

// How many of the P decimals are left once their trailing zeros go. The
// decimals end with the last digit cut; any before the first digit (fixed
// notation for e < -1) are zeros.
int decimals_kept(const real_form_steps::digits_step& digits) {
    int kept = P;
    int i = digits.count - 1;
    while (kept > 0 && (i < 0 || digits.cut[i] == '0')) {
        --kept;
        --i;
    }
    return kept;
}

}  // namespace

real_form_steps real_form_steps_of(float value) {
    real_form_steps s;
    const extended v = value;
    if (v.is_zero()) {
        s.is_zero = true;
        return s;
    }
    s.negative = v.is_negative();
    const extended a = v.abs();

    // The estimate. 2466 / 8192 = 0.301025390625 lies just below log10(2),
    // so it is the decimal exponent or one short of it for |v| >= 1.
    auto& estimate = s.estimate;
    estimate.b = a.exponent();
    estimate.e = (estimate.b * 2466) / 8192;
    estimate.power_of_ten = power_of_ten(estimate.e < 0 ? -estimate.e : estimate.e);
    estimate.m = estimate.e > 0 ? a / estimate.power_of_ten : estimate.e < 0 ? a * estimate.power_of_ten : a;

    // The correction and the notation.
    auto& correction = s.correction;
    correction.m_below_one = estimate.m < one;
    correction.m = correction.m_below_one ? estimate.m * ten : estimate.m;
    correction.e = correction.m_below_one ? estimate.e - 1 : estimate.e;
    correction.chosen = correction.e >= -4 && correction.e <= P ? notation::fixed : notation::scientific;

    // The addend: in fixed notation k = e + P lies between 2 and 12, so
    // the addend is always there.
    auto& addend = s.addend;
    addend.k = correction.chosen == notation::fixed ? correction.e + P : P;
    assert(addend.k >= 0 && addend.k <= 20);
    addend.addend = rounding_addends[addend.k];
    addend.m_plus_addend = correction.m + addend.addend;
    addend.m_above_ten = addend.m_plus_addend > ten;
    addend.m = addend.m_above_ten ? addend.m_plus_addend / ten : addend.m_plus_addend;
    addend.e = addend.m_above_ten ? correction.e + 1 : correction.e;

    // The digits.
    s.digits.count = correction.chosen == notation::fixed ? addend.e + 1 + P : 1 + P;
    extended m = addend.m;
    for (int i = 0; i < s.digits.count; ++i) {
        std::int64_t digit = m.truncate();
        m = (m - extended(static_cast<int>(digit))) * ten;
        s.digits.cut[i] = static_cast<char>('0' + digit);
    }

    // The layout.
    s.layout.decimals_kept = decimals_kept(s.digits);
    return s;
}

std::size_t lay_out_real_form(const real_form_steps& steps, char* out) {
    char* p = out;
    if (steps.is_zero) {
        *p++ = '0';
    } else {
        if (steps.negative) *p++ = '-';
        p = steps.correction.chosen == notation::fixed ? lay_out_fixed(steps, p) : lay_out_scientific(steps, p);
    }
    return static_cast<std::size_t>(p - out);
}

std::size_t format_real(float value, char* out) {
    // No program gets here with an infinity or a NaN: the arithmetic that
    // makes one raises a floating-point error, and the error stop comes
    // before the write. Any other caller gets a plain word, not a form.
    if (!std::isfinite(value)) {
        const char* word = std::isnan(value) ? "nan" : value < 0 ? "-inf" : "inf";
        std::size_t length = std::strlen(word);
        std::memcpy(out, word, length);
        return length;
    }
    return lay_out_real_form(real_form_steps_of(value), out);
}

std::size_t format_integer(std::int16_t value, char* out) {
    char* p = out;
    if (value < 0) *p++ = '-';
    p = put_decimal(value < 0 ? -static_cast<std::int32_t>(value) : value, 1, p);
    return static_cast<std::size_t>(p - out);
}

}  // namespace console
