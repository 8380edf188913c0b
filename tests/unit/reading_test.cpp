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
#include <vector>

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
        {"7.006492321624085e-46", "r", {"0"}, false},    // exactly half the smallest denormal: ties to even
        {"7.0064923216240862e-46", "r", {"1.4e-45"}, false},
        {"1e-400", "r", {"0"}, false},
        {"1e-3000", "r", {"0"}, false},
        {"1e-99999999999999999999", "r", {"0"}, false},
        {"0.1", "r", {"0.1"}, false},
        {"217.55", "r", {"217.55"}, false},
        {"16777217", "r", {"16777216"}, false},           // a tie: to even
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
        float expected = std::strtof(token.c_str(), nullptr);
        if (std::isinf(expected)) expected = std::copysign(FLT_MAX, expected);
        float got = read_one(token);
        if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(expected)) {
            ++failures;
            ADD_FAILURE() << token << ": " << as_text(got) << " instead of " << as_text(expected);
        }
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

}  // namespace
