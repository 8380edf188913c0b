// SPDX-License-Identifier: MIT
// The forms in which numbers are written: the decimal form of a 16-bit
// integer and the real form of a single-precision value.
#pragma once

#include <cstddef>
#include <cstdint>

namespace console {

// Room for the longest form of either kind.
inline constexpr std::size_t number_form_size = 32;

// Each writes the form into out (not terminated) and returns its length.
std::size_t format_integer(std::int16_t value, char* out);
// An infinity or a NaN, which has no real form, is written as "inf",
// "-inf" or "nan".
std::size_t format_real(float value, char* out);

}  // namespace console
