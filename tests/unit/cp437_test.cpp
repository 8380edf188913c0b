// SPDX-License-Identifier: MIT
// The code-page table and the UTF-8 form made from it, over every byte and
// every code point of the Basic Multilingual Plane.
#include "console/cp437.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Decodes one UTF-8 form of one to three bytes; 0xFFFFFFFF where it is
// not exactly one well-formed character of that length.
char32_t decode_utf8(const char* form, std::size_t size) {
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(form[i]); };
    auto continuation = [&](std::size_t i) { return (b(i) & 0xC0) == 0x80; };
    if (size == 1 && b(0) < 0x80) return b(0);
    if (size == 2 && (b(0) & 0xE0) == 0xC0 && continuation(1)) {
        char32_t c = ((b(0) & 0x1Fu) << 6) | (b(1) & 0x3Fu);
        return c >= 0x80 ? c : 0xFFFFFFFF;
    }
    if (size == 3 && (b(0) & 0xF0) == 0xE0 && continuation(1) && continuation(2)) {
        char32_t c = ((b(0) & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
        return c >= 0x800 ? c : 0xFFFFFFFF;
    }
    return 0xFFFFFFFF;
}

std::size_t utf8_size_of(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : 3; }

TEST(CodePage, TheLettersOfTheGermanTexts) {
    const struct {
        unsigned char byte;
        char16_t character;
    } letters[] = {
        {0x84, u'\u00E4'}, {0x94, u'\u00F6'}, {0x81, u'\u00FC'}, {0x8E, u'\u00C4'}, {0x99, u'\u00D6'},
        {0x9A, u'\u00DC'}, {0xE1, u'\u00DF'}, {0x80, u'\u00C7'}, {0xC4, u'\u2500'}, {0xE0, u'\u03B1'},
        {0xFA, u'\u00B7'}, {0xF9, u'\u2219'}, {0xFF, u'\u00A0'},
    };
    for (const auto& l : letters) EXPECT_EQ(console::cp437_character(l.byte), l.character) << int{l.byte};
}

// Below 0x80 every byte stands for itself; above, for a character of its
// own that is neither a control nor plain ASCII.
TEST(CodePage, EveryByte) {
    std::set<char16_t> upper;
    for (int byte = 0; byte < 256; ++byte) {
        char16_t c = console::cp437_character(static_cast<unsigned char>(byte));
        if (byte < 0x80) {
            EXPECT_EQ(c, byte);
        } else {
            EXPECT_GE(c, 0xA0) << byte;
            EXPECT_TRUE(c < 0xD800 || c > 0xDFFF) << byte;
            upper.insert(c);
        }
    }
    EXPECT_EQ(upper.size(), 128u);
}

// The UTF-8 form of every code point outside the surrogates decodes back
// to it, in the fewest bytes.
TEST(CodePage, Utf8FormOfEveryCodePoint) {
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        char form[console::utf8_max_size];
        std::size_t size = console::to_utf8(static_cast<char16_t>(c), form);
        ASSERT_EQ(size, utf8_size_of(c)) << std::hex << static_cast<unsigned long>(c);
        ASSERT_EQ(decode_utf8(form, size), c) << std::hex << static_cast<unsigned long>(c);
    }
}

}  // namespace
