// SPDX-License-Identifier: MIT
#include "tools/realform/translation.h"

namespace realform {

// Fills a format in one pass, copying words unscanned, so a "%s" inside a word stays as it is. A
// %s beyond the last word becomes nothing, and surplus words are ignored.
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
