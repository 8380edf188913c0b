// SPDX-License-Identifier: MIT
// Rounding an exact binary value to single precision.
#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

#include "console/bit_cast.h"
#include "console/float_flags.h"

namespace console {

// What a value beyond the single-precision range becomes: infinity with
// the overflow flag raised, as a store does; or the largest value with the
// value's sign, as the reading rules want.
enum class on_overflow { infinity_and_flag, largest_value };

// significand >> shift rounded to nearest, ties to even, with sticky for
// something non-zero below the significand; 40 <= shift <= 64.
inline std::uint64_t shifted_to_nearest(std::uint64_t significand, int shift, bool sticky) {
    std::uint64_t kept = shift == 64 ? 0 : significand >> shift;
    std::uint64_t dropped = shift == 64 ? significand : significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    std::uint64_t up = static_cast<std::uint64_t>(dropped > half) |
                       (static_cast<std::uint64_t>(dropped == half) & (static_cast<std::uint64_t>(sticky) | (kept & 1)));
    return kept + up;
}

// The single-precision value nearest to (significand + tail) * 2^exp2, ties
// to even, denormals included. The tail is what lies below the
// significand's last bit: nothing, or, where sticky, something strictly
// between 0 and 1 of that bit, which can only break a tie since the
// significand is brought to 64 bits first.
inline float round_to_single(bool negative, std::uint64_t significand, std::int32_t exp2, bool sticky,
                             on_overflow overflow) {
    const std::uint32_t sign = negative ? 0x80000000u : 0;
    if (significand == 0) return bit_cast<float>(sign);
    int lead = std::countl_zero(significand);
    significand <<= lead;
    exp2 -= lead;
    const std::int32_t top = exp2 + 63;  // the power of two of the leading bit
    // A normal result keeps the 24 bits from the top, carrying its leading
    // bit into the exponent field; a denormal keeps those down to 2^-149 in
    // a zero field. A carry out of the kept bits then moves to the next
    // binade by itself, a denormal's to the smallest normal.
    std::uint64_t bits = 0;
    if (top >= -126) {
        bits = (static_cast<std::uint64_t>(top + 126) << 23) + shifted_to_nearest(significand, 40, sticky);
    } else {
        int shift = -149 - exp2;
        if (shift > 64) return bit_cast<float>(sign);  // below half the smallest denormal
        bits = shifted_to_nearest(significand, shift, sticky);
    }
    if (bits >= 0x7f800000u) {
        if (overflow == on_overflow::largest_value) return negative ? -FLT_MAX : FLT_MAX;
        raise_float_flags(float_overflow);
        return bit_cast<float>(sign | 0x7f800000u);
    }
    return bit_cast<float>(sign | static_cast<std::uint32_t>(bits));
}

}  // namespace console
