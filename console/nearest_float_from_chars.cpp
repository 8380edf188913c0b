// SPDX-License-Identifier: MIT
// The nearest float by libstdc++'s from_chars, on Windows. A native Linux
// build can take it too (NEAREST_FLOAT=from_chars), so that the conversion
// the Windows programs use is checked over every float at native speed.
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "console/nearest_float.h"

namespace console {

// mingw-w64's strtof rounds some points halfway between two denormals
// wrongly (the exhaustive reading check finds them); libstdc++'s
// from_chars, linked statically into every program there anyway, is
// correctly rounded.
float nearest_float(const char* text) {
    float value = 0;
    auto result = std::from_chars(text, text + std::strlen(text), value);
    // Out of range, above or below, from_chars leaves the value as it was.
    if (result.ec == std::errc::result_out_of_range) return HUGE_VALF;
    return value;
}

}  // namespace console
