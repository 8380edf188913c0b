// SPDX-License-Identifier: MIT
#include "console/reading.h"

#include <algorithm>
#include <optional>

#include "console/decimal_to_single.h"

namespace console {

namespace {

// Blank, tab, line feed, vertical tab, form feed, carriage return; most
// bytes are above the blank and leave after one comparison.
bool is_white_space(int c) {
    constexpr std::uint64_t white = (std::uint64_t{1} << ' ') | (std::uint64_t{1} << '\t') | (std::uint64_t{1} << '\n') |
                                    (std::uint64_t{1} << '\v') | (std::uint64_t{1} << '\f') | (std::uint64_t{1} << '\r');
    return static_cast<unsigned>(c) <= ' ' && ((white >> c) & 1) != 0;
}
bool is_decimal_digit(int c) { return c >= '0' && c <= '9'; }

int hex_digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

template <class Bytes>
int skip_white_space(Bytes& in) {
    return in.take_while([](int c) { return is_white_space(c); });
}

// Takes an optional "+" or "-" where c, the next byte, is one; returns
// the byte after it.
template <class Bytes>
int take_sign(Bytes& in, int c, bool* negative) {
    if (c != '+' && c != '-') return c;
    *negative = c == '-';
    in.advance();
    return in.peek();
}

// A little more than any decimal exponent that can matter, so that the
// exponent arithmetic never leaves 64 bits however long the input.
constexpr std::int64_t exponent_limit = 1'000'000'000'000'000;

// The reading rules themselves, on the buffered bytes or on the source
// (byte_source::read_token), so each may run twice and sets only what it
// gives back: the integer reader nothing for a failed read, the real reader
// false.
template <class Bytes>
std::optional<std::int16_t> parse_integer(Bytes& in) {
    bool negative = false;
    int c = take_sign(in, skip_white_space(in), &negative);
    // The digits wrap in a 32-bit accumulator; only its low 16 bits are kept.
    std::uint32_t value = 0;
    if (c == '0') {
        in.advance();
        c = in.peek();
        if (c >= '0' && c <= '7') {
            in.take_while([&value](int d) {
                if (d < '0' || d > '7') return false;
                value = value * 8 + static_cast<std::uint32_t>(d - '0');
                return true;
            });
        } else if (c == 'x' || c == 'X') {
            in.advance();
            in.take_while([&value](int d) {
                int digit = hex_digit_value(d);
                if (digit < 0) return false;
                value = value * 16 + static_cast<std::uint32_t>(digit);
                return true;
            });
        }
    } else if (c >= '1' && c <= '9') {
        for (;;) {
            std::uint32_t run = 0;
            unsigned char ignored[8];
            int taken = in.take_digits(&run, ignored);
            value = value * powers_of_ten_32[taken] + run;
            if (taken < 8) break;
        }
    } else {
        return std::nullopt;
    }
    if (negative) value = 0u - value;
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

// The digits of a real as they are gathered: the first max_digits
// significant ones kept, the first leading_count of them also as an integer.
struct gathered_digits {
    unsigned char* digits;
    int count = 0;
    std::uint64_t leading = 0;
    bool sticky = false;
    std::int64_t exponent = 0;
    bool any_digit = false;

    // Takes the significant digits that come next, in runs of up to eight
    // while a whole run has room; after the point each lowers the exponent.
    template <class Bytes>
    int take(Bytes& in, bool after_point) {
        while (count + 8 <= decimal_number::max_digits) {
            std::uint32_t run = 0;
            int taken = in.take_digits(&run, digits + count);
            if (taken == 0) return in.peek();
            any_digit = true;
            constexpr int leading_count = decimal_number::leading_count;
            if (count + taken <= leading_count) {
                leading = leading * powers_of_ten_32[taken] + run;
            } else if (count < leading_count) {
                // The run reaches past the leading digits: only its first ones count.
                int wanted = leading_count - count;
                leading = leading * powers_of_ten_32[wanted] + run / powers_of_ten_32[taken - wanted];
            }
            count += taken;
            if (after_point) exponent = std::max(exponent - taken, -exponent_limit);
            if (taken < 8) return in.peek();
        }
        // The last few kept one by one; digits past them only move the
        // exponent or mark that something non-zero was dropped.
        return in.take_while([&](int d) {
            if (!is_decimal_digit(d)) return false;
            if (count < decimal_number::max_digits) {
                digits[count++] = static_cast<unsigned char>(d - '0');
                if (after_point && exponent > -exponent_limit) --exponent;
            } else {
                sticky |= d != '0';
                if (!after_point && exponent < exponent_limit) ++exponent;
            }
            return true;
        });
    }
};

template <class Bytes>
bool parse_real(Bytes& in, decimal_number& number) {
    bool negative = false;
    int c = take_sign(in, skip_white_space(in), &negative);
    // Gathered in locals and stored at the end: the digit bytes written on
    // the way could otherwise alias every other field.
    gathered_digits gathered{number.digits};
    // Leading zeros are not significant; after the point they lower the
    // exponent.
    auto leading_zero = [&gathered](int d) {
        if (d != '0') return false;
        gathered.any_digit = true;
        return true;
    };
    c = in.take_while(leading_zero);
    c = gathered.take(in, false);
    if (c == '.') {
        in.advance();
        if (gathered.count == 0) {
            c = in.take_while([&gathered](int d) {
                if (d != '0') return false;
                gathered.any_digit = true;
                if (gathered.exponent > -exponent_limit) --gathered.exponent;
                return true;
            });
        }
        c = gathered.take(in, true);
    }
    if (!gathered.any_digit) return false;
    if (c == 'e' || c == 'E') {
        in.advance();
        bool exponent_negative = false;
        c = take_sign(in, in.peek(), &exponent_negative);
        if (!is_decimal_digit(c)) return false;
        std::int64_t written = 0;
        in.take_while([&written](int d) {
            if (!is_decimal_digit(d)) return false;
            if (written < exponent_limit) written = written * 10 + (d - '0');
            return true;
        });
        gathered.exponent += exponent_negative ? -written : written;
    }
    number.negative = negative;
    number.count = gathered.count;
    number.sticky = gathered.sticky;
    number.exponent = gathered.exponent;
    number.leading = gathered.leading;
    return true;
}

}  // namespace

bool read_integer(byte_source& in, std::int16_t& target) {
    std::optional<std::int16_t> value = in.read_token([](auto& bytes) { return parse_integer(bytes); });
    if (!value) return false;
    target = *value;
    return true;
}

bool read_real(byte_source& in, float& target) {
    decimal_number number;
    if (!in.read_token([&](auto& bytes) { return parse_real(bytes, number); })) return false;
    target = to_single(number);
    return true;
}

}  // namespace console
