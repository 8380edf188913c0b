// SPDX-License-Identifier: MIT
// The forms in which numbers are written: the decimal form of a 16-bit
// integer and the real form of a single-precision value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console {

// The longest real form has 14 characters: a sign, six digits, the point
// and six decimals ("-131072.015625"). The longest integer form has 6
// ("-32768").
inline constexpr std::size_t longest_number_form = 14;

// The room a caller must give either function. It is more than the longest
// form because format_real copies its digits in eight-byte pieces and so
// writes past the end of the form: the furthest is the copy of the
// decimals after a sign, eight digits and the point (-10000000 to
// -16777215, whose exponent estimate of 6 the rounding raises to 7), which
// ends at the 18th byte.
inline constexpr std::size_t number_form_size = 18;

// Each writes the form into out (not terminated) and returns its length.
std::size_t format_integer(std::int16_t value, char* out);
// An infinity or a NaN, which has no real form, is written as "inf",
// "-inf" or "nan".
std::size_t format_real(float value, char* out);

}  // namespace console
