// SPDX-License-Identifier: MIT
// The 128-bit product and quotient of 64-bit values that the extended real
// needs.
//
// Where the compiler has a 128-bit type (every 64-bit target, and
// WebAssembly) the processor's own multiplication and division do the work;
// on i686 the same results come by hand, as on paper. The ways by hand are
// tested on every machine against the others.
#pragma once

#include <cassert>
#include <cstdint>

namespace console {

// A 128-bit unsigned value as two halves.
struct u128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

// a * b from the four products of the 32-bit halves; none of the sums
// below can carry out of 64 bits, each being at most (2^32 - 1) * 2^32.
constexpr u128 multiply_64x64_by_hand(std::uint64_t a, std::uint64_t b) {
    std::uint64_t a_lo = a & 0xffffffffu, a_hi = a >> 32;
    std::uint64_t b_lo = b & 0xffffffffu, b_hi = b >> 32;
    std::uint64_t ll = a_lo * b_lo, lh = a_lo * b_hi;
    std::uint64_t hl = a_hi * b_lo, hh = a_hi * b_hi;
    std::uint64_t middle = (ll >> 32) + (lh & 0xffffffffu) + (hl & 0xffffffffu);
    return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xffffffffu)};
}

// (hi, lo) / d where hi < d, by long division one bit at a time: shift the
// next bit of lo into the remainder, subtract d where it goes. The
// remainder stays below d, so a bit shifted out of its top means that it
// is at least d.
constexpr std::uint64_t divide_128_by_64_by_hand(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                                 std::uint64_t* remainder) {
    std::uint64_t quotient = 0;
    for (int i = 0; i < 64; ++i) {
        bool top_bit = (hi >> 63) != 0;
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        quotient <<= 1;
        if (top_bit || hi >= d) {
            hi -= d;
            quotient |= 1;
        }
    }
    *remainder = hi;
    return quotient;
}

constexpr u128 multiply_64x64(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    return multiply_64x64_by_hand(a, b);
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
    return divide_128_by_64_by_hand(hi, lo, d, remainder);
#endif
}

}  // namespace console
