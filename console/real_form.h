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

// What the steps of the real form found for one finite value v, in the
// order of the steps; m is the value scaled to one digit before the point.
struct real_form_steps {
    bool is_zero = false;   // zero prints "0" whatever its sign; nothing below is set
    bool negative = false;  // step 5: "-" in front

    // Step 1: the decimal exponent estimated from the binary one, and m.
    std::int32_t binary_exponent = 0;  // b, where |v| = f * 2^b with 1 <= f < 2
    std::int32_t estimate = 0;         // e = (b * 2466) / 8192, truncated toward zero
    extended power_of_ten;             // 10^|e|, by square-and-multiply
    extended scaled;                   // m = |v| / 10^e for e > 0, |v| * 10^-e for e < 0, |v| for e = 0
    bool below_one = false;            // m < 1: m is multiplied by 10 and e lowered by one
    extended corrected;                // m after that correction (scaled when there was none)
    std::int32_t exponent = 0;         // e after the correction

    // Step 2: fixed notation for -4 <= e <= 6, by e as it is now.
    notation chosen = notation::fixed;

    // Steps 3 and 4: the rounding addend and the digits.
    std::int32_t addend_index = 0;    // k: e + 6 in fixed notation, 6 in scientific
    bool addend_added = false;        // only for 0 <= k <= 20
    extended addend;                  // the double nearest to 0.5 * 10^-k
    extended rounded;                 // m + addend
    bool above_ten = false;           // m > 10 now: divided by 10, e raised by one
    extended first_digit_m;           // m as the digits are cut from it
    std::int32_t shown_exponent = 0;  // e at the end: the exponent shown, or where the point goes

    // Each digit is the integer part of m, after which m becomes
    // (m - digit) * 10: e + 1 + P of them in fixed notation (from 3 for
    // e = -4 to 14 for an estimate of 6 that the rounding raised to 7),
    // 1 + P in scientific notation; trailing zeros not yet removed.
    int digit_count = 0;
    char digits[14] = {};
};

// The steps for a finite value.
real_form_steps real_form_steps_of(float value);

// The characters of the real form that the steps give; returns the length.
std::size_t lay_out_real_form(const real_form_steps& steps, char* out);

}  // namespace console
