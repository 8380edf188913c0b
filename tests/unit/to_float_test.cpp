// SPDX-License-Identifier: MIT
// The extended real rounded to single precision, as a store rounds it.
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>

#include "console/extended.h"

namespace {

// significand * 2^exp2 as an extended value; exact for any 64-bit significand.
console::extended exactly(bool negative, std::uint64_t significand, std::int32_t exp2) {
    if (significand == 0) return console::extended::from_parts(negative, 0, 0);
    int shift = std::countl_zero(significand);
    return console::extended::from_parts(negative, exp2 + 63 - shift, significand << shift);
}

// At its edges: ties, the carry into the next binade, denormals, zero and
// the overflow, both signs.
TEST(ToFloat, TableOfValues) {
    const struct {
        std::uint64_t significand;
        std::int32_t exp2;
        std::uint32_t bits;
    } cases[] = {
        {1, 0, 0x3f800000u},                                // 1
        {0x1000001, 0, 0x4b800000u},                        // 16777217: a tie, to even
        {0x2000003, -1, 0x4b800001u},                       // 16777217.5: above the tie
        {0x1000003, 0, 0x4b800002u},                        // a tie, to even upward
        {0x1ffffff, 0, 0x4c000000u},                        // the carry into the next binade
        {~std::uint64_t{0}, -64, 0x3f800000u},              // just below 1
        {1, -149, 0x00000001u},                             // the smallest denormal
        {1, -150, 0x00000000u},                             // half of it: to even, zero
        {3, -151, 0x00000001u},                             // three quarters of it
        {(std::uint64_t{1} << 63) | 1, -213, 0x00000001u},  // a hair above half of it
        {1, -151, 0x00000000u},                             // a quarter of it
        {1, -5000, 0x00000000u},                            // far below
        {0xffffff, -150, 0x00800000u},                      // a denormal's carry: the smallest normal
        {0x7fffff, -149, 0x007fffffu},                      // the largest denormal
        {0, 5, 0x00000000u},
        {0xffffff, 104, 0x7f7fffffu},   // the largest value
        {0x3fffffd, 102, 0x7f7fffffu},  // a quarter unit above it
        {0x1ffffff, 103, 0x7f800000u},  // halfway above it: beyond the range
        {1, 5000, 0x7f800000u},         // far beyond
    };
    for (const auto& c : cases) {
        for (bool negative : {false, true}) {
            std::feclearexcept(FE_ALL_EXCEPT);
            float r = exactly(negative, c.significand, c.exp2).to_float();
            std::uint32_t expected = c.bits | (negative ? 0x80000000u : 0);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(r), expected)
                << std::hex << c.significand << " " << std::dec << c.exp2;
            // Beyond the range the overflow flag, as the hardware raises it.
            EXPECT_EQ(std::fetestexcept(FE_OVERFLOW) != 0, c.bits == 0x7f800000u) << std::hex << c.significand;
        }
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
