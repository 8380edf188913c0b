// SPDX-License-Identifier: MIT
// The reading rules, a byte at a time.
//
// An integer: white space skipped, an optional sign; a 0 followed by an
// octal digit starts an octal number, by x or X a hexadecimal one, by
// anything else it is the number 0; 1 to 9 start a decimal number; any
// other byte fails the read. The digits wrap in 32 bits, a "-" negates
// them, and the low 16 bits are stored.
//
// A real: white space skipped, an optional sign, digits, optionally a
// point and more digits, at least one digit in all; then, only after a
// digit, an optional exponent: "e" or "E", an optional sign and digits,
// without which the read fails. The value is the float nearest to the
// number (decimal_to_single.cpp).
//
// Either way the byte that ends the number stays for the next read.
#include "console/reading.h"

#include <algorithm>

#include "console/decimal_to_single.h"

namespace console {
namespace {

// Blank, tab, line feed, vertical tab, form feed and carriage return.
bool is_white_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool is_decimal_digit(int c) { return c >= '0' && c <= '9'; }
bool is_octal_digit(int c) { return c >= '0' && c <= '7'; }

// The value of a hexadecimal digit, or -1 for any other byte.
int hexadecimal_digit(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the byte that peek showed and shows the one after it.
int take_and_peek(byte_source& in) {
    in.advance();
    return in.peek();
}

// Skips white space and takes an optional "+" or "-"; returns the byte
// after them.
int skip_white_space_and_sign(byte_source& in, bool* negative) {
    int c = in.peek();
    while (is_white_space(c)) c = take_and_peek(in);
    if (c == '+' || c == '-') {
        *negative = c == '-';
        c = take_and_peek(in);
    }
    return c;
}

// The exponent digits typed are held at this limit: no value needs more,
// and the digits before and after the point, each of which moves the
// exponent by one, could not add up to that much in any input that can be
// typed or stored. So the exponent's sum never leaves 64 bits.
constexpr std::int64_t exponent_limit = 100'000'000'000'000'000;

// One digit of a real's significand: leading zeros only move the point;
// the first max_digits significant digits are kept; past them a digit only
// moves the point or tells that something other than 0 was dropped.
void gather_digit(decimal_number& number, int digit, bool after_point) {
    if (number.count == 0 && digit == 0) {
        if (after_point) --number.exponent;
    } else if (number.count < decimal_number::max_digits) {
        number.digits[number.count++] = static_cast<unsigned char>(digit);
        if (after_point) --number.exponent;
    } else {
        number.sticky = number.sticky || digit != 0;
        if (!after_point) ++number.exponent;
    }
}

}  // namespace

bool read_integer_number(byte_source& in, integer_number& number) {
    number = integer_number{};
    int c = skip_white_space_and_sign(in, &number.negative);
    std::uint32_t& value = number.digits_value;
    if (c == '0') {
        c = take_and_peek(in);
        if (is_octal_digit(c)) {
            number.base = integer_number::kind::octal;
            for (; is_octal_digit(c); c = take_and_peek(in)) value = value * 8 + static_cast<std::uint32_t>(c - '0');
        } else if (c == 'x' || c == 'X') {
            number.base = integer_number::kind::hexadecimal;
            for (c = take_and_peek(in); hexadecimal_digit(c) >= 0; c = take_and_peek(in))
                value = value * 16 + static_cast<std::uint32_t>(hexadecimal_digit(c));
        }
        return true;
    }
    if (c >= '1' && c <= '9') {
        number.base = integer_number::kind::decimal;
        for (; is_decimal_digit(c); c = take_and_peek(in)) value = value * 10 + static_cast<std::uint32_t>(c - '0');
        return true;
    }
    return false;
}

bool read_decimal_number(byte_source& in, decimal_number& number) {
    // The digits beyond the count are never looked at.
    number.negative = false;
    number.any_digit = false;
    number.count = 0;
    number.sticky = false;
    number.exponent = 0;
    int c = skip_white_space_and_sign(in, &number.negative);
    for (; is_decimal_digit(c); c = take_and_peek(in)) {
        number.any_digit = true;
        gather_digit(number, c - '0', false);
    }
    if (c == '.') {
        for (c = take_and_peek(in); is_decimal_digit(c); c = take_and_peek(in)) {
            number.any_digit = true;
            gather_digit(number, c - '0', true);
        }
    }
    if (!number.any_digit) return false;
    if (c == 'e' || c == 'E') {
        c = take_and_peek(in);
        bool exponent_negative = false;
        if (c == '+' || c == '-') {
            exponent_negative = c == '-';
            c = take_and_peek(in);
        }
        if (!is_decimal_digit(c)) return false;
        std::int64_t written = 0;
        for (; is_decimal_digit(c); c = take_and_peek(in)) written = std::min(written * 10 + (c - '0'), exponent_limit);
        number.exponent += exponent_negative ? -written : written;
    }
    return true;
}

bool read_integer(byte_source& in, std::int16_t& target) {
    integer_number number;
    if (!read_integer_number(in, number)) return false;
    target = number.value();
    return true;
}

bool read_real(byte_source& in, float& target) {
    decimal_number number;
    if (!read_decimal_number(in, number)) return false;
    target = to_single(number).value;
    return true;
}

}  // namespace console
