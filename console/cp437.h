// SPDX-License-Identifier: MIT
// The upper half of the old code page, for showing its texts on a terminal
// that expects UTF-8.
#pragma once

#include <cstddef>

namespace console {

// The UTF-8 form (two or three bytes, NUL-terminated) of the code-page
// byte 0x80 + i.
extern const char* const cp437_upper_half_utf8[128];

// Converts code-page bytes from *data on into UTF-8 in out, as many as fit
// in out_size bytes (at least 3), never splitting a letter; *data and *size
// are moved past the bytes converted. Returns the UTF-8 byte count.
std::size_t cp437_to_utf8(const char** data, std::size_t* size, char* out, std::size_t out_size);

}  // namespace console
