// SPDX-License-Identifier: MIT
// A decimal number, as the real reading gathers it, to the single-precision
// value nearest to it: the last step of the real reading rule.
#pragma once

#include <cstdint>

namespace console {

// What the real reading hands over: the number's sign, its significant
// digits in input order (the first one not 0, since leading zeros are not
// significant and are not kept), at most max_digits of them, whether a
// digit other than 0 came after those, and the power of ten of the last
// digit kept. With no digit kept the number is zero.
struct decimal_number {
    // The exact decimal expansion of a point halfway between two floats,
    // where the rounding changes, has at most 113 significant digits: the
    // longest is (2^25 - 1) * 2^-150, halfway between the largest float
    // below 2^-125 and 2^-125. So where a number's first 113 digits are
    // kept, no such point lies strictly between the number and what was
    // kept; the dropped digits only tell whether it lies above what was
    // kept, and a 1 one place below the kept ones tells the same.
    static constexpr int max_digits = 113;

    bool negative = false;
    // A digit came before or after the point. A read without one finds no
    // number; a read with one fails only at an exponent mark that no digit
    // follows.
    bool any_digit = false;
    int count = 0;        // 0 to max_digits
    bool sticky = false;  // a digit other than 0 came after the digits kept
    std::int64_t exponent = 0;
    unsigned char digits[max_digits];  // 0 to 9 each; only the first count of them hold digits
};

// How the value was found.
enum class single_from_decimal {
    zero,           // no significant digit: zero, with the sign typed
    nearest,        // the nearest single-precision value, a denormal or zero far below
    largest_value,  // beyond the range: the largest value with the sign typed
};

struct single_reading {
    float value;
    single_from_decimal how;
};

// The single-precision value nearest to the number; beyond the range the
// largest value with the number's sign, below it 0 or a denormal. Raises
// none of the flags that the error stop tests and leaves errno as it was.
single_reading to_single(const decimal_number& number);

}  // namespace console
