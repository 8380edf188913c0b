// SPDX-License-Identifier: MIT
// The programs' arithmetic rule (console/console.h): one +, -, * or / of
// two floats stored at once is the same float whether it is worked out in
// the extended real or in double and then rounded to single precision, or
// in float itself; an expression of more operations is not.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "console/extended.h"

namespace {

using console::extended;

// Operands that a double rounding would catch if it could: random
// patterns over the whole range, denormals included; operands of one
// binade, which cancel; exponents 24 to 71 apart, whose exact sums reach
// far below the 24 bits kept; and short significands, whose results lie on
// or next to ties.
std::uint32_t second_operand(std::uint32_t a, std::uint32_t random_bits, int kind) {
    switch (kind) {
        case 0:
            return random_bits;
        case 1:
            return (a & 0x7f800000u) | (random_bits & 0x807fffffu);
        case 2: {
            int exponent = static_cast<int>((a >> 23) & 0xff) - 24 - static_cast<int>(random_bits % 48);
            return (random_bits & 0x807fffffu) | (static_cast<std::uint32_t>(exponent < 1 ? 1 : exponent) << 23);
        }
        default:
            return random_bits & 0xfffff000u;
    }
}

TEST(ArithmeticRule, OneOperationOfTwoFloatsIsRoundedOnceWhateverTheWidthBetween) {
    std::mt19937_64 random(20261225);
    long failures = 0;
    for (int i = 0; i < 400'000 && failures < 20; ++i) {
        std::uint64_t bits = random();
        auto a_bits = static_cast<std::uint32_t>(bits);
        std::uint32_t b_bits = second_operand(a_bits, static_cast<std::uint32_t>(bits >> 32), i % 4);
        float a = std::bit_cast<float>(a_bits), b = std::bit_cast<float>(b_bits);
        if (!std::isfinite(a) || !std::isfinite(b) || b == 0) continue;
        const extended ea(a), eb(b);
        const double da = a, db = b;
        const struct {
            const char* op;
            float in_float;
            float via_extended;
            float via_double;
        } results[] = {
            {"+", a + b, (ea + eb).to_float(), static_cast<float>(da + db)},
            {"-", a - b, (ea - eb).to_float(), static_cast<float>(da - db)},
            {"*", a * b, (ea * eb).to_float(), static_cast<float>(da * db)},
            {"/", a / b, (ea / eb).to_float(), static_cast<float>(da / db)},
        };
        for (const auto& r : results) {
            auto expected = std::bit_cast<std::uint32_t>(r.in_float);
            if (std::bit_cast<std::uint32_t>(r.via_extended) != expected ||
                std::bit_cast<std::uint32_t>(r.via_double) != expected) {
                ++failures;
                ADD_FAILURE() << std::hexfloat << a << ' ' << r.op << ' ' << b << ": in float " << r.in_float
                              << ", through the extended real " << r.via_extended << ", through double "
                              << r.via_double;
            }
        }
    }
}

// Two operations are two roundings in float and one in the extended real:
// roomsize's feet + inches / 12 differs for 1 foot 6.5 inches. (Its own
// 13 feet 6.5 inches happen to give the same float either way.)
TEST(ArithmeticRule, AnExpressionOfTwoOperationsIsRoundedOnceOnlyInTheExtendedReal) {
    const struct {
        std::int16_t feet;
        float inches;
        float rounded_once;
        float rounded_twice;
    } cases[] = {
        {1, 6.5f, 0x1.8aaaaap+0f, 0x1.8aaaacp+0f},
        {1, 6.25f, 0x1.855556p+0f, 0x1.855554p+0f},
        {13, 6.5f, 0x1.b15556p+3f, 0x1.b15556p+3f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ((extended(c.feet) + extended(c.inches) / extended(12)).to_float(), c.rounded_once)
            << c.feet << ' ' << c.inches;
        EXPECT_EQ(c.feet + c.inches / 12, c.rounded_twice) << c.feet << ' ' << c.inches;
    }
}

}  // namespace
