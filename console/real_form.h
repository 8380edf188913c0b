// SPDX-License-Identifier: MIT
// The forms in which numbers are written: the decimal form of a 16-bit
// integer and the six-decimal real form of a single-precision value.
//
// The real form is made in two parts: its steps, worked out in the
// extended real, give a record of what each step found; the layout turns
// that record into characters. format_real is the layout of the steps of
// the value, and anything that wants to show why a number prints as it
// does reads the same record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/extended.h"

namespace console {

// The precision P of the real form: six decimals.
inline constexpr int real_form_precision = 6;

// The room a caller gives either format function, as the layout's shape
// bounds it: a sign, at most eight digits before the point (an estimate of
// 6 that the rounding raises to 7), the point and six decimals. (No float
// fills it: eight digits before the point leave no decimals, and the
// longest form of all, "-131072.015625", has 14 characters.) The longest
// integer form, "-32768", has 6.
inline constexpr std::size_t number_form_size = 16;

// Each writes the form into out (not terminated) and returns its length.
std::size_t format_integer(std::int16_t value, char* out);
// An infinity or a NaN, which has no real form, is written as "inf",
// "-inf" or "nan".
std::size_t format_real(float value, char* out);

enum class notation { fixed, scientific };

// What each step of the real form found for one finite value v, in the
// order of the steps and by their names: the estimate, the correction and
// the notation, the addend, the digits and the layout. m is the value
// scaled to about one digit before the point and e its decimal exponent;
// each step records them as it leaves them.
struct real_form_steps {
    bool is_zero = false;   // zero prints "0" whatever its sign; nothing below is set
    bool negative = false;  // the layout puts "-" in front

    // The decimal exponent estimated from the binary one, and m scaled by it.
    struct estimate_step {
        std::int32_t b = 0;     // |v| = f * 2^b with 1 <= f < 2
        std::int32_t e = 0;     // b * 2466 / 8192, truncated toward zero
        extended power_of_ten;  // 10^|e|, by square-and-multiply
        extended m;             // |v| / 10^e for e > 0, |v| * 10^-e for e < 0, |v| for e = 0
    } estimate;

    // The one correction, of an m below 1, and the notation that e then
    // chooses: fixed for -4 <= e <= P.
    struct correction_step {
        bool m_below_one = false;  // m is multiplied by 10 and e lowered by one
        extended m;
        std::int32_t e = 0;
        notation chosen = notation::fixed;
    } correction;

    // The rounding addend added to m, and the carry past 10.
    struct addend_step {
        std::int32_t k = 0;  // e + P in fixed notation, P in scientific
        extended addend;     // the double nearest to 0.5 * 10^-k
        extended m_plus_addend;
        bool m_above_ten = false;  // m is divided by 10 and e raised by one
        extended m;                // m as the digits are cut from it
        std::int32_t e = 0;        // the exponent shown, or where the point goes
    } addend;

    // Each digit is the integer part of m, after which m becomes
    // (m - digit) * 10: e + 1 + P of them in fixed notation (from 3 for
    // e = -4 to 14 for an estimate of 6 that the addend raised to 7),
    // 1 + P in scientific notation.
    struct digits_step {
        int count = 0;
        char cut[14] = {};
    } digits;

    // The P decimals are the last P digits (in fixed notation for e < -1,
    // -e - 1 zeros and the digits); their trailing zeros are removed, and
    // the point when none is left.
    struct layout_step {
        int decimals_kept = 0;  // 0 to P
    } layout;
};

// The steps for a finite value.
real_form_steps real_form_steps_of(float value);

// The characters of the real form that the steps give; returns the length.
std::size_t lay_out_real_form(const real_form_steps& steps, char* out);

}  // namespace console
