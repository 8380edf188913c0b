// SPDX-License-Identifier: MIT
// The line routine of the character-line programs.
#pragma once

#include "console/console.h"

// Writes ch n times, one character at a time, then ends the line; for n of
// 0 or less only the line break.
inline void repchar(char ch, std::int16_t n) {
    for (std::int16_t j = 0; j < n; j++) console::cout << ch;
    console::cout << console::endl;
}
