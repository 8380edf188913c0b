// SPDX-License-Identifier: MIT
// Every text that realform writes for a person (labels, sentences, the
// usage, errors) passes through translated, so that the texts to translate
// can be gathered from the sources by that one name and each shown in the
// reader's language. Until a language is added, each is shown as written;
// on the web page, in the page's language, whose texts the page hands over
// (translate_as) before it asks for an explanation.
//
// A text with blanks to fill holds %s for each, filled in order by said, so
// that a translation can move the words around them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace realform {

const char* translated(const char* text);

#ifdef __EMSCRIPTEN__
// From now on the text is shown as the translation.
void translate_as(const char* text, const char* translation);
#endif

// The format with each %s replaced by the next of the words, in order;
// "%%" is a percent sign.
std::string said(const char* format, std::initializer_list<std::string_view> words);

}  // namespace realform
