// SPDX-License-Identifier: MIT
// The reading rules: how an integer and a real are taken from the input.
//
// Each reader takes the bytes of one number and leaves the byte that ends
// it for the next read. It returns true when it found a number; false
// leaves the variable as it was, and the caller's stream is failed from
// then on.
#pragma once

#include <cstdint>

#include "console/byte_source.h"

namespace console {

bool read_integer(byte_source& in, std::int16_t& target);
bool read_real(byte_source& in, float& target);

// What the integer reading rule found, before it is stored.
struct integer_number {
    // How the digits were read: a 0 followed by an octal digit starts an
    // octal number, 0x or 0X a hexadecimal one, 1 to 9 a decimal one; a 0
    // followed by anything else is the number 0.
    enum class kind { lone_zero, octal, hexadecimal, decimal };

    bool negative = false;
    kind base = kind::lone_zero;
    // The digits accumulated in a 32-bit value that wraps around.
    std::uint32_t digits_value = 0;

    // Negated after a "-", and cut to its low 16 bits: what is stored.
    std::int16_t value() const {
        std::uint32_t v = negative ? 0u - digits_value : digits_value;
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    }
};

// What the real reading rule found, before it is converted and stored: the
// number's sign, its significant digits in input order (the first one not
// 0, since leading zeros are not significant and are not kept), at most
// max_digits of them, whether a digit other than 0 came after those, and
// the power of ten of the last digit kept. With no digit kept the number
// is zero.
struct decimal_number {
    // The exact decimal expansion of a point halfway between two floats,
    // where the rounding changes, has at most 113 significant digits: the
    // longest is (2^25 - 1) * 2^-150, halfway between the largest float
    // below 2^-125 and 2^-125. So where a number's first 113 digits are
    // kept, no such point lies strictly between the number and what was
    // kept; the dropped digits only tell whether it lies above what was
    // kept, and a 1 one place below the kept ones tells the same.
    static constexpr int max_digits = 113;

    bool negative = false;
    // A digit came before or after the point. A read without one finds no
    // number; a read with one fails only at an exponent mark that no digit
    // follows.
    bool any_digit = false;
    int count = 0;        // 0 to max_digits
    bool sticky = false;  // a digit other than 0 came after the digits kept
    std::int64_t exponent = 0;
    unsigned char digits[max_digits];  // 0 to 9 each; only the first count of them hold digits
};

// The integer and the real reading rules up to the number they find, as
// read_integer and read_real take it; the real is then converted by
// to_single (decimal_to_single.h).
bool read_integer_number(byte_source& in, integer_number& number);
bool read_decimal_number(byte_source& in, decimal_number& number);

}  // namespace console
