// SPDX-License-Identifier: MIT
// The columns of a translated text: a German letter is one column though
// it takes two bytes of UTF-8, in the counts and in the lines of an
// explanation.
#include "tools/realform/translation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tools/realform/lines.h"

namespace {

struct column_case {
    std::string_view text;
    std::size_t columns;
};

TEST(Translation, ColumnsOfATextCountItsCharacters) {
    const column_case cases[] = {
        {"", 0}, {"Wert", 4}, {"darüber", 7}, {"Größe", 5}, {"ßüäöÄÖÜ", 7}, {"€", 1}, {"a€b", 3},
    };
    for (const column_case& c : cases) EXPECT_EQ(realform::columns_of(c.text), c.columns) << c.text;
}

struct bytes_case {
    std::string_view text;
    std::size_t columns;
    std::size_t bytes;
};

TEST(Translation, TheBytesOfTheFirstColumnsEndBetweenCharacters) {
    const bytes_case cases[] = {
        {"darüber", 0, 0},  {"darüber", 3, 3}, {"darüber", 4, 5}, {"darüber", 7, 8},
        {"darüber", 20, 8}, {"ää", 1, 2},      {"a€b", 2, 4},     {"", 3, 0},
    };
    for (const bytes_case& c : cases)
        EXPECT_EQ(realform::bytes_of_columns(c.text, c.columns), c.bytes) << c.text << " " << c.columns;
}

// Each line of a text: at most `width` columns, and whole characters only.
void expect_lines_within(const std::string& text, std::size_t width) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "a line without its end";
        std::string_view line(text.data() + start, end - start);
        EXPECT_LE(realform::columns_of(line), width) << line;
        if (!line.empty()) {
            EXPECT_NE(static_cast<unsigned char>(line.front()) & 0xc0, 0x80) << "begins inside a letter: " << line;
            EXPECT_LT(static_cast<unsigned char>(line.back()), 0xc0) << "ends inside a letter: " << line;
        }
        start = end + 1;
    }
}

TEST(Translation, LinesOfGermanTextAreMeasuredInColumns) {
    realform::lines out(40, 13);
    // 40 columns hold this line whole, though it takes 42 bytes.
    const std::string whole = "über größere Maße, schön";
    out.add("Gespeichert", whole);
    // A word longer than a line is broken between its letters.
    out.add("Überlänge" + std::string(30, 'x') + "äöüäöüäöü");
    std::string text = out.take();
    expect_lines_within(text, 40);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Gespeichert  " + whole);
}

}  // namespace
