// SPDX-License-Identifier: MIT
// The nearest float by the C library's strtof, on Linux and in the web page.
#include <cstdlib>

#include "console/nearest_float.h"

namespace console {

// glibc's strtof and musl's are correctly rounded. The C++ library's
// from_chars is too, but it would tie every program to the C++ library: a
// program linked dynamically then loads and initialises it on every run,
// some 1.7 million instructions, and the web's C++ library has none for
// floats. The text has no decimal point, so the locale cannot change it.
float nearest_float(const char* text) { return std::strtof(text, nullptr); }

}  // namespace console
