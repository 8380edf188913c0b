// SPDX-License-Identifier: MIT
#include "tools/realform/translation.h"

#ifdef __EMSCRIPTEN__
#include <functional>
#include <map>
#endif

namespace realform {

#ifdef __EMSCRIPTEN__

namespace {

// The texts that the page has handed over, by the text as written.
std::map<std::string, std::string, std::less<>>& page_texts() {
    static std::map<std::string, std::string, std::less<>> texts;
    return texts;
}

}  // namespace

const char* translated(const char* text) {
    auto found = page_texts().find(std::string_view(text));
    return found != page_texts().end() ? found->second.c_str() : text;
}

void translate_as(const char* text, const char* translation) { page_texts()[text] = translation; }

#else

const char* translated(const char* text) { return text; }

#endif

std::string said(const char* format, std::initializer_list<std::string_view> words) {
    std::string text;
    const std::string_view* next = words.begin();
    for (const char* p = format; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (next != words.end()) text += *next++;
            ++p;
        } else if (p[0] == '%' && p[1] == '%') {
            text += '%';
            ++p;
        } else {
            text += *p;
        }
    }
    return text;
}

}  // namespace realform
