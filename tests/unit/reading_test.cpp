// SPDX-License-Identifier: MIT
#include "console/reading.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/decimal_to_single.h"
#include "console/streams.h"

namespace {

// The streams stop the run on a raised floating-point error flag; the test
// framework's own arithmetic is no error of the program's.
class Reading : public ::testing::Test {
protected:
    void SetUp() override { std::feclearexcept(FE_ALL_EXCEPT); }
};

// Each case reads in turn as `reads` says ('i' an integer, 'r' a real)
// from a stream over `input`; each result is the value stored, or "-" when
// the read stored nothing. Then the stream's state.
struct reading_case {
    const char* input;
    const char* reads;
    std::vector<std::string> results;
    bool failed;
};

std::string as_text(float v) {
    char out[64];
    std::snprintf(out, sizeof out, "%a", static_cast<double>(v));
    return out;
}

std::string expected_text(char kind, const std::string& result) {
    if (result == "-" || kind == 'i') return result;
    return as_text(std::strtof(result.c_str(), nullptr));
}

TEST_F(Reading, TableOfInputs) {
    const std::string max = "3.4028235e38";
    const reading_case cases[] = {
        // Integers: the prefixes, the wrap, where a number ends.
        {"010", "i", {"8"}, false},
        {"09", "ii", {"0", "9"}, false},
        {"0 ", "i", {"0"}, false},
        {"0x1A", "i", {"26"}, false},
        {"0X1a 0xff", "ii", {"26", "255"}, false},
        {"-0x10", "i", {"-16"}, false},
        {"70000", "i", {"4464"}, false},
        {"-70000", "i", {"-4464"}, false},
        {"32768", "i", {"-32768"}, false},
        {"4294967296", "i", {"0"}, false},
        {"4294967297", "i", {"1"}, false},
        {"+12", "i", {"12"}, false},
        {"  \t\r\n\v\f42", "i", {"42"}, false},
        {"0777777", "i", {"-1"}, false},
        {"08", "ii", {"0", "8"}, false},
        {"0x", "i", {"0"}, false},
        {"0xg", "ir", {"0", "-"}, true},
        {"abc", "ii", {"-", "-"}, true},
        {"-", "i", {"-"}, true},
        {"- 5", "i", {"-"}, true},
        {"", "i", {"-"}, true},
        {"   ", "i", {"-"}, true},
        // Integer then real: what the integer leaves is the real's start.
        {"5.5", "ir", {"5", "0.5"}, false},
        {"5 3", "ir", {"5", "3"}, false},
        {"5\n3\n", "iri", {"5", "3", "-"}, true},
        // Reals.
        {"12abc", "rr", {"12", "-"}, true},
        {"12abc 5", "rrr", {"12", "-", "-"}, true},
        {"12.5e", "r", {"-"}, true},
        {"12.5e+", "r", {"-"}, true},
        {"12.5e2", "r", {"1250"}, false},
        {"12.5E-1", "r", {"1.25"}, false},
        {".5", "r", {"0.5"}, false},
        {"5.", "r", {"5"}, false},
        {".", "r", {"-"}, true},
        {"e5", "r", {"-"}, true},
        {"-.5e1", "r", {"-5"}, false},
        {"+7.25", "r", {"7.25"}, false},
        {"1e39", "r", {max}, false},
        {"-1e39", "r", {"-" + max}, false},
        {"1e99999999999999999999999", "r", {max}, false},
        {"3.4028235e38", "r", {max}, false},
        {"3.40282356779733661637539395458142568447e38", "r", {max}, false},
        {"1e-46", "r", {"0"}, false},
        {"1e-45", "r", {"1.4e-45"}, false},
        {"7.006492321624085e-46", "r", {"0"}, false},  // exactly half the smallest denormal: ties to even
        {"7.0064923216240862e-46", "r", {"1.4e-45"}, false},
        {"1e-400", "r", {"0"}, false},
        {"1e-3000", "r", {"0"}, false},
        {"1e-99999999999999999999", "r", {"0"}, false},
        {"0.1", "r", {"0.1"}, false},
        {"217.55", "r", {"217.55"}, false},
        {"16777217", "r", {"16777216"}, false},  // a tie: to even
        {"16777217.000000000000000000000000001", "r", {"16777218"}, false},
        {"16777218.999999999999999999999999999", "r", {"16777218"}, false},
        {"0000000000000000000000000000012.5", "r", {"12.5"}, false},
        {"0.000000000000000000000000000000000000000000000000001e50", "r", {"0.1"}, false},
        {"1000000000000000000000000000000000000000e-39", "r", {"1"}, false},
        {"00", "rr", {"0", "-"}, true},
        {"0x10", "rr", {"0", "-"}, true},
        {"1.5.5", "rr", {"1.5", "0.5"}, false},
    };
    for (const auto& c : cases) {
        console::ostream tied(-1);
        console::istream in(c.input, tied);
        std::vector<std::string> got;
        for (const char* kind = c.reads; *kind != '\0'; ++kind) {
            if (*kind == 'i') {
                std::int16_t v = 7777;
                in >> v;
                got.push_back(v == 7777 ? "-" : std::to_string(v));
            } else {
                float v = -777.0f;
                in >> v;
                got.push_back(v == -777.0f ? "-" : as_text(v));
            }
        }
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < c.results.size(); ++i) expected.push_back(expected_text(c.reads[i], c.results[i]));
        EXPECT_EQ(got, expected) << "input \"" << c.input << "\"";
        EXPECT_EQ(in.fail(), c.failed) << "input \"" << c.input << "\"";
    }
}

TEST_F(Reading, NegativeZeroKeepsItsSign) {
    console::ostream tied(-1);
    console::istream in("-0 -0.0e5", tied);
    float a = 1, b = 1;
    in >> a >> b;
    EXPECT_TRUE(a == 0 && std::signbit(a));
    EXPECT_TRUE(b == 0 && std::signbit(b));
}

TEST_F(Reading, EndOfInputAfterANumber) {
    console::ostream tied(-1);
    console::istream in("12", tied);
    std::int16_t a = 0, b = 5;
    in >> a;
    EXPECT_EQ(a, 12);
    EXPECT_FALSE(in.fail());
    in >> b;
    EXPECT_EQ(b, 5);
    EXPECT_TRUE(in.fail());
    EXPECT_TRUE(in.eof());
}

// Numbers that straddle the end of what one read(2) brings are read as if
// the input came in one piece: each split of the text around the 4096-byte
// buffer, through a pipe, against the same text read from memory.
TEST_F(Reading, NumbersAcrossTheBufferEnd) {
    const std::string numbers = "-12.5e1 0x1F 077 123456789012 0.000123456789012345 5. .5 12.5e 7";
    const char reads[] = "riiirrrrr";
    for (std::size_t blanks = 4096 - numbers.size() - 2; blanks <= 4097; ++blanks) {
        std::string text = std::string(blanks, ' ') + numbers;
        int fds[2];
#ifdef _WIN32
        ASSERT_EQ(_pipe(fds, 1 << 16, _O_BINARY), 0);
#else
        ASSERT_EQ(pipe(fds), 0);
#endif
        ASSERT_EQ(write(fds[1], text.data(), static_cast<unsigned>(text.size())), static_cast<long>(text.size()));
        close(fds[1]);
        console::ostream tied(-1);
        console::istream piped(fds[0], tied);
        console::istream in_memory(text, tied);
        for (const char* kind = reads; *kind != '\0'; ++kind) {
            if (*kind == 'i') {
                std::int16_t a = 7777, b = 7777;
                piped >> a;
                in_memory >> b;
                EXPECT_EQ(a, b) << blanks << " blanks, read " << kind - reads;
            } else {
                float a = -777.0f, b = -777.0f;
                piped >> a;
                in_memory >> b;
                EXPECT_EQ(as_text(a), as_text(b)) << blanks << " blanks, read " << kind - reads;
            }
        }
        EXPECT_TRUE(piped.fail());
        close(fds[0]);
    }
}

float read_one(const std::string& token) {
    console::byte_source in(token);
    float v = -777.0f;
    EXPECT_TRUE(console::read_real(in, v)) << token;
    return v;
}

// The C library rounds correctly; its infinity is the largest value here.
bool reads_as_strtof(const std::string& token) {
    float expected = std::strtof(token.c_str(), nullptr);
    if (std::isinf(expected)) expected = std::copysign(FLT_MAX, expected);
    float got = read_one(token);
    if (std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(expected)) return true;
    ADD_FAILURE() << token << ": " << as_text(got) << " instead of " << as_text(expected);
    return false;
}

// Well-formed tokens of every length and scale against the C library,
// which rounds correctly; infinity there is the largest value here.
TEST_F(Reading, RealsAreCorrectlyRounded) {
    std::mt19937_64 random(7);
    long failures = 0;
    for (int i = 0; i < 400'000 && failures < 20; ++i) {
        std::string token;
        if (random() % 4 == 0) token += '-';
        int digits = 1 + static_cast<int>(random() % (i % 10 == 0 ? 150 : 25));
        int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) token += '.';
            token += static_cast<char>('0' + random() % 10);
        }
        int exponent = static_cast<int>(random() % 120) - 70;
        token += 'e' + std::to_string(exponent);
        if (!reads_as_strtof(token)) ++failures;
    }
}

// Every float's shortest round-trip form, and the midpoints between
// neighbours written out exactly, either side of which the result flips.
TEST_F(Reading, HalfwayPointsBetweenFloats) {
    std::mt19937 random(11);
    for (int i = 0; i < 20'000; ++i) {
        std::uint32_t bits = random() & 0x7f7fffffu;
        float low = std::bit_cast<float>(bits);
        float high = std::nextafter(low, INFINITY);
        if (!std::isfinite(high)) continue;
        char text[512];
        long double mid = (static_cast<long double>(low) + high) / 2;  // exact in long double
        std::snprintf(text, sizeof text, "%.200Le", mid);
        float expected = (bits & 1) == 0 ? low : high;
        EXPECT_EQ(read_one(text), expected) << text;
        std::string exact = text;
        std::size_t e = exact.find('e');
        std::string above = exact.substr(0, e) + "1" + exact.substr(e);
        EXPECT_EQ(read_one(above), high) << above;
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(low));
        EXPECT_EQ(read_one(text), low) << text;
    }
}

// Long numbers: where the first digits decide, where a tie or a digit far
// below decides, past the 113 digits kept.
TEST_F(Reading, LongNumbers) {
    const std::string zeros_100(100, '0'), nines_100(100, '9');
    const struct {
        std::string input;
        const char* value;
    } cases[] = {
        {"12345678901234567890", "1.2345679e19"},
        {"3.14159265358979323846", "3.1415927"},
        {"100000000000000000000000000000", "1e29"},
        {"0.00000000000000000000000000000000000001175494350822287507968736537222245677818665556772087521508751706278417259454727172851560500000",
         "1.1754944e-38"},
        // 16777217 lies halfway between 16777216 and 16777218.
        {"16777217.0000000000000000000", "16777216"},
        {"16777217.00000000000000000001", "16777218"},
        {"16777216.99999999999999999999", "16777216"},
        {"16777217." + zeros_100, "16777216"},
        {"16777217." + zeros_100 + "1", "16777218"},
        {"16777216." + nines_100, "16777216"},
        {"16777216." + nines_100 + nines_100, "16777216"},
        // 1 + 2^-24 is halfway between 1 and the float above it.
        {"1.000000059604644775390625", "1"},
        {"1.0000000596046447753906250000000000001", "1.00000012"},
        {"1.0000000596046447753906249999999999999", "1"},
        {"1" + zeros_100 + "e-100", "1"},
        {"1" + zeros_100 + zeros_100 + "e-200", "1"},
        {"9" + nines_100 + "e-101", "1"},
        {"0." + zeros_100 + "1e101", "1"},
        {"-12345678901234567890123456789012345678901234567890e-20", "-1.2345679e29"},
        {"-12345678901234567890123456789012345678901234567890", "-3.4028235e38"},
        {"34028236692093846346337460743176821145600000000000000000000e-20", "3.4028235e38"},
        {"340282356779733661637539395458142568448", "3.4028235e38"},  // halfway above the largest value
        {"340282356779733661637539395458142568447.99999999999999999999", "3.4028235e38"},
        // Half the smallest denormal, 2^-150, written out: ties to zero.
        {"7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015625e-46",
         "0"},
        {"7.006492321624085354618647916449580656401309709382578858785341419448955413429303007433190941810607910156250000001e-46",
         "1.4e-45"},
        {"7.00649232162408535461864791644958065640130970938257885878534141944895541342930300743319094181060791015624999999e-46",
         "0"},
    };
    for (const auto& c : cases) {
        float expected = std::strtof(c.value, nullptr);
        EXPECT_EQ(as_text(read_one(c.input)), as_text(expected)) << c.input;
    }
}

// The longest exact decimal expansion of a halfway point, (2^25 - 1) *
// 2^-150 between the largest float below 2^-125 and 2^-125, has 113
// significant digits: the 113th decides a tie, a non-zero 114th or any
// digit further down breaks it, where only the sticky digit is left of it.
TEST_F(Reading, TheLongestHalfwayPoint) {
    const long double point = std::ldexp(static_cast<long double>((1 << 25) - 1), -150);
    char text[256];
    std::snprintf(text, sizeof text, "%.112Le", point);
    std::string exact = text;
    const std::string digits = exact.substr(0, 1) + exact.substr(2, 112);
    const std::string exponent = exact.substr(exact.find('e'));
    ASSERT_EQ(digits.size(), 113u);
    ASSERT_NE(digits.back(), '0');
    const float low = std::bit_cast<float>(0x00ffffffu), high = std::bit_cast<float>(0x01000000u);
    auto token = [&](const std::string& significand) {
        return significand.substr(0, 1) + "." + significand.substr(1) + exponent;
    };
    std::string below = digits;
    --below.back();
    const struct {
        std::string significand;
        float expected;
    } cases[] = {
        {digits, high},        // the tie, to the even one
        {digits + "1", high},  // the 114th digit, the first past those kept
        {digits + std::string(14, '0') + "1", high},
        {digits + std::string(40, '0') + "1", high},
        {digits + std::string(40, '0'), high},
        {below, low},
        {below + "9", low},
        {below + std::string(40, '9'), low},
        {digits.substr(0, 112) + "6", high},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_one(token(c.significand)), c.expected) << token(c.significand);
        EXPECT_EQ(read_one("-" + token(c.significand)), -c.expected) << token(c.significand);
    }
}

// Long tokens only, from 20 to 130 digits: at random, and cut from the
// exact halfway points at every length with a random tail, where the
// leading digits cannot decide.
TEST_F(Reading, LongTokensAgainstStrtof) {
    std::mt19937_64 random(13);
    long failures = 0;
    for (int i = 0; i < 100'000 && failures < 20; ++i) {
        std::string token;
        if (random() % 2 == 0) token += '-';
        if (i % 2 == 0) {
            int digits = 20 + static_cast<int>(random() % 111);
            for (int d = 0; d < digits; ++d) token += static_cast<char>('0' + random() % 10);
            token += 'e' + std::to_string(static_cast<int>(random() % 120) - 90 - digits / 2);
        } else {
            std::uint32_t bits = static_cast<std::uint32_t>(random() % 0x7f7fffffu);
            long double mid =
                (static_cast<long double>(std::bit_cast<float>(bits)) + std::bit_cast<float>(bits + 1)) / 2;
            char text[512];
            std::snprintf(text, sizeof text, "%.200Le", mid);
            std::string exact = text;
            std::size_t e = exact.find('e');
            std::size_t keep = 20 + random() % 111;
            std::string significand = exact.substr(0, std::min(e, keep + 1));
            for (int tail = static_cast<int>(random() % 4); tail > 0; --tail)
                significand += static_cast<char>('0' + random() % 10);
            token += significand + exact.substr(e);
        }
        if (!reads_as_strtof(token)) ++failures;
    }
}

// What the real reading rule gathers before converting: the sign, the
// significant digits kept, a digit other than 0 dropped past them, the
// power of ten of the last one kept, and how far into the input it went.
TEST_F(Reading, WhatARealReadGathers) {
    const std::string zeros_120(120, '0');
    const struct {
        std::string input;
        bool negative;
        std::string digits;
        bool sticky;
        std::int64_t exponent;
        std::uint64_t taken;
    } cases[] = {
        {"  -0012.5e3x", true, "125", false, 2, 11},
        {"0.000123 ", false, "123", false, -6, 8},
        {"5.", false, "5", false, 0, 2},
        {".5", false, "5", false, -1, 2},
        {"+0.0", false, "", false, -1, 4},
        {"1200", false, "1200", false, 0, 4},
        {"1" + zeros_120 + "5", false, "1" + std::string(112, '0'), true, 9, 122},
        {"1" + zeros_120 + "0", false, "1" + std::string(112, '0'), false, 9, 122},
        {"0." + zeros_120 + "7", false, "7", false, -121, 123},
        {"1e99999999999999999999999", false, "1", false, 100'000'000'000'000'000, 25},
        {"1e-99999999999999999999", false, "1", false, -100'000'000'000'000'000, 23},
    };
    for (const auto& c : cases) {
        console::byte_source in(c.input);
        console::decimal_number number;
        ASSERT_TRUE(console::read_decimal_number(in, number)) << c.input;
        std::string digits;
        for (int i = 0; i < number.count; ++i) digits += static_cast<char>('0' + number.digits[i]);
        EXPECT_TRUE(number.any_digit) << c.input;
        EXPECT_EQ(number.negative, c.negative) << c.input;
        EXPECT_EQ(digits, c.digits) << c.input;
        EXPECT_EQ(number.sticky, c.sticky) << c.input;
        EXPECT_EQ(number.exponent, c.exponent) << c.input;
        EXPECT_EQ(in.taken(), c.taken) << c.input;
    }
}

// Why a real read failed: no digit at all, or an exponent mark that no
// digit follows; and how far it went before it failed.
TEST_F(Reading, WhereAFailedRealReadStops) {
    const struct {
        const char* input;
        bool any_digit;
        std::uint64_t taken;
    } cases[] = {
        {"abc", false, 0},  {"", false, 0},    {"  -.x", false, 4},
        {"12.5e", true, 5}, {"0e+x", true, 3}, {".5E-", true, 4},
    };
    // One record for all, each read after a number was read into it: what
    // it held before says nothing.
    console::decimal_number number;
    for (const auto& c : cases) {
        console::byte_source before(std::string_view{"9.5e3"});
        ASSERT_TRUE(console::read_decimal_number(before, number));
        console::byte_source in(std::string_view{c.input});
        EXPECT_FALSE(console::read_decimal_number(in, number)) << c.input;
        EXPECT_EQ(number.any_digit, c.any_digit) << c.input;
        EXPECT_EQ(in.taken(), c.taken) << c.input;
    }
}

// How the value was found: by the system's conversion, or beyond the
// range without it.
TEST_F(Reading, WhereTheRangeDecides) {
    using console::single_from_decimal;
    const struct {
        const char* input;
        single_from_decimal how;
        float value;
    } cases[] = {
        {"0", single_from_decimal::zero, 0.0f},
        {"-0.000", single_from_decimal::zero, -0.0f},
        {"1e39", single_from_decimal::largest_value, FLT_MAX},
        {"-3.5e38", single_from_decimal::largest_value, -FLT_MAX},
        {"3.4028235e38", single_from_decimal::nearest, FLT_MAX},
        {"1e-46", single_from_decimal::nearest, 0.0f},
        {"1e-400", single_from_decimal::nearest, 0.0f},
        {"1e-45", single_from_decimal::nearest, 1e-45f},
        {"217.55", single_from_decimal::nearest, 217.55f},
    };
    for (const auto& c : cases) {
        console::byte_source in(std::string_view{c.input});
        console::decimal_number number;
        ASSERT_TRUE(console::read_decimal_number(in, number)) << c.input;
        console::single_reading r = console::to_single(number);
        EXPECT_TRUE(r.how == c.how) << c.input;
        EXPECT_EQ(as_text(r.value), as_text(c.value)) << c.input;
        EXPECT_EQ(std::signbit(r.value), std::signbit(c.value)) << c.input;
    }
}

// What the integer reading rule finds: the kind of number, the digits in
// 32 bits that wrap, the low 16 bits stored, and where it stopped.
TEST_F(Reading, WhatAnIntegerReadFinds) {
    using kind = console::integer_number::kind;
    const struct {
        const char* input;
        kind base;
        std::uint32_t digits_value;
        std::int16_t value;
        std::uint64_t taken;
    } cases[] = {
        {"010", kind::octal, 8, 8, 3},           {"09", kind::lone_zero, 0, 0, 1},
        {" 0 ", kind::lone_zero, 0, 0, 2},       {"0x1A", kind::hexadecimal, 26, 26, 4},
        {"0xg", kind::hexadecimal, 0, 0, 2},     {"-70000", kind::decimal, 70000, -4464, 6},
        {"4294967297", kind::decimal, 1, 1, 10}, {"32768", kind::decimal, 32768, -32768, 5},
        {"5.5", kind::decimal, 5, 5, 1},
    };
    for (const auto& c : cases) {
        console::byte_source in(std::string_view{c.input});
        console::integer_number number;
        ASSERT_TRUE(console::read_integer_number(in, number)) << c.input;
        EXPECT_TRUE(number.base == c.base) << c.input;
        EXPECT_EQ(number.digits_value, c.digits_value) << c.input;
        EXPECT_EQ(number.value(), c.value) << c.input;
        EXPECT_EQ(in.taken(), c.taken) << c.input;
    }
}

}  // namespace
