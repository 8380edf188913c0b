// SPDX-License-Identifier: MIT
// A decimal number, as the real reading gathers it (decimal_number,
// reading.h), to the single-precision value nearest to it: the last step of
// the real reading rule.
#pragma once

#include "console/reading.h"

namespace console {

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
