// SPDX-License-Identifier: MIT
// Taking a run of decimal digits from bytes: one at a time, or eight at a
// time in a few word operations.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace console {

// 10^n for the runs of up to eight digits.
constexpr std::array<std::uint32_t, 9> powers_of_ten_32 = {1,      10,      100,      1000,     10000,
                                                            100000, 1000000, 10000000, 100000000};

// The run of decimal digits that comes next in bytes, at most eight, taken
// one byte at a time: how many, their value in *value, and the digits
// themselves (0 to 9, in input order) in digits[0] onward.
template <class Bytes>
int take_digits_one_by_one(Bytes& bytes, std::uint32_t* value, unsigned char* digits) {
    int count = 0;
    std::uint32_t v = 0;
    for (; count < 8; ++count) {
        auto digit = static_cast<unsigned>(bytes.peek() - '0');
        if (digit > 9) break;
        v = v * 10 + digit;
        digits[count] = static_cast<unsigned char>(digit);
        bytes.advance();
    }
    *value = v;
    return count;
}

// Eight bytes as a word whose lowest byte is the first, on any machine.
inline std::uint64_t first_byte_lowest(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::big) {
        word = ((word & 0x00FF00FF00FF00FFu) << 8) | ((word >> 8) & 0x00FF00FF00FF00FFu);
        word = ((word & 0x0000FFFF0000FFFFu) << 16) | ((word >> 16) & 0x0000FFFF0000FFFFu);
        word = (word << 32) | (word >> 32);
    }
    return word;
}

// As take_digits_one_by_one on the eight bytes at p, all of them readable,
// without a branch per byte. A run that is not empty writes all eight bytes
// of digits, zero past the run.
inline int scan_eight_digits(const unsigned char* p, std::uint32_t* value, unsigned char* digits) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, p, 8);
    chunk = first_byte_lowest(chunk);
    std::uint64_t x = chunk ^ 0x3030303030303030u;  // a digit byte becomes 0 to 9
    // A byte is no digit where its value or the value plus 6 reaches 16. A
    // carry out of a byte only comes from a byte that is no digit, and only
    // spoils the bytes after it.
    std::uint64_t other = (x | (x + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
    int count = other == 0 ? 8 : std::countr_zero(other) / 8;
    if (count == 0) {
        *value = 0;
        return 0;
    }
    // The digits moved to the top, with zeros before them, and combined in
    // pairs, fours and eights.
    std::uint64_t v = x << (64 - 8 * count);
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
    v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFu;
    *value = static_cast<std::uint32_t>(v);
    std::uint64_t run = count == 8 ? x : x & ((std::uint64_t{1} << (8 * count)) - 1);
    run = first_byte_lowest(run);  // its own inverse
    std::memcpy(digits, &run, 8);
    return count;
}

}  // namespace console
