// SPDX-License-Identifier: MIT
// What extended.h does not define inline: the extended real rounded to
// single precision, as a store rounds it, to nearest, ties to even,
// denormals included, and beyond the range an infinity with the overflow
// flag raised.
#include "console/extended.h"

#include <bit>
#include <cstdint>

#include "console/bit_cast.h"
#include "console/float_flags.h"

namespace console {
namespace {

// significand >> shift rounded to nearest, ties to even; 40 <= shift <= 64.
std::uint64_t shifted_to_nearest(std::uint64_t significand, int shift) {
    std::uint64_t kept = shift == 64 ? 0 : significand >> shift;
    std::uint64_t dropped = shift == 64 ? significand : significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    bool up = dropped > half || (dropped == half && (kept & 1) != 0);
    return kept + (up ? 1 : 0);
}

}  // namespace

float extended::to_float() const {
    const std::uint32_t sign = negative_ ? 0x80000000u : 0;
    if (is_zero()) return bit_cast<float>(sign);
    // A normal result keeps the 24 bits from the top, its leading bit
    // carried into the exponent field; a denormal keeps those down to
    // 2^-149 in a zero field. A carry out of the kept bits then moves to
    // the next binade by itself, a denormal's to the smallest normal.
    std::uint64_t bits = 0;
    if (exponent_ >= -126) {
        bits = (static_cast<std::uint64_t>(exponent_ + 126) << 23) + shifted_to_nearest(significand_, 40);
    } else {
        int shift = -149 - (exponent_ - 63);
        if (shift > 64) return bit_cast<float>(sign);  // below half the smallest denormal
        bits = shifted_to_nearest(significand_, shift);
    }
    if (bits >= 0x7f800000u) {
        raise_float_flags(float_overflow);
        return bit_cast<float>(sign | 0x7f800000u);
    }
    return bit_cast<float>(sign | static_cast<std::uint32_t>(bits));
}

}  // namespace console
