// SPDX-License-Identifier: MIT
// What the system side of Linux and of the web page do alike: a terminal
// that takes UTF-8, and the C library's error texts.
// Windows has its own of both (platform_windows.cpp).
#include <cstring>

#include "console/cp437.h"
#include "console/platform.h"

namespace console::platform {

// A terminal today expects UTF-8; each piece goes out as one write, so a
// letter is never split between two.
int write_to_terminal(int fd, const char* data, std::size_t size) {
    char converted[utf8_max_size * 64];
    while (size > 0) {
        std::size_t used = cp437_to_utf8(&data, &size, converted, sizeof converted);
        if (int error = write_text(fd, converted, used); error != 0) return error;
    }
    return 0;
}

const char* error_text(int error) { return std::strerror(error); }

}  // namespace console::platform
