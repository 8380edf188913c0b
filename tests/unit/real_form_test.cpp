// SPDX-License-Identifier: MIT
#include "console/real_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/reference_form.h"

namespace {

std::string real_form(float v) {
    char out[console::number_form_size];
    return std::string(out, console::format_real(v, out));
}

std::string integer_form(std::int16_t v) {
    char out[console::number_form_size];
    return std::string(out, console::format_integer(v, out));
}

struct form_case {
    float value;
    const char* form;
};

TEST(RealForm, WorkedValuesAndEdgeCases) {
    const form_case cases[] = {
        {6.5f, "6.5"},
        {6.65f, "6.65"},
        {0.1f, "0.1"},
        {12.0f, "12"},
        {217.55f, "217.550003"},
        {123.456f, "123.456001"},
        {13.541667f, "13.541667"},
        {999999.9f, "999999.875"},
        {1234567.0f, "1234567"},
        {12345678.0f, "12345678"},
        {16777215.0f, "16777215"},
        {16777216.0f, "1.677722e+07"},
        {0.0001234f, "0.000123"},
        {0.0001f, "1e-04"},
        {0.00001234f, "1.234e-05"},
        {1e20f, "1e+20"},
        {-3.5f, "-3.5"},
        {99999.99f, "99999.992187"},
        {123456789.0f, "1.234567e+08"},
        {0.0f, "0"},
        {-0.0f, "0"},
        {FLT_MAX, "3.402823e+38"},
        {-FLT_MAX, "-3.402823e+38"},
        {1.0f, "1"},
        {10.0f, "10"},
        {0.5f, "0.5"},
        {0.3f, "0.3"},
        {5.15f, "5.15"},
        {135.41667f, "135.416672"},
        {1e-45f, "1.401298e-45"},
        {FLT_MIN, "1.175494e-38"},
        {1000000.0f, "1000000"},
        {10000000.0f, "10000000"},
        {100000000.0f, "1e+08"},
        {0.001f, "0.001"},
        {-32768.0f, "-32768"},
        {-131072.015625f, "-131072.015625"},
        {-16777215.0f, "-16777215"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(real_form(c.value), c.form) << std::hexfloat << c.value;
    }
}

// Not reachable from the programs (the error stop comes first), but never
// a read outside the tables.
TEST(RealForm, NonFiniteValuesGetAWord) {
    EXPECT_EQ(real_form(INFINITY), "inf");
    EXPECT_EQ(real_form(-INFINITY), "-inf");
    EXPECT_EQ(real_form(NAN), "nan");
}

// The record of the steps for the worked values, each step where it
// decides something: the estimate that falls one short, the correction,
// the notation, the addend's place, the carry past 10, the digits cut and
// the decimals that the layout keeps.
TEST(RealForm, TheStepsOfWorkedValues) {
    using console::notation;
    const struct {
        float value;
        std::int32_t binary_exponent, estimate;
        bool below_one;
        notation chosen;
        std::int32_t addend_index;
        bool above_ten;
        std::int32_t shown_exponent;
        const char* digits;
        int decimals_kept;
    } cases[] = {
        {217.55f, 7, 2, false, notation::fixed, 8, false, 2, "217550003", 6},
        {99999.99f, 16, 4, false, notation::fixed, 10, false, 4, "99999992187", 6},
        {6.5f, 2, 0, false, notation::fixed, 6, false, 0, "6500000", 1},
        // Just below 10^-4: the estimate -4 is corrected to -5, scientific,
        // and the addend carries m past 10.
        {0.0001f, -14, -4, true, notation::scientific, 6, true, -4, "1000000", 0},
        {0.0001234f, -13, -3, true, notation::fixed, 2, false, -4, "123", 6},
        // The decimals kept count the zeros in front of the digits cut.
        {0.0005f, -11, -3, true, notation::fixed, 2, false, -4, "500", 4},
        // m starts between 10 and 20: the addend lands one place further
        // right, and the carry past 10 leaves the shown digits cut.
        {123456789.0f, 26, 7, false, notation::scientific, 6, true, 8, "1234567", 6},
        {16777216.0f, 24, 7, false, notation::scientific, 6, false, 7, "1677722", 6},
        {12345678.0f, 23, 6, false, notation::fixed, 12, true, 7, "12345678000000", 0},
        {-3.5f, 1, 0, false, notation::fixed, 6, false, 0, "3500000", 1},
    };
    for (const auto& c : cases) {
        console::real_form_steps s = console::real_form_steps_of(c.value);
        SCOPED_TRACE(c.value);
        EXPECT_FALSE(s.is_zero);
        EXPECT_EQ(s.negative, c.value < 0);
        EXPECT_EQ(s.estimate.b, c.binary_exponent);
        EXPECT_EQ(s.estimate.e, c.estimate);
        EXPECT_EQ(s.correction.m_below_one, c.below_one);
        EXPECT_EQ(s.correction.e, c.estimate - (c.below_one ? 1 : 0));
        EXPECT_TRUE(s.correction.chosen == c.chosen);
        EXPECT_EQ(s.addend.k, c.addend_index);
        EXPECT_EQ(s.addend.m_above_ten, c.above_ten);
        EXPECT_EQ(s.addend.e, c.shown_exponent);
        EXPECT_EQ(std::string(s.digits.cut, static_cast<std::size_t>(s.digits.count)), c.digits);
        EXPECT_EQ(s.layout.decimals_kept, c.decimals_kept);
        EXPECT_TRUE(s.addend.m >= console::extended(1) && s.addend.m <= console::extended(10));
    }
    EXPECT_TRUE(console::real_form_steps_of(-0.0f).is_zero);
}

// Nothing is written beyond the room the header states, and no form is
// longer than 14 characters ("-131072.015625"): every float whose fixed
// form has eight digits before the point (the most the layout can give),
// both signs, and a stride over all the others.
TEST(RealForm, StaysWithinTheRoomItStates) {
    constexpr std::size_t longest_form = 14;
    constexpr char untouched = '\x7f';
    long failures = 0;
    auto check = [&failures](float v) {
        char out[console::number_form_size + 16];
        std::memset(out, untouched, sizeof out);
        std::size_t length = console::format_real(v, out);
        const char* beyond = std::find_if(out + length, std::end(out), [](char c) { return c != untouched; });
        if (length > longest_form) {
            ++failures;
            ADD_FAILURE() << std::hexfloat << v << ": " << std::string(out, length);
        }
        if (beyond != std::end(out)) {
            ++failures;
            ADD_FAILURE() << std::hexfloat << v << ": byte " << beyond - out + 1 << " written";
        }
    };
    for (auto bits = std::bit_cast<std::uint32_t>(1e7f);
         bits < std::bit_cast<std::uint32_t>(16777216.0f) && failures < 20; ++bits) {
        check(std::bit_cast<float>(bits));
        check(-std::bit_cast<float>(bits));
    }
    for (std::uint32_t i = 0; i < 1'000'000 && failures < 20; ++i) check(std::bit_cast<float>(i * 0x9E3779B1u));
}

TEST(IntegerForm, EveryValue) {
    for (int v = -32768; v <= 32767; ++v) {
        ASSERT_EQ(integer_form(static_cast<std::int16_t>(v)), std::to_string(v));
    }
}

#if REFERENCE_FORM_AVAILABLE

// A spread of bit patterns over every exponent, against the same steps
// done by the hardware; the exhaustive run of all patterns is a separate check.
TEST(RealForm, MatchesTheHardwareStepsOnSampledFloats) {
    long failures = 0;
    const std::uint32_t count = 3'000'000;
    for (std::uint32_t i = 0; i < count && failures < 20; ++i) {
        std::uint32_t bits = i * 0x9E3779B1u;  // a golden-ratio stride visits every exponent
        float v = std::bit_cast<float>(bits);
        if (!std::isfinite(v)) continue;
        std::string expected = reference_real_form(v);
        std::string got = real_form(v);
        if (got != expected) {
            ++failures;
            ADD_FAILURE() << std::hex << bits << ": " << got << " instead of " << expected;
        }
    }
}

// Every float within a few units in the last place of each power of ten.
TEST(RealForm, MatchesTheHardwareStepsNearPowersOfTen) {
    for (int n = -45; n <= 38; ++n) {
        float base = std::strtof(("1e" + std::to_string(n)).c_str(), nullptr);
        auto bits = std::bit_cast<std::uint32_t>(base);
        for (std::uint32_t b = bits > 8 ? bits - 8 : 0; b <= bits + 8; ++b) {
            float v = std::bit_cast<float>(b);
            if (!std::isfinite(v)) continue;
            EXPECT_EQ(real_form(v), reference_real_form(v)) << std::hex << b;
            EXPECT_EQ(real_form(-v), reference_real_form(-v)) << std::hex << b;
        }
    }
}

#endif

}  // namespace
