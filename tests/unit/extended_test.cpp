// SPDX-License-Identifier: MIT
#include "console/extended.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <compare>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

using console::extended;

// Checks the software extended real against results known in advance, against the ordering rules,
// and, where long double has a 64-bit significand, against the hardware on random operands. A
// nonzero value is a sign, an exponent and a 64-bit significand with its top bit set, worth
// significand * 2^(exponent - 63); from_parts builds one bit by bit where a double could not. Two
// converters carry values to and from long double, so that hardware results are compared in the
// software form. With assertions enabled, the last test expects broken preconditions to end the
// process.
struct exact_case {
    const char* what;
    extended result;
    // Widened to extended before the comparison, which loses nothing: a double's 53 significant
    // bits fit in 64.
    double expected;
};

// Results that are exact in double, and so must be exact here too.
TEST(Extended, ExactResults) {
    const exact_case cases[] = {
        {"1 + 2", extended(1) + extended(2), 3.0},
        {"0.5 - 0.75", extended(0.5) - extended(0.75), -0.25},
        {"10 * 10", extended(10) * extended(10), 100.0},
        {"1 / 8", extended(1) / extended(8), 0.125},
        {"-6 / 4", extended(-6) / extended(4), -1.5},
        {"float 6.65 widened", extended(6.65f), static_cast<double>(6.65f)},
        {"smallest denormal double", extended(4.9406564584124654e-324), 4.9406564584124654e-324},
        {"x - x", extended(0.1) - extended(0.1), 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, extended(c.expected)) << c.what;
    }
}

// At exponent 63 the significand is the value itself, so one unit of the last place is exactly 1
// and 0.5 is exactly half of it.
TEST(Extended, RoundsTiesToEven) {
    const std::uint64_t top = std::uint64_t{1} << 63;
    // 2^63 + 1 is exact; adding a half unit of the last place is a tie.
    extended odd = extended::from_parts(false, 63, top | 1);
    extended even = extended::from_parts(false, 63, top | 2);
    // 2^63 + 1.5 lies midway between significands ending in 1 and 2, and the even one wins, so
    // this tie goes up while the next one goes down.
    EXPECT_EQ(odd + extended(0.5), extended::from_parts(false, 63, top | 2));
    EXPECT_EQ(even + extended(0.5), even);
    // A quarter more than the tie rounds up, a hair less rounds down.
    EXPECT_EQ(even + extended(0.75), extended::from_parts(false, 63, top | 3));
    // Works left to right: the tie has already rounded to even when 2^-80 is taken away, and that
    // is far too small to move it.
    EXPECT_EQ(even + extended(0.5) - extended::from_parts(false, -80, top), even);
}

// Truncation drops the fraction towards zero for both signs. In the limit case the magnitude is
// (2^64 - 1) / 2 = 2^63 - 0.5, which leaves 2^63 - 1.
TEST(Extended, TruncatesAndCompares) {
    EXPECT_EQ(extended(9.99).truncate(), 9);
    EXPECT_EQ(extended(-2.5).truncate(), -2);
    EXPECT_EQ(extended(0.75).truncate(), 0);
    // The largest magnitude truncate takes, just below 2^63.
    EXPECT_EQ(extended::from_parts(true, 62, ~std::uint64_t{0}).truncate(), -std::numeric_limits<std::int64_t>::max());
    EXPECT_LT(extended(-1), extended(0.0));
    EXPECT_EQ(extended(0.0), -extended(0.0));
    EXPECT_GT(extended(10.000001), extended(10));
}

struct order_case {
    const char* what;
    extended a;
    extended b;
    // The order of a relative to b; the swapped pass derives its own from it.
    std::weak_ordering expected;
};

// Each pair both ways round, through <=> and every operator written with it.
TEST(Extended, OrdersEveryPairAndTakesBothZerosAsEqual) {
    const std::uint64_t top = std::uint64_t{1} << 63;
    // 2^-5000 is far below the smallest denormal double, so only from_parts can make it.
    const extended tiny = extended::from_parts(false, -5000, top);
    const order_case cases[] = {
        {"+0 and -0", extended(0.0), -extended(0.0), std::weak_ordering::equivalent},
        {"-0 and -0", -extended(0.0), -extended(0.0), std::weak_ordering::equivalent},
        {"-0 below a tiny positive", -extended(0.0), tiny, std::weak_ordering::less},
        {"+0 above a tiny negative", extended(0.0), -tiny, std::weak_ordering::greater},
        {"+0 below a tiny positive", extended(0.0), tiny, std::weak_ordering::less},
        {"a negative below a positive of smaller magnitude", extended(-2), extended(1), std::weak_ordering::less},
        {"negatives: the larger magnitude is below", extended(-3), extended(-2), std::weak_ordering::less},
        {"same exponent, the last significand bit", extended::from_parts(false, 0, top | 1),
         extended::from_parts(false, 0, top), std::weak_ordering::greater},
        {"same exponent, negative, the last bit", extended::from_parts(true, 0, top | 1),
         extended::from_parts(true, 0, top), std::weak_ordering::less},
        {"the exponent outweighs the significand", extended::from_parts(false, 1, top),
         extended::from_parts(false, 0, ~std::uint64_t{0}), std::weak_ordering::greater},
        {"equal values", extended(10), extended(10.0), std::weak_ordering::equivalent},
        {"10 and the double 10.000001", extended(10), extended(10.000001), std::weak_ordering::less},
    };
    for (const auto& c : cases) {
        for (bool swapped : {false, true}) {
            extended a = swapped ? c.b : c.a;
            extended b = swapped ? c.a : c.b;
            // Comparing 0 with an ordering reverses it: less becomes greater, and equivalent
            // stays.
            std::weak_ordering expected = swapped ? 0 <=> c.expected : c.expected;
            SCOPED_TRACE(std::string(c.what) + (swapped ? ", swapped" : ""));
            EXPECT_TRUE((a <=> b) == expected);
            EXPECT_EQ(a == b, expected == 0);
            EXPECT_EQ(a != b, expected != 0);
            EXPECT_EQ(a < b, expected < 0);
            EXPECT_EQ(a <= b, expected <= 0);
            EXPECT_EQ(a > b, expected > 0);
            EXPECT_EQ(a >= b, expected >= 0);
        }
    }
}

TEST(Extended, RoundsToSinglePrecisionAsAStore) {
    EXPECT_EQ((extended(13) + extended(6.5f) / extended(12)).to_float(), 13.541667f);
    EXPECT_EQ(extended(0.1).to_float(), 0.1f);
    // 1.0e-45 lies between half the smallest denormal float and that float, about 1.4e-45, so it
    // rounds up to it and not to zero.
    EXPECT_EQ(extended(1.0e-45).to_float(), 1.4e-45f);
}

#if LDBL_MANT_DIG == 64

extended from_long_double(long double x) {
    // Zero has no top bit to set, so it cannot go through from_parts; its sign is kept by
    // negation.
    if (x == 0) return std::signbit(x) ? -extended(0.0) : extended(0.0);
    int e = 0;
    long double f = std::frexp(std::fabs(x), &e);
    // frexp gives 0.5 <= f < 1, so scaling by 2^64 sets the top bit and leaves an integer. For
    // 1.0, f is 0.5 and e is 1, giving significand 2^63 and exponent 0.
    auto significand = static_cast<std::uint64_t>(std::ldexp(f, 64));
    return extended::from_parts(x < 0, e - 1, significand);
}

long double to_long_double(extended x) {
    if (x.is_zero()) return x.is_negative() ? -0.0L : 0.0L;
    // Exact, since the 64-bit significand fits in the long double and ldexp changes only the
    // exponent.
    long double m = std::ldexp(static_cast<long double>(x.significand()), x.exponent() - 63);
    return x.is_negative() ? -m : m;
}

// The software type against the x87 on operands with random 64-bit
// significands, exponents far enough apart to exercise alignment and
// cancellation, and results near ties.
TEST(Extended, MatchesTheHardwareOnRandomOperations) {
    // The fixed seed repeats the same operands in every run, so a failure can be reproduced.
    std::mt19937_64 random(20261222);
    std::uniform_int_distribution<int> exponent(-90, 90);
    std::uniform_int_distribution<int> nearby(-3, 3);
    long failures = 0;
    for (int i = 0; i < 2'000'000 && failures < 20; ++i) {
        // Setting the top bit keeps the significand normalized, which also means that no operand
        // is zero and no division is by zero.
        std::uint64_t sa = random() | (std::uint64_t{1} << 63);
        std::uint64_t sb = random() | (std::uint64_t{1} << 63);
        if (i % 4 == 1) sb = sa ^ (random() & 0xff);  // heavy cancellation
        // Clearing the low 40 bits leaves 24 significant ones.
        if (i % 4 == 2) sb = (sb >> 40) << 40;        // short significands: ties
        int ea = exponent(random);
        // Every third pair has exponents at most 3 apart. Without these the nearly equal
        // significands above would seldom cancel, as the operands would differ in scale.
        int eb = i % 3 == 0 ? ea + nearby(random) : exponent(random);
        extended a = extended::from_parts(random() & 1, ea, sa);
        extended b = extended::from_parts(random() & 1, eb, sb);
        long double la = to_long_double(a), lb = to_long_double(b);
        const struct {
            const char* op;
            extended soft;
            long double hard;
        } results[] = {{"+", a + b, la + lb}, {"-", a - b, la - lb}, {"*", a * b, la * lb}, {"/", a / b, la / lb}};
        for (const auto& r : results) {
            // Both zeros compare equal, so a difference in the sign of a zero result is not
            // reported.
            if (r.soft != from_long_double(r.hard) || r.soft.is_zero() != (r.hard == 0)) {
                ++failures;
                ADD_FAILURE() << std::hexfloat << la << ' ' << r.op << ' ' << lb << ": software "
                              << to_long_double(r.soft) << ", hardware " << r.hard;
            }
        }
        EXPECT_EQ(a < b, la < lb);
        EXPECT_EQ(a == b, la == lb);
        // The hardware ordering is a partial one, but no operand is a NaN, so it is never
        // unordered.
        EXPECT_TRUE((a <=> b) == (la <=> lb));
    }
}

#endif

#ifndef NDEBUG

// A broken precondition would be undefined behaviour or a value outside the
// type; a build with assertions stops at it.
TEST(ExtendedDeathTest, StopsAtABrokenPrecondition) {
    const std::uint64_t top = std::uint64_t{1} << 63;
    // 2^63 is one more than the largest std::int64_t.
    EXPECT_DEATH(static_cast<void>(extended::from_parts(false, 63, top).truncate()), "Assertion");
    // Shifted down, the significand lacks the top bit that from_parts and round both require.
    EXPECT_DEATH(static_cast<void>(extended::from_parts(false, 0, top >> 1)), "Assertion");
    EXPECT_DEATH(static_cast<void>(extended::round(false, 0, top >> 1, 0)), "Assertion");
    // The type has no form for an infinity or a NaN, so the constructor must refuse both.
    EXPECT_DEATH(static_cast<void>(extended(std::numeric_limits<double>::infinity())), "Assertion");
    EXPECT_DEATH(static_cast<void>(extended(std::numeric_limits<double>::quiet_NaN())), "Assertion");
}

#endif

}  // namespace
