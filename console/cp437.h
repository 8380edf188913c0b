// SPDX-License-Identifier: MIT
// The upper half of the old code page, for showing its texts on a terminal
// that expects UTF-8.
#pragma once

namespace console {

// The UTF-8 form (two or three bytes, NUL-terminated) of the code-page
// byte 0x80 + i.
extern const char* const cp437_upper_half_utf8[128];

}  // namespace console
