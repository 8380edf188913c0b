// SPDX-License-Identifier: MIT
// The last step of the real reading rule: the value nearest to the number
// typed, beyond the range the largest value with its sign, below it 0 or a
// denormal. The range tests decide what lies far outside; the system's
// correctly rounded conversion decides the rest.
#include "console/decimal_to_single.h"

#include <cassert>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "console/float_flags.h"
#include "console/nearest_float.h"

namespace console {
namespace {

// The digits, the sticky 1, "e" and an exponent of at most 20 characters.
constexpr std::size_t text_size = decimal_number::max_digits + 32;

// The number as a short text for the system's conversion: the kept digits,
// a 1 one place below them where a digit other than 0 was dropped, and the
// exponent, which the range tests before have brought to a few digits.
void write_as_text(const decimal_number& number, char* text) {
    char* p = text;
    for (int i = 0; i < number.count; ++i) *p++ = static_cast<char>('0' + number.digits[i]);
    std::int64_t exponent = number.exponent;
    if (number.sticky) {
        *p++ = '1';
        --exponent;
    }
    *p++ = 'e';
    p = std::to_chars(p, text + text_size - 1, exponent).ptr;
    *p = '\0';
}

single_reading with_sign(bool negative, float magnitude, single_from_decimal how) {
    return {negative ? -magnitude : magnitude, how};
}

}  // namespace

single_reading to_single(const decimal_number& number) {
    assert(number.count >= 0 && number.count <= decimal_number::max_digits);
    assert(number.count == 0 || number.digits[0] != 0);
    if (number.count == 0) return with_sign(number.negative, 0.0f, single_from_decimal::zero);
    // The value lies in [10^(top - 1), 10^top). Far outside the floats'
    // range, from 1e-46 to 3.4e38, the answer is known without converting,
    // and the exponent, however large it was typed, never reaches the text.
    const std::int64_t top = number.exponent + number.count;
    if (top > 39) return with_sign(number.negative, FLT_MAX, single_from_decimal::largest_value);
    if (top < -45) return with_sign(number.negative, 0.0f, single_from_decimal::nearest);

    char text[text_size];
    write_as_text(number, text);
    // The conversion may raise flags (an overflow beyond the range) and set
    // errno (out of range): neither reaches the program. The error stop's
    // flags that it raised are lowered again, those raised before stay; an
    // inexact result or an underflow may stay raised, as after any float
    // operation, since nothing looks at them.
    int saved_errno = errno;
    int raised_before = raised_float_flags();
    float magnitude = nearest_float(text);
    if (int raised = raised_float_flags() & ~raised_before; raised != 0) clear_float_flags(raised);
    errno = saved_errno;
    // An infinity means beyond the range, above (1e39 has a top of 40, but
    // 3.5e38 one of 39) or, where a conversion says so, below, where
    // others give 0.
    if (std::isinf(magnitude)) {
        if (top > 0) return with_sign(number.negative, FLT_MAX, single_from_decimal::largest_value);
        magnitude = 0.0f;
    }
    return with_sign(number.negative, magnitude, single_from_decimal::nearest);
}

}  // namespace console
