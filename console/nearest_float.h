// SPDX-License-Identifier: MIT
// The one decision of the real reading that a library makes: the float
// nearest to a decimal text. Each library has its own source
// (nearest_float_strtof.cpp, nearest_float_from_chars.cpp); CMake picks one
// per build (NEAREST_FLOAT), by default the one each system needs.
#pragma once

namespace console {

// The float nearest to a decimal text of digits, "e" and an exponent, NUL
// after it, by a correctly rounded conversion. Beyond the range, above or
// below, it may give an infinity, which the caller tells apart by the
// number's magnitude. It may raise floating-point flags and set errno; the
// caller keeps them from the program.
float nearest_float(const char* text);

}  // namespace console
