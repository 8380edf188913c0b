// SPDX-License-Identifier: MIT
// The explanation for the web page, which calls it through WebAssembly:
// the same text as the command line shows.
#include <cstddef>
#include <string>

#include "tools/realform/explain.h"

// The explanation of the text as a real, or as an integer when as_integer
// is not 0, in lines of at most `columns` (what the page's panel holds,
// 40 at the least); the text stays valid until the next call.
extern "C" const char* realform_explain(const char* text, int as_integer, int columns) {
    static std::string last;
    std::size_t width = columns > 0 ? static_cast<std::size_t>(columns) : realform::line_width;
    last = as_integer != 0 ? realform::explain_integer(text, width).text : realform::explain_real(text, width).text;
    return last.c_str();
}
