// SPDX-License-Identifier: MIT
// Binary values written out as the exact decimals they are, and the exact
// differences between such decimals and the numbers people type.
//
// Every float and every extended real is a whole number times a power of
// two, so its decimal expansion ends: a value times 2^-n has at most n
// digits after the point. The digits are worked out as a decimal string,
// multiplied by 2 or by 5 one step at a time: the values explained have at
// most a few hundred digits, so the plain way is fast enough.
#pragma once

#include <cstdint>
#include <string>

#include "console/decimal_to_single.h"
#include "console/extended.h"

namespace realform {

// A decimal number held exactly: its digits, most significant first, times
// 10^exponent. There are no zeros at either end of the digits (a zero has
// none), so the number of digits is the number of significant digits it
// takes to write the value exactly.
struct exact_decimal {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

exact_decimal exact_value(const console::extended& value);
exact_decimal exact_value(float value);
// The digits that the real reading kept, at their power of ten; the sticky
// digit is not part of it.
exact_decimal exact_value(const console::decimal_number& number);

// Decimal digits as written (zeros at either end are taken off) times
// 10^exponent.
exact_decimal decimal_of(std::string digits, std::int64_t exponent, bool negative = false);
// The value rounded to the nearest multiple of 10^exponent, a tie to the
// even multiple: what a correctly rounded form with digits down to that
// place shows.
exact_decimal rounded(const exact_decimal& value, std::int64_t exponent);

// a - b, exactly. The two exponents should lie within a few hundred of
// each other: the digits of the one are lengthened to the other's.
exact_decimal difference(const exact_decimal& a, const exact_decimal& b);
// -1, 0 or 1 as a is below, equal to or above b (on the same terms).
int compare(const exact_decimal& a, const exact_decimal& b);

// The value with a decimal point where it needs one ("217.5500030517578125",
// "-0.25", "100", "0"), no exponent. The exponent must be small: the text
// has as many characters as the value's digits reach from the point.
std::string plain_text(const exact_decimal& value);

}  // namespace realform
