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
#include "console/decimal_to_single.h"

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

// The integer and the real reading rules up to the number they find, as
// read_integer and read_real take it; the real is then converted by
// to_single (decimal_to_single.h).
bool read_integer_number(byte_source& in, integer_number& number);
bool read_decimal_number(byte_source& in, decimal_number& number);

}  // namespace console
