// SPDX-License-Identifier: MIT
// Every text that realform writes for a person (labels, sentences, the
// usage, errors) passes through translated, so that the texts to translate
// can be gathered from the sources by that one name (xgettext, into
// po/realform.pot) and each shown in the reader's language from its
// catalogue (po/LANGUAGE.po), by GNU gettext. On the web page, in the
// page's language, whose texts the page hands over (translate_as, from the
// same catalogue) before it asks for an explanation. On Windows, from the
// catalogues carried in the program (carried_catalogue.h). A text that
// nothing translates is shown as written.
//
// A text with blanks to fill holds %s for each, filled in order by said, so
// that a translation can move the words around them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace realform {

// The text in the reader's language, once use_readers_language has been
// called; the text itself before, and without a translation.
const char* translated(const char* text);

#ifdef __EMSCRIPTEN__
// From now on the text is shown as the translation.
void translate_as(const char* text, const char* translation);
#endif

// Takes the reader's language from the environment as every translated
// command does (LANGUAGE, LC_ALL, LC_MESSAGES, LANG; on Windows, where
// none is set, the display language), for the messages and
// their characters alone: the numbers are still read and written with a
// decimal point, whatever the locale's is. The catalogues are looked for
// beside the executable's folder, as they are installed and built.
void use_readers_language();

// A byte that continues a character of UTF-8, 10xxxxxx.
inline bool continues_a_character(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

// The columns a text takes on a terminal: its characters, where a
// translation's letters (ä, ß) take more than one byte of UTF-8 each.
std::size_t columns_of(std::string_view text);

// The bytes of the first `columns` characters of a text (all of it when
// it is shorter).
std::size_t bytes_of_columns(std::string_view text, std::size_t columns);

// The format with each %s replaced by the next of the words, in order;
// "%%" is a percent sign.
std::string said(const char* format, std::initializer_list<std::string_view> words);

// The same text as said makes, handed to `take` a piece at a time, for a
// text that must be written without taking memory.
template <typename Take>
void fill_in(const char* format, std::initializer_list<std::string_view> words, Take take) {
    const std::string_view* next = words.begin();
    const char* piece = format;
    const char* p = format;
    for (; *p != '\0'; ++p) {
        if (p[0] != '%' || (p[1] != 's' && p[1] != '%')) continue;
        take(std::string_view(piece, static_cast<std::size_t>(p - piece)));
        if (p[1] == '%') {
            take("%");
        } else if (next != words.end()) {
            take(*next++);
        }
        piece = ++p + 1;
    }
    take(std::string_view(piece, static_cast<std::size_t>(p - piece)));
}

}  // namespace realform
