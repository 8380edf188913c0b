// SPDX-License-Identifier: MIT
// Every text that realform writes for a person (labels, sentences, the
// usage, errors) passes through translated, so that the texts to translate
// can be gathered from the sources by that one name and each shown in the
// reader's language. Until a language is added, each is shown as written.
//
// A text with blanks to fill holds %s for each, filled in order by said, so
// that a translation can move the words around them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace realform {

inline const char* translated(const char* text) { return text; }

// The format with each %s replaced by the next of the words, in order;
// "%%" is a percent sign.
std::string said(const char* format, std::initializer_list<std::string_view> words);

}  // namespace realform
