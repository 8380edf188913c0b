// SPDX-License-Identifier: MIT
#include "console/u128.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using console::u128;

// Each case is checked both ways: the one the build uses, and the one by
// hand that i686 uses, so that every machine checks the latter too.
struct multiplication {
    // The name goes into each failure message, so that a failing case tells which of the two ways
    // broke.
    const char* name;
    u128 (*multiply)(std::uint64_t, std::uint64_t);
};
// Lambdas without captures convert to plain function pointers, which gives both ways one signature
// to loop over. The random test also picks its way by index, so it relies on two entries here and
// two in divisions.
const multiplication multiplications[] = {
    {"the build's", [](std::uint64_t a, std::uint64_t b) { return console::multiply_64x64(a, b); }},
    {"by hand", [](std::uint64_t a, std::uint64_t b) { return console::multiply_64x64_by_hand(a, b); }}};
struct division {
    const char* name;
    std::uint64_t (*divide)(std::uint64_t, std::uint64_t, std::uint64_t, std::uint64_t*);
};
const division divisions[] = {{"the build's", [](std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                                                 std::uint64_t* r) { return console::divide_128_by_64(hi, lo, d, r); }},
                              {"by hand", [](std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t* r) {
                                   return console::divide_128_by_64_by_hand(hi, lo, d, r);
                               }}};

constexpr std::uint64_t all_ones = ~std::uint64_t{0};
constexpr std::uint64_t top = std::uint64_t{1} << 63;

// The product is written high half first: top * 2 = 2^64 is {1, 0}.
struct product_case {
    std::uint64_t a;
    std::uint64_t b;
    u128 product;
};

// The carries between the 32-bit halves are where a product done by hand
// goes wrong.
TEST(U128, MultipliesTheEdgeCases) {
    // For example (2^64 - 1) * (2^32 + 1) = 2^96 + 2^64 - 2^32 - 1, so hi is 0x100000000 and lo is
    // 0xfffffffeffffffff.
    const product_case cases[] = {
        {0, all_ones, {0, 0}},
        {1, all_ones, {0, all_ones}},
        {all_ones, all_ones, {all_ones - 1, 1}},
        {top, 2, {1, 0}},
        {0xffffffffu, 0xffffffffu, {0, 0xfffffffe00000001u}},
        {0x100000000u, 0x100000000u, {1, 0}},
        {0xffffffffffffffffu, 0x100000001u, {0x100000000u, 0xfffffffeffffffffu}},
        {0x8000000080000000u, 0x8000000080000000u, {0x4000000080000000u, 0x4000000000000000u}},
    };
    for (const auto& way : multiplications) {
        for (const auto& c : cases) {
            // Both orders of the factors must give the same product, so a row needs listing in one
            // order only.
            for (bool swapped : {false, true}) {
                u128 p = swapped ? way.multiply(c.b, c.a) : way.multiply(c.a, c.b);
                EXPECT_EQ(p.hi, c.product.hi) << way.name << ": " << std::hex << c.a << " * " << c.b;
                EXPECT_EQ(p.lo, c.product.lo) << way.name << ": " << std::hex << c.a << " * " << c.b;
            }
        }
    }
}

// Each row keeps hi < d, without which the quotient would not fit in 64 bits.
struct quotient_case {
    std::uint64_t hi;
    std::uint64_t lo;
    std::uint64_t d;
    std::uint64_t quotient;
    std::uint64_t remainder;
};

TEST(U128, DividesTheEdgeCases) {
    // With D = 2^64 - 1, the fourth row divides (D - 1) * 2^64 + D = D * D + (D - 1), which gives
    // the largest quotient and the largest remainder at once.
    const quotient_case cases[] = {
        {0, 0, 1, 0, 0},
        {0, all_ones, 1, all_ones, 0},
        {0, all_ones, all_ones, 1, 0},
        {all_ones - 1, all_ones, all_ones, all_ones, all_ones - 1},
        {top - 1, all_ones, top, all_ones, top - 1},
        {1, 0, 2, top, 0},
        {1, 0, 3, 0x5555555555555555u, 1},
        // The top bit of hi set: the one-bit-at-a-time division carries out.
        {top, 0, top + 1, all_ones - 1, 2},
    };
    for (const auto& way : divisions) {
        for (const auto& c : cases) {
            std::uint64_t remainder = 0;
            EXPECT_EQ(way.divide(c.hi, c.lo, c.d, &remainder), c.quotient)
                << way.name << ": " << std::hex << c.hi << ':' << c.lo << " / " << c.d;
            EXPECT_EQ(remainder, c.remainder) << way.name << ": " << std::hex << c.hi << ':' << c.lo << " / " << c.d;
        }
    }
}

// q * d + r, for any q and r < d, divided by d gives back q and r; the low
// half of each product is also the plain 64-bit product.
TEST(U128, DivisionUndoesMultiplicationOnRandomOperands) {
    // The fixed seed gives the same operands on every run, so a failure can be repeated.
    std::mt19937_64 random(128);
    for (int i = 0; i < 1'000'000; ++i) {
        // The random shift varies the length of the operands; unshifted, about half of them would
        // have the top bit set.
        std::uint64_t q = random() >> (random() % 64);
        // The lowest bit set keeps d from being zero; even divisors are left to the table above.
        std::uint64_t d = (random() >> (random() % 64)) | 1;
        // With r < d, q * d + r stays below 2^64 * d, so hi < d and the quotient fits.
        std::uint64_t r = random() % d;
        // Four rounds in a row go through all four pairings of a multiplication with a division.
        const auto& multiply = multiplications[i % 2];
        const auto& divide = divisions[(i / 2) % 2];
        u128 n = multiply.multiply(q, d);
        ASSERT_EQ(n.lo, q * d) << multiply.name;
        n.lo += r;
        // The sum wrapped exactly when it is less than r: 2^64 - 1 plus 2 leaves 1, and the carry
        // goes into hi.
        n.hi += n.lo < r ? 1 : 0;
        std::uint64_t remainder = 0;
        ASSERT_EQ(divide.divide(n.hi, n.lo, d, &remainder), q)
            << divide.name << ": " << std::hex << q << ' ' << d << ' ' << r;
        ASSERT_EQ(remainder, r) << divide.name << ": " << std::hex << q << ' ' << d << ' ' << r;
    }
}

#ifndef NDEBUG

TEST(U128DeathTest, StopsAtAQuotientThatDoesNotFit) {
    std::uint64_t remainder = 0;
    // 5 * 2^64 / 5 is 2^64, one more than 64 bits hold: hi equal to d is already too large.
    EXPECT_DEATH(static_cast<void>(console::divide_128_by_64(5, 0, 5, &remainder)), "Assertion");
    EXPECT_DEATH(static_cast<void>(console::divide_128_by_64(0, 1, 0, &remainder)), "Assertion");
}

#endif

}  // namespace
