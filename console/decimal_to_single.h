// SPDX-License-Identifier: MIT
// A decimal number to the nearest single-precision value.
#pragma once

#include <cstdint>

namespace console {

// A decimal number as the real reading gathers it: its first significant
// digits, whether a non-zero digit was dropped after them, and the power of
// ten of the last digit kept.
struct decimal_number {
    // More than enough to decide every rounding: the exact decimal
    // expansion of a point halfway between two floats has at most 113
    // significant digits (the largest, (2^25 - 1) * 2^-150 written out), so
    // the first 113 digits and one sticky digit below them decide it.
    static constexpr int max_digits = 128;
    // The digits that an unsigned 64-bit integer always holds.
    static constexpr int leading_count = 19;

    bool negative = false;
    int count = 0;  // 0 to max_digits
    bool sticky = false;  // a non-zero digit came after the digits kept
    std::int64_t exponent = 0;
    // The first min(count, leading_count) digits as an integer.
    std::uint64_t leading = 0;
    // 0 to 9 each, in input order; the first is non-zero (digits read as
    // leading zeros are not significant and not kept).
    unsigned char digits[max_digits];
};

// The single-precision value nearest to the number; beyond the range the
// largest value with the number's sign. Raises no floating-point flag but
// inexact.
float to_single(const decimal_number& number);

}  // namespace console
