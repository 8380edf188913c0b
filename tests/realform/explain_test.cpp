// SPDX-License-Identifier: MIT
// The explanations of numbers, by the lines that matter: the worked values
// of the real form and the reading's edge cases, the integer reading, the
// shape of every explanation, and the printed line against the programs'
// own real form for a sweep of floats.
#include "tools/realform/explain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "console/bit_cast.h"
#include "console/real_form.h"
#include "tools/realform/exact_decimal.h"
#include "tools/realform/quoting.h"

namespace {

// The lines of the section with this label: from the line that begins
// with it up to the next line that begins with a label.
std::string section(const std::string& text, const std::string& label) {
    std::size_t start = text.find("\n" + label + " ");
    if (start == std::string::npos) return "";
    ++start;
    std::size_t end = start;
    do {
        end = text.find('\n', end);
        if (end == std::string::npos) return text.substr(start);
        ++end;
    } while (end < text.size() && text[end] == ' ');
    return text.substr(start, end - start);
}

// The text of the Printed line, after its label.
std::string printed(const std::string& text) {
    std::string lines = section(text, "Printed");
    if (lines.empty()) return "";
    std::string first = lines.substr(0, lines.find('\n'));
    return first.substr(first.find_first_not_of(' ', std::string("Printed").size()));
}

// Every line ends in a line feed and fits the width of plain ASCII.
void expect_shape(const std::string& text, const std::string& what, std::size_t width = realform::line_width) {
    ASSERT_FALSE(text.empty()) << what;
    EXPECT_EQ(text.back(), '\n') << what;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        EXPECT_LE(end - start, width) << what << ": " << text.substr(start, end - start);
        for (std::size_t i = start; i < end; ++i)
            EXPECT_TRUE(text[i] >= ' ' && text[i] < 0x7f) << what << ": byte " << int(text[i]);
        start = end + 1;
    }
}

// What a section must hold: each text somewhere in its lines.
struct expected_in {
    const char* label;
    std::vector<std::string> texts;
};

struct explained_case {
    const char* text;
    bool read;
    const char* printed;  // "" when nothing is printed
    std::vector<expected_in> sections;
};

void check(const explained_case& c, const realform::explanation& e) {
    expect_shape(e.text, c.text);
    EXPECT_EQ(e.read, c.read) << c.text;
    EXPECT_EQ(printed(e.text), c.printed) << e.text;
    for (const auto& s : c.sections) {
        std::string lines = section(e.text, s.label);
        // The lines joined as one text: a number broken across lines
        // without a blank, other lines with one.
        std::string joined;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] != '\n') {
                joined += lines[i];
                continue;
            }
            std::size_t next = lines.find_first_not_of(' ', i + 1);
            if (next == std::string::npos) break;
            bool broken_number = !joined.empty() && std::isdigit(static_cast<unsigned char>(joined.back())) &&
                                 std::isdigit(static_cast<unsigned char>(lines[next]));
            if (!broken_number) joined += ' ';
            i = next - 1;
        }
        for (const auto& t : s.texts)
            EXPECT_NE(joined.find(t), std::string::npos) << s.label << ": " << t << "\n" << e.text;
    }
}

TEST(ExplainReal, WorkedValuesAndTheReadingsEdges) {
    const explained_case cases[] = {
        {"6.5",
         true,
         "6.5",
         {{"Real form",
           {"e = 2 * 2466 / 8192 = 0", "7 digits cut from m: 6500000", "the trailing zeros 00000 removed"}}}},
        {"217.55",
         true,
         "217.550003",
         {{"Reading", {"takes \"217.55\", the whole text: 21755 * 10^-2"}},
          {"Stored",
           {"bits 0x43598ccd: sign +, exponent 7 (field 134), fraction 0x598ccd",
            "value   217.5500030517578125 (exact in 19 digits)", "below   217.54998779296875",
            "above   217.550018310546875",
            "lies 0.0000030517578125 below it and 0.00001220703125 above the float below: the stored value is nearer"}},
          {"Real form",
           {"b = 7, e = 7 * 2466 / 8192 = 2, 10^2 = 100 (exact)",
            "m = value / 10^2, exact in 61 digits: 2.175500030517578124895916591441391574335284531116485595703125",
            "fixed notation, as -4 <= e = 2 <= 6",
            "k = e + 6 = 8: add the double nearest 0.5e-8, exact in 71 digits: "
            "0.0000000050000000000000001046128041506423633766331704464391805231571197509765625",
            "9 digits cut from m: 217550003", "no trailing zero to remove"}},
          {"Printed", {"%g: 217.55; the shortest that reads back: 217.55"}}}},
        {"123.456", true, "123.456001", {{"Stored", {"value   123.45600128173828125"}}}},
        // The sum lands just below the tie of ...921875, and the digit cut is 7.
        {"99999.99",
         true,
         "99999.992187",
         {{"Stored", {"value   99999.9921875 (exact in 12 digits)"}},
          {"Real form",
           {"m + addend, exact in 61 digits: 9.99999921879999999988", "digits cut from m: 99999992187",
            "cut, not rounded: the stored value correctly rounded there is 99999.992188"}},
          {"Printed", {"%g: 100000; the shortest that reads back: 99999.99"}}}},
        {"999999.9", true, "999999.875", {{"Real form", {"the trailing zeros 000 removed"}}}},
        // The value lies just below 0.0001: the estimate gives scientific
        // notation before rounding makes it 1 * 10^-4.
        {"0.0001",
         true,
         "1e-04",
         {{"Stored", {"value   0.0000999999974737875163555145263671875"}},
          {"Real form",
           {"e = -14 * 2466 / 8192 = -4 (toward zero)", "m < 1: m * 10, e = -5", "scientific notation, as e = -5 < -4",
            "k = 6:", "m > 10: m / 10, e = -4", "the trailing zeros 000000 and the point removed"}}}},
        {"0.00001234", true, "1.234e-05", {{"Real form", {"scientific notation, as e = -5 < -4"}}}},
        {"16777216",
         true,
         "1.677722e+07",
         {{"Real form", {"scientific notation, as e = 7 > 6"}},
          {"Printed", {"%g: 1.67772e+07; the shortest that reads back: 16777216"}}}},
        // m starts above 10: the addend lands one place right of the last
        // digit shown, and the digits are cut.
        {"123456789",
         true,
         "1.234567e+08",
         {{"Stored", {"value   123456792", "lies 3 below it and 5 above the float below"}},
          {"Real form",
           {"m >= 10, as the estimate fell one short", "m > 10: m / 10, e = 8", "7 digits cut from m: 1234567"}}}},
        {"1e20",
         true,
         "1e+20",
         {{"Stored", {"value   100000002004087734272"}},
          {"Real form", {"e = 66 * 2466 / 8192 = 19", "m >= 10", "m > 10: m / 10, e = 20"}}}},
        {"-3.5",
         true,
         "-3.5",
         {{"Reading", {"-35 * 10^-1"}},
          {"Stored", {"sign -", "is the stored value exactly"}},
          {"Real form", {"\"-\" in front"}}}},
        {"-0",
         true,
         "0",
         {{"Reading", {"no significant digit, a zero with the sign typed"}},
          {"Stored", {"bits 0x80000000: sign -", "value   -0"}},
          {"Real form", {"zero prints 0 whatever its sign"}}}},
        {"3.4028235e38",
         true,
         "3.402823e+38",
         {{"Stored",
           {"bits 0x7f7fffff", "value   340282346638528859811704183484516925440",
            "above   none: the next step, 2^128, is no float",
            "16920938463463374607431768211456 below 2^128: the stored value is nearer"}},
          {"Real form", {"10^38 = 99999999999999999999312600448599326720 (not exactly 10^38)"}}}},
        {"1e-45",
         true,
         "1.401298e-45",
         {{"Stored",
           {"exponent field 0: a denormal, 0x000001 * 2^-149",
            "value   0.00000000000000000000000000000000000000000000140129846432481707092372958328991613128026194187651577175"
            "706828388979108268586060148663818836212158203125 (exact in 105 digits)",
            "below   0"}},
          {"Real form", {"b = -149", "10^44 = 100000000000000000001038625398088182045605888 (not exactly 10^44)"}}}},
        {"1e39",
         true,
         "3.402823e+38",
         {{"Reading", {"1 * 10^39, beyond the range", "from halfway to 2^128 on", "the largest float instead"}},
          {"Stored", {"bits 0x7f7fffff"}}}},
        {"12abc", true, "12", {{"Reading", {"takes \"12\", leaves \"abc\" for the next read: 12 * 10^0"}}}},
        {"12.5e",
         false,
         "",
         {{"Reading", {"takes \"12.5e\", the whole text", "the exponent mark is followed by no digit"}},
          {"Stored", {"nothing: the read fails"}}}},
        {"abc",
         false,
         "",
         {{"Reading", {"takes nothing, leaves \"abc\" unread", "a digit before or after its point"}},
          {"Stored", {"nothing"}}}},
        {".5", true, "0.5", {{"Reading", {"5 * 10^-1"}}}},
        {"5.", true, "5", {{"Reading", {"5 * 10^0"}}}},
        {"  +7 8", true, "7", {{"Reading", {"takes \"  +7\", leaves \" 8\" for the next read"}}}},
        {"", false, "", {{"Reading", {"takes nothing: the text is empty"}}}},
    };
    for (const auto& c : cases) check(c, realform::explain_real(c.text));
}

TEST(ExplainInteger, TheIntegerReading) {
    const explained_case cases[] = {
        {"010", true, "8", {{"Reading", {"an octal number", "0x00000008 = 8"}}}},
        {"09", true, "0", {{"Reading", {"takes \"0\", leaves \"9\" for the next read", "the number 0"}}}},
        {"0x1A", true, "26", {{"Reading", {"a hexadecimal number", "0x0000001a = 26"}}}},
        {"70000", true, "4464", {{"Reading", {"0x00011170 = 70000"}}, {"Stored", {"the low 16 bits, 0x1170"}}}},
        {"-70000",
         true,
         "-4464",
         {{"Reading", {"negated after the \"-\": 0xfffeee90"}}, {"Stored", {"0xee90, as a 16-bit integer: -4464"}}}},
        {"4294967297", true, "1", {{"Reading", {"wraps around: 0x00000001 = 1"}}}},
        {"5.5", true, "5", {{"Reading", {"leaves \".5\" for the next read"}}}},
        {"x1", false, "", {{"Reading", {"takes nothing, leaves \"x1\" unread"}}, {"Stored", {"nothing"}}}},
    };
    for (const auto& c : cases) check(c, realform::explain_integer(c.text));
}

// The plain answer comes first: for an ordinary value three lines at 80
// columns at most, which say first whether the value was held exactly or
// which float was kept, then how it is written and what today's cout would
// print; then a blank line and the steps, which begin with the text quoted.
TEST(ExplainReal, ThePlainAnswerFirst) {
    const struct {
        const char* text;
        const char* first_line;  // how the first line begins
        std::vector<std::string> answer;
    } cases[] = {
        {"217.55",
         "217.55 does not fit a float exactly; the nearest float is 217.5500030517578125.",
         {"With six decimals it is written 217.550003; today's `cout` would print 217.55."}},
        {"6.5",
         "A float holds 6.5 exactly.",
         {"written 6.5 (zeros at the end dropped); today's `cout` would print 6.5."}},
        {"0.1", "0.1 does not fit a float exactly;", {"0.100000001490116119384765625", "written 0.1 (zeros"}},
        {"99999.99",
         "99999.99 does not fit a float exactly;",
         {"written 99999.992187, not rounded up as the addend, a double, misses the tie;",
          "today's `cout` would print 100000."}},
        {"16777216",
         "A float holds 16777216 exactly.",
         {"From 10^7 on it is written in scientific notation, 1.677722e+07; today's `cout` would print 1.67772e+07."}},
        {"123456789",
         "123456789 does not fit a float exactly; the nearest float is 123456792.",
         {"1.234567e+08, the last digit cut as the estimate fell one short;"}},
        {"1e-04",
         "1e-04 does not fit a float exactly;",
         {"0.0000999999974737875163555145263671875.",
          "Below 10^-4 it is written in scientific notation, 1e-04 "
          "(zeros and point dropped); today's `cout` would print 0.0001."}},
        {"0.0001", "0.0001 does not fit a float exactly;", {"1e-04"}},
        {"1e20", "1e20 does not fit a float exactly;", {"1e+20 (zeros and point dropped)"}},
        {"1e-45", "1e-45 does not fit a float exactly;", {"it is written in scientific notation, 1.401298e-45;"}},
        {"12345678",
         "A float holds 12345678 exactly.",
         {"written 12345678 (zeros and point dropped); today's `cout` would print 1.23457e+07."}},
        {"3.402823e+38",
         "3.402823e+38 does not fit a float exactly;",
         {"340282306073709652508363335590014353408.", "3.402823e+38; today's `cout` would print 3.40282e+38."}},
        {"-0",
         "A float holds -0 exactly: a zero with the sign typed.",
         {"Zero is written 0, whatever its sign; today's `cout` would print -0."}},
        {"1e-60", "1e-60 does not fit a float exactly; the nearest float is 0.", {"Zero is written 0"}},
        {"1e39",
         "1e39 lies beyond the range of a float; the largest float is kept,",
         {"340282346638528859811704183484516925440.", "3.402823e+38"}},
        {"12abc",
         "The read takes 12 and leaves \"abc\" for the next read. A float holds 12 exactly.",
         {"written 12 (zeros and point dropped)"}},
        {"123456789012345678901234567890",
         "12345678901234567890... does not fit a float exactly;",
         {"123456789182729271864492818432."}},
        {"abc", "No number: a real needs a digit before or after its point.", {"Nothing is stored"}},
    };
    for (const auto& c : cases) {
        realform::explanation e = realform::explain_real(c.text);
        std::string answer(e.answer());
        ASSERT_FALSE(answer.empty()) << c.text;
        EXPECT_EQ(e.text.substr(answer.size(), 2), "\n\"") << c.text << ": the steps after a blank line\n" << e.text;
        // Only an exact value longer than a line, or a number too long to
        // quote whole before a long value, can take a fourth.
        if (std::string_view(c.text) != "1e-45" && std::string_view(c.text).size() < 24) {
            EXPECT_LE(std::count(answer.begin(), answer.end(), '\n'), 3) << c.text << ": at most three lines\n"
                                                                         << answer;
        }
        // The lines joined: where the wrapping breaks them does not matter.
        std::string rest = answer;
        std::replace(rest.begin(), rest.end(), '\n', ' ');
        EXPECT_EQ(rest.rfind(c.first_line, 0), 0u) << c.text << ": the answer begins otherwise\n" << answer;
        for (const auto& part : c.answer) {
            std::size_t at = rest.find(part);
            ASSERT_NE(at, std::string::npos) << c.text << ": " << part << "\n" << answer;
            rest = rest.substr(at + part.size());
        }
    }
    for (const char* text :
         {"217.55", "6.5", "16777216", "0.5", "-3.5", "abc", "12.5e", "99999.99", "123456789", "12345678", "1e20"}) {
        realform::explanation e = realform::explain_real(text);
        std::string_view answer = e.answer();
        EXPECT_LE(std::count(answer.begin(), answer.end(), '\n'), 3) << text << "\n" << answer;
    }
}

// The plain answer for an integer read: whether the 16-bit integer held the
// number typed or kept its low 16 bits, then how it is written.
TEST(ExplainInteger, ThePlainAnswerFirst) {
    const struct {
        const char* text;
        const char* answer;
    } cases[] = {
        {"70000",
         "70000 does not fit a 16-bit integer, which holds -32768 to 32767; its low 16\nbits are kept, 4464 (bits "
         "0x1170). It is written in decimal, with a \"-\" when\nnegative: 4464.\n"},
        {"5.5",
         "The read takes 5 and leaves \".5\" for the next read. A 16-bit integer holds 5\n(bits 0x0005) exactly. It is "
         "written in decimal, with a \"-\" when negative: 5.\n"},
        {"-32768",
         "A 16-bit integer holds -32768 (bits 0x8000) exactly. It is written in decimal,\nwith a \"-\" when negative: "
         "-32768.\n"},
        {"  0x1A",
         "A 16-bit integer holds 26 (bits 0x001a) exactly. It is written in decimal, with\na \"-\" when "
         "negative: 26.\n"},
        {"4294967297",
         "4294967297 does not fit a 16-bit integer, which holds -32768 to 32767; its low\n16 bits are kept, 1 (bits "
         "0x0001). It is written in decimal, with a \"-\" when\nnegative: 1.\n"},
        {"00000000000000000000000000000000000000000000000000012",
         "A 16-bit integer holds 10 (bits 0x000a) exactly. It is written in decimal, with\na \"-\" when negative: "
         "10.\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(realform::explain_integer(c.text).answer(), c.answer) << c.text;
}

// The steps of the real form, each named on its first line, in their order.
TEST(ExplainReal, TheStepsByTheirNames) {
    for (const char* text : {"217.55", "0.0001", "123456789", "6.5"}) {
        std::string steps = section(realform::explain_real(text).text, "Real form");
        std::size_t at = 0;
        for (const char* name : {"estimate: ", "correction and notation: ", "addend: ", "digits: ", "layout: "}) {
            std::size_t found = steps.find(std::string("\n           ") + name, at);
            ASSERT_NE(found, std::string::npos) << text << ": " << name << "\n" << steps;
            at = found + 1;
        }
    }
}

// A value given by its bits is explained as a program holds it: what is
// stored and how it prints, the same as for a text that reads to it, and
// no reading.
TEST(ExplainBits, AValueAsAProgramHoldsIt) {
    for (const char* text : {"217.55", "16777216", "0.001234567", "1e-45", "-3.4028235e38", "0.0001", "-0"}) {
        float v = std::strtof(text, nullptr);
        auto bits = console::bit_cast<std::uint32_t>(v);
        realform::explanation held = realform::explain_float_bits(bits);
        realform::explanation read = realform::explain_real(text);
        expect_shape(held.text, text);
        EXPECT_TRUE(held.read);
        EXPECT_EQ(section(held.text, "Reading"), "") << held.text;
        EXPECT_EQ(printed(held.text), printed(read.text)) << text;
        EXPECT_EQ(section(held.text, "Real form"), section(read.text, "Real form")) << text;
        char named[16];
        std::snprintf(named, sizeof named, "bits 0x%08x", static_cast<unsigned>(bits));
        EXPECT_NE(section(held.text, "Stored").find(named), std::string::npos) << held.text;
    }
    // The float the distance program holds after 16777216, which prints as
    // 1.677722e+07 and reads back as 16777220.
    realform::explanation held = realform::explain_float_bits(0x4b800000);
    EXPECT_EQ(held.answer(),
              "The float with the bits 0x4b800000 is 16777216 exactly. From 10^7 on it is\nwritten in scientific "
              "notation, 1.677722e+07; today's `cout` would print\n1.67772e+07.\n");
    for (std::uint32_t bits : {0x7f800000u, 0xff800000u, 0x7fc00000u, 0xffffffffu}) {
        realform::explanation e = realform::explain_float_bits(bits);
        expect_shape(e.text, "no number");
        EXPECT_NE(e.answer().find("which has no real form"), std::string::npos) << e.text;
        EXPECT_EQ(printed(e.text), "") << e.text;
    }
    const struct {
        std::uint16_t bits;
        const char* printed;
    } integers[] = {{0xffff, "-1"}, {0x7fff, "32767"}, {0x8000, "-32768"}, {0x1170, "4464"}, {0, "0"}};
    for (const auto& c : integers) {
        realform::explanation e = realform::explain_integer_bits(c.bits);
        expect_shape(e.text, c.printed);
        EXPECT_EQ(printed(e.text), c.printed);
        EXPECT_EQ(section(e.text, "Reading"), "");
    }
}

// A text of any length is quoted whole up to twice the bytes kept, and
// past that by its start and its end with its length, the same whether it
// came in one piece or in many.
TEST(Quoting, TheStartAndTheEndOfALongText) {
    const std::size_t kept = realform::text_sample::quoted_bytes;
    std::string whole(2 * kept, 'a');
    EXPECT_EQ(realform::quoted(whole), "\"" + whole + "\"");
    std::string longer = std::string(kept, 's') + "middle" + std::string(kept, 'e');
    EXPECT_EQ(realform::quoted(longer), "\"" + std::string(kept, 's') + "\"...\"" + std::string(kept, 'e') + "\" (" +
                                            std::to_string(longer.size()) + " bytes)");
    realform::text_sample pieces;
    for (char c : longer) pieces.add(std::string_view(&c, 1));
    EXPECT_EQ(realform::quoted(pieces), realform::quoted(longer));
    EXPECT_EQ(realform::quoted(std::string("\0\x1b[2J\"\\\t\r\n", 10)), "\"\\x00\\x1b[2J\\\"\\\\\\t\\r\\n\"");
}

// Correct rounding, which the plain answer compares the printed digits with.
TEST(ExactDecimal, RoundedToAPlace) {
    const struct {
        const char* digits;
        std::int64_t exponent;
        std::int64_t place;
        const char* rounded;
    } cases[] = {
        {"999999921875", -7, -6, "99999.992188"},  // a tie, to the even digit
        {"999999921865", -7, -6, "99999.992186"},
        {"2175500030517578125", -16, -6, "217.550003"},
        {"125", -3, -2, "0.12"},  // a tie, to the even digit
        {"135", -3, -2, "0.14"},
        {"1351", -4, -2, "0.14"},
        {"9995", -4, -3, "1"},
        {"4", -4, -3, "0"},
        {"5", -5, -3, "0"},
        {"123456792", 0, 2, "123456800"},
        {"12", 0, -3, "12"},
    };
    for (const auto& c : cases) {
        realform::exact_decimal value = realform::decimal_of(c.digits, c.exponent);
        EXPECT_EQ(realform::plain_text(realform::rounded(value, c.place)), c.rounded) << c.digits << " at " << c.place;
    }
}

// Text that no number begins, or that is long or binary: named in quotes
// that stay short, and every line fits.
TEST(ExplainReal, AnyTextKeepsTheShape) {
    const std::string texts[] = {
        std::string(1 << 20, '7'),
        std::string(1 << 20, ' ') + "5",
        "0." + std::string(1 << 20, '0') + "1",
        std::string("\0\x01\xff\"\\\t", 6),
        "1" + std::string(200, '0') + "1e-200",
        "-." + std::string(100, 'e'),
    };
    for (const auto& text : texts) {
        realform::explanation real = realform::explain_real(text);
        realform::explanation integer = realform::explain_integer(text);
        expect_shape(real.text, text.substr(0, 20));
        expect_shape(integer.text, text.substr(0, 20));
        EXPECT_LT(real.text.size(), 4096u) << text.substr(0, 20);
    }
}

// The text without its blanks and line ends: what a width may not change.
std::string without_blanks(const std::string& text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\n') kept += c;
    return kept;
}

// Asked for narrower or wider lines, an explanation says the same, only
// wrapped otherwise; below the narrowest width it takes the narrowest.
TEST(ExplainReal, AnyWidthSaysTheSame) {
    const struct {
        std::string text;
        bool as_integer;
    } cases[] = {
        {"217.55", false},
        {"1e39", false},
        {"0.00001234", false},
        {"1e-45", false},
        {"-3.4028235e38", false},
        {"12abc", false},
        {"12.5e", false},
        {"a text with blanks \"quoted\" in it", false},
        {std::string(1 << 12, '7'), false},
        {"70000", true},
        {"0x1A", true},
    };
    const std::size_t widths[] = {realform::narrowest_line_width, 41, 46, 57, 79, 120, 1000};
    auto explain = [](const auto& c, std::size_t width) {
        return c.as_integer ? realform::explain_integer(c.text, width) : realform::explain_real(c.text, width);
    };
    for (const auto& c : cases) {
        realform::explanation usual = explain(c, realform::line_width);
        for (std::size_t width : widths) {
            realform::explanation e = explain(c, width);
            std::string what = c.text.substr(0, 20) + " at " + std::to_string(width) + " columns";
            expect_shape(e.text, what, width);
            EXPECT_EQ(without_blanks(e.text), without_blanks(usual.text)) << what << "\n" << e.text;
            EXPECT_EQ(e.read, usual.read) << what;
        }
        EXPECT_EQ(explain(c, 0).text, explain(c, realform::narrowest_line_width).text) << c.text.substr(0, 20);
    }
    // Wider lines are fewer: the width is used, not only respected.
    auto line_count = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    EXPECT_LT(line_count(realform::explain_real("217.55", 120).text),
              line_count(realform::explain_real("217.55").text));
    EXPECT_GT(line_count(realform::explain_real("217.55", 40).text), line_count(realform::explain_real("217.55").text));
}

// The printed line is the programs' own real form, for floats across the
// whole range: a stride over every bit pattern, the powers of ten and the
// floats on either side of them, both signs.
TEST(ExplainReal, PrintsWhatTheProgramsPrint) {
    std::vector<float> values;
    for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 262139) {
        float v = console::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (std::isfinite(v)) values.push_back(v);
    }
    for (int n = -45; n <= 38; ++n) {
        char text[16];
        std::snprintf(text, sizeof text, "1e%d", n);
        float p = std::strtof(text, nullptr);
        for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, HUGE_VALF)}) {
            values.push_back(v);
            values.push_back(-v);
        }
    }
    int differences = 0;
    for (float v : values) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
        realform::explanation e = realform::explain_real(text);
        char form[console::number_form_size];
        std::string expected(form, console::format_real(v, form));
        std::snprintf(text, sizeof text, "bits 0x%08x", static_cast<unsigned>(console::bit_cast<std::uint32_t>(v)));
        if (printed(e.text) != expected || e.text.find(text) == std::string::npos) {
            if (++differences <= 5) ADD_FAILURE() << "expected " << expected << " and " << text << ":\n" << e.text;
        }
    }
    EXPECT_EQ(differences, 0) << "of " << values.size() << " floats";
}

}  // namespace
