// SPDX-License-Identifier: MIT
#include "console/single.h"

#include <bit>

#include "console/extended.h"
#include "console/float_flags.h"

namespace console {

float round_to_single(bool negative, std::uint64_t significand, std::int32_t exp2, bool below_is_zero,
                      bool* overflow) {
    *overflow = false;
    int length = 64 - std::countl_zero(significand);
    std::int32_t top = exp2 + length - 1;  // the power of two of the leading bit
    // Keep 24 bits for a normal result; a denormal keeps the bits down to 2^-149.
    std::int32_t shift = top >= -126 ? length - 24 : -149 - exp2;
    std::uint64_t kept;
    if (shift <= 0) {
        kept = significand << -shift;
    } else if (shift >= 64) {
        // Far below the smallest denormal's half: nothing is left.
        kept = 0;
        if (shift == 64 && (significand >> 63) != 0 && ((significand << 1) != 0 || !below_is_zero)) kept = 1;
    } else {
        kept = significand >> shift;
        std::uint64_t dropped = significand & ((std::uint64_t{1} << shift) - 1);
        std::uint64_t half = std::uint64_t{1} << (shift - 1);
        if (dropped > half || (dropped == half && (!below_is_zero || (kept & 1) != 0))) ++kept;
    }
    // kept is the result in units of 2^unit; a carry into a new bit moves
    // it to the next binade, where it is an exact power of two.
    std::int32_t unit = exp2 + shift;
    if (kept == 0) return negative ? -0.0f : 0.0f;
    int kept_length = 64 - std::countl_zero(kept);
    if (kept_length > 24) {
        kept >>= kept_length - 24;
        unit += kept_length - 24;
        kept_length = 24;
    }
    std::int32_t result_top = unit + kept_length - 1;
    std::uint32_t bits;
    if (result_top > 127) {
        *overflow = true;
        bits = 0x7f800000u;
    } else if (result_top < -126) {
        bits = static_cast<std::uint32_t>(kept);  // a denormal: units of 2^-149
    } else {
        auto mantissa = static_cast<std::uint32_t>(kept << (24 - kept_length)) & 0x7fffffu;
        bits = (static_cast<std::uint32_t>(result_top + 127) << 23) | mantissa;
    }
    if (negative) bits |= 0x80000000u;
    return std::bit_cast<float>(bits);
}

float extended::to_float() const {
    if (is_zero()) return negative_ ? -0.0f : 0.0f;
    bool overflow = false;
    float r = round_to_single(negative_, significand_, exponent_ - 63, true, &overflow);
    if (overflow) raise_float_flags(float_overflow);
    return r;
}

}  // namespace console
