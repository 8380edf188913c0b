// SPDX-License-Identifier: MIT
// The upper half of the old code page as the characters it stands for, for
// showing its texts where UTF-8 (a terminal on Linux or in the web page) or
// UTF-16 (the Windows console) is expected. One table serves both.
#pragma once

#include <cstddef>

namespace console {

// The code point of the code-page byte 0x80 + i. All lie in the Basic
// Multilingual Plane: each is one UTF-16 unit and two or three UTF-8 bytes.
extern const char16_t cp437_upper_half[128];

// The character a code-page byte stands for; below 0x80 the byte itself.
inline char16_t cp437_character(unsigned char byte) {
    return byte < 0x80 ? char16_t{byte} : cp437_upper_half[byte - 0x80];
}

// The longest UTF-8 form of a code point of the table.
constexpr std::size_t utf8_max_size = 3;

// Writes the UTF-8 form of a code point of the Basic Multilingual Plane
// (one to three bytes) and returns how many it wrote.
inline std::size_t to_utf8(char16_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
}

// Converts code-page bytes from *data on into UTF-8 in out, as many as fit
// in out_size bytes (at least 3), never splitting a letter; *data and *size
// are moved past the bytes converted. Returns the UTF-8 byte count.
std::size_t cp437_to_utf8(const char** data, std::size_t* size, char* out, std::size_t out_size);

// Code-page bytes written to fd as UTF-8 (a terminal today expects it), a
// piece at a time by write(fd, piece, piece_size), which returns 0 or an
// error number, so that a letter is never split between two writes.
// Returns 0, or the error number of the first write that failed.
template <class Write>
int write_as_utf8(int fd, const char* data, std::size_t size, Write write) {
    char converted[utf8_max_size * 64];
    while (size > 0) {
        std::size_t used = cp437_to_utf8(&data, &size, converted, sizeof converted);
        if (int error = write(fd, converted, used); error != 0) return error;
    }
    return 0;
}

}  // namespace console
