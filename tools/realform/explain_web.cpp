// SPDX-License-Identifier: MIT
// The explanation for the web page, which calls it through WebAssembly:
// the same text as the command line shows.
#include <string>

#include "tools/realform/explain.h"

// The explanation of the text as a real, or as an integer when as_integer
// is not 0; the text stays valid until the next call.
extern "C" const char* realform_explain(const char* text, int as_integer) {
    static std::string last;
    last = as_integer != 0 ? realform::explain_integer(text).text : realform::explain_real(text).text;
    return last.c_str();
}
