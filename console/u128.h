// SPDX-License-Identifier: MIT
// 128-bit unsigned products and quotients of 64-bit values, for the
// extended real, the real form and the reading rules.
//
// Where the compiler has a native 128-bit type it does the work; elsewhere
// (i686) plain 64-bit arithmetic gives the very same results.
#pragma once

#include <cassert>
#include <cstdint>

namespace console {

// A 128-bit unsigned value as two halves, so that no platform needs a
// native 128-bit type.
struct u128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

constexpr u128 multiply_64x64(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    std::uint64_t a_lo = a & 0xffffffffu, a_hi = a >> 32;
    std::uint64_t b_lo = b & 0xffffffffu, b_hi = b >> 32;
    std::uint64_t ll = a_lo * b_lo, lh = a_lo * b_hi;
    std::uint64_t hl = a_hi * b_lo, hh = a_hi * b_hi;
    std::uint64_t mid = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    return {hh + (lh >> 32) + (hl >> 32) + (mid >> 32), (mid << 32) | (ll & 0xffffffffu)};
#endif
}

// Divides the 128-bit value (hi, lo) by d, where hi < d, so that the
// quotient fits 64 bits; the remainder goes to *remainder. A zero d would
// be a division by zero, and hi >= d a quotient cut to its low 64 bits.
constexpr std::uint64_t divide_128_by_64(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                         std::uint64_t* remainder) {
    assert(hi < d);
#ifdef __SIZEOF_INT128__
    unsigned __int128 n = (static_cast<unsigned __int128>(hi) << 64) | lo;
    *remainder = static_cast<std::uint64_t>(n % d);
    return static_cast<std::uint64_t>(n / d);
#else
    // Restoring division one bit at a time; hi stays below d throughout.
    std::uint64_t q = 0;
    for (int i = 0; i < 64; ++i) {
        bool carry = (hi >> 63) != 0;
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        q <<= 1;
        if (carry || hi >= d) {
            hi -= d;
            q |= 1;
        }
    }
    *remainder = hi;
    return q;
#endif
}

}  // namespace console
