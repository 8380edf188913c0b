// SPDX-License-Identifier: MIT
#include "console/single.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace {

using console::on_overflow;

// The rounding to single precision at its edges: ties, the sticky tail,
// the carry into the next binade, denormals, zero and both overflow ways.
TEST(RoundToSingle, TableOfValues) {
    const struct {
        std::uint64_t significand;
        std::int32_t exp2;
        bool sticky;
        std::uint32_t bits;
    } cases[] = {
        {1, 0, false, 0x3f800000u},                            // 1
        {0x1000001, 0, false, 0x4b800000u},                    // 16777217: a tie, to even
        {0x1000001, 0, true, 0x4b800001u},                     // above the tie
        {0x1000003, 0, false, 0x4b800002u},                    // a tie, to even upward
        {0x1ffffff, 0, false, 0x4c000000u},                    // the carry into the next binade
        {~std::uint64_t{0}, -64, false, 0x3f800000u},          // just below 1
        {1, -149, false, 0x00000001u},                         // the smallest denormal
        {1, -150, false, 0x00000000u},                         // half of it: to even, zero
        {1, -150, true, 0x00000001u},                          // above half of it
        {3, -151, false, 0x00000001u},                         // three quarters of it
        {std::uint64_t{1} << 63, -213, false, 0x00000000u},    // half of it, the top bit set
        {std::uint64_t{1} << 63, -213, true, 0x00000001u},
        {1, -151, true, 0x00000000u},                          // a quarter of it
        {0xffffff, -150, false, 0x00800000u},                  // a denormal's carry: the smallest normal
        {0, 5, true, 0x00000000u},
        {0xffffff, 104, false, 0x7f7fffffu},                   // the largest value
        {0x1ffffff, 103, false, 0x7f800000u},                  // halfway above it: beyond the range
        {0x1fffffd, 103, true, 0x7f7fffffu},
    };
    for (const auto& c : cases) {
        std::feclearexcept(FE_ALL_EXCEPT);
        float r = console::round_to_single(false, c.significand, c.exp2, c.sticky, on_overflow::infinity_and_flag);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(r), c.bits) << std::hex << c.significand << " " << std::dec << c.exp2;
        EXPECT_EQ(std::fetestexcept(FE_OVERFLOW) != 0, c.bits == 0x7f800000u) << std::hex << c.significand;
        float negative = console::round_to_single(true, c.significand, c.exp2, c.sticky, on_overflow::infinity_and_flag);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(negative), c.bits | 0x80000000u) << std::hex << c.significand;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(RoundToSingle, BeyondTheRangeTheLargestValueWithoutAFlag) {
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(console::round_to_single(false, 0x1ffffff, 103, false, on_overflow::largest_value), FLT_MAX);
    EXPECT_EQ(console::round_to_single(true, 1, 200, false, on_overflow::largest_value), -FLT_MAX);
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW), 0);
    EXPECT_TRUE(std::isinf(console::round_to_single(false, 1, 200, false, on_overflow::infinity_and_flag)));
    EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
