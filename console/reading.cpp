// SPDX-License-Identifier: MIT
#include "console/reading.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <cstring>
#include <optional>

#include "console/extended.h"
#include "console/platform.h"
#include "console/single.h"

namespace console {

bool byte_source::refill() {
    if (fd_ < 0 || ended_) {
        ended_ = true;
        return false;
    }
    long n = platform::read_some(fd_, buffer_, sizeof buffer_, &read_error_);
    if (n > 0) {
        next_ = buffer_;
        end_ = buffer_ + n;
        return true;
    }
    // The end, or input that cannot be read (a closed descriptor, a
    // directory): either way no more comes, and read_error_ tells which.
    ended_ = true;
    return false;
}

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

constexpr std::uint64_t powers_of_ten_64[20] = {
    1ull,
    10ull,
    100ull,
    1000ull,
    10000ull,
    100000ull,
    1000000ull,
    10000000ull,
    100000000ull,
    1000000000ull,
    10000000000ull,
    100000000000ull,
    1000000000000ull,
    10000000000000ull,
    100000000000000ull,
    1000000000000000ull,
    10000000000000000ull,
    100000000000000000ull,
    1000000000000000000ull,
    10000000000000000000ull,
};

// 5^n below 2^64.
constexpr std::array<std::uint64_t, 28> powers_of_five_64 = [] {
    std::array<std::uint64_t, 28> table{};
    table[0] = 1;
    for (std::size_t n = 1; n < table.size(); ++n) table[n] = table[n - 1] * 5;
    return table;
}();

// 10^n for the runs of up to eight digits, and below 2^64.
constexpr std::array<std::uint32_t, 9> powers_of_ten_32 = {1,      10,      100,      1000,     10000,
                                                            100000, 1000000, 10000000, 100000000};

// Exact in single precision: 5^10 < 2^24.
constexpr float powers_of_ten_float[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

float largest(bool negative) { return negative ? -FLT_MAX : FLT_MAX; }

float rounded(bool negative, std::uint64_t significand, std::int32_t exp2, bool below_is_zero) {
    bool overflow = false;
    float r = round_to_single(negative, significand, exp2, below_is_zero, &overflow);
    return overflow ? largest(negative) : r;
}

// The nearest single-precision value to significand * 2^exp2, the
// significand's top bit set, plus something less than its last unit unless
// below_is_zero. A normal result is put together directly, without a branch
// on the rounding; anything else goes the general way.
float rounded_top_64(bool negative, std::uint64_t significand, std::int32_t exp2, bool below_is_zero) {
    std::int32_t biased = exp2 + 63 + 127;  // the leading bit's exponent field
    if (biased < 1 || biased > 254) return rounded(negative, significand, exp2, below_is_zero);
    std::uint64_t kept = significand >> 40;
    std::uint64_t dropped = significand & ((std::uint64_t{1} << 40) - 1);
    constexpr std::uint64_t half = std::uint64_t{1} << 39;
    std::uint64_t odd_or_more = (below_is_zero ? 0 : 1) | (kept & 1);
    std::uint64_t up = static_cast<std::uint64_t>(dropped > half) |
                       (static_cast<std::uint64_t>(dropped == half) & odd_or_more);
    // kept carries its leading bit into the exponent field, so a carry out
    // of the 24 bits moves to the next binade by itself.
    std::uint32_t bits = (static_cast<std::uint32_t>(biased - 1) << 23) + static_cast<std::uint32_t>(kept + up);
    if (bits >= 0x7f800000u) return largest(negative);
    if (negative) bits |= 0x80000000u;
    return std::bit_cast<float>(bits);
}

// A non-negative integer of up to 1024 bits, as much as the slow path needs:
// 128 digits scaled by at most 10^173, and 64 bits more for the quotient.
class big_integer {
public:
    static constexpr int limb_count = 32;

    void multiply_add(std::uint32_t factor, std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (int i = 0; i < used_; ++i) {
            std::uint64_t t = static_cast<std::uint64_t>(limbs_[i]) * factor + carry;
            limbs_[i] = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs_[used_++] = static_cast<std::uint32_t>(carry);
    }

    void multiply_by_power_of_ten(std::int64_t n) {
        for (; n >= 9; n -= 9) multiply_add(1000000000u, 0);
        if (n > 0) multiply_add(static_cast<std::uint32_t>(powers_of_ten_64[n]), 0);
    }

    int bit_length() const {
        if (used_ == 0) return 0;
        return 32 * (used_ - 1) + 32 - std::countl_zero(limbs_[used_ - 1]);
    }

    void shift_left(int bits) {
        if (used_ == 0 || bits == 0) return;
        int words = bits / 32, rest = bits % 32;
        int new_used = used_ + words + 1;
        for (int i = new_used - 1; i >= 0; --i) {
            std::uint64_t high = i - words < used_ && i - words >= 0 ? limbs_[i - words] : 0;
            std::uint64_t low = i - words - 1 >= 0 && i - words - 1 < used_ ? limbs_[i - words - 1] : 0;
            limbs_[i] = static_cast<std::uint32_t>(((high << 32 | low) << rest) >> 32);
        }
        used_ = new_used;
        trim();
    }

    void shift_right_one() {
        for (int i = 0; i < used_; ++i) {
            std::uint32_t next = i + 1 < used_ ? limbs_[i + 1] : 0;
            limbs_[i] = (limbs_[i] >> 1) | (next << 31);
        }
        trim();
    }

    friend bool operator>=(const big_integer& a, const big_integer& b) {
        if (a.used_ != b.used_) return a.used_ > b.used_;
        for (int i = a.used_ - 1; i >= 0; --i)
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
        return true;
    }

    // Requires *this >= b.
    void subtract(const big_integer& b) {
        std::int64_t borrow = 0;
        for (int i = 0; i < used_; ++i) {
            std::int64_t t = static_cast<std::int64_t>(limbs_[i]) - (i < b.used_ ? b.limbs_[i] : 0) - borrow;
            borrow = t < 0 ? 1 : 0;
            limbs_[i] = static_cast<std::uint32_t>(t + (borrow << 32));
        }
        trim();
    }

    bool is_zero() const { return used_ == 0; }

    // The bits from bit_length() - 64 upward, and whether any below them is set.
    std::uint64_t top_64(bool* below_is_zero) const {
        int length = bit_length();
        std::uint64_t top = 0;
        bool zero_below = true;
        for (int bit = length - 1; bit >= 0; --bit) {
            bool set = ((limbs_[bit / 32] >> (bit % 32)) & 1) != 0;
            if (bit >= length - 64) {
                top = (top << 1) | (set ? 1 : 0);
            } else if (set) {
                zero_below = false;
                break;
            }
        }
        *below_is_zero = zero_below;
        return top;
    }

private:
    void trim() {
        while (used_ > 0 && limbs_[used_ - 1] == 0) --used_;
    }

    std::uint32_t limbs_[limb_count] = {};
    int used_ = 0;
};

// Exact, for any number whose value lies within a few powers of ten of the
// single-precision range.
float to_single_exactly(const decimal_number& number) {
    big_integer digits;
    for (int i = 0; i < number.count; ++i) digits.multiply_add(10, number.digits[i]);
    if (number.exponent >= 0) {
        digits.multiply_by_power_of_ten(number.exponent);
        bool below_is_zero = true;
        std::uint64_t top = digits.top_64(&below_is_zero);
        int length = digits.bit_length();
        return rounded(number.negative, top, length > 64 ? length - 64 : 0, below_is_zero && !number.dropped_nonzero);
    }
    big_integer divisor;
    divisor.multiply_add(1, 1);
    divisor.multiply_by_power_of_ten(-number.exponent);
    // Scale so that the quotient has 63 or 64 bits: value = quotient * 2^-shift.
    int shift = divisor.bit_length() + 63 - digits.bit_length();
    if (shift >= 0) {
        digits.shift_left(shift);
    } else {
        divisor.shift_left(-shift);
    }
    divisor.shift_left(63);
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        if (digits >= divisor) {
            digits.subtract(divisor);
            quotient |= std::uint64_t{1} << bit;
        }
        divisor.shift_right_one();
    }
    return rounded(number.negative, quotient, -shift, digits.is_zero() && !number.dropped_nonzero);
}

// 5^q for the decimal exponents q that a number of up to 19 digits within
// the range can have, as c * 2^t with c a 128-bit value whose top bit is
// set: exact for q >= 0 (5^39 has 91 bits), rounded down for q < 0.
struct power_of_five {
    std::uint64_t hi = 0, lo = 0;
    std::int32_t binary_exponent = 0;
};
constexpr int smallest_power_of_five = -64, largest_power_of_five = 39;

// Just wide enough to work the table out at compile time: 5^64 has 149 bits.
struct u192 {
    std::uint64_t limb[3] = {};  // lowest first

    constexpr void times_five() {
        std::uint64_t carry = 0;
        for (auto& l : limb) {
            u128 t = multiply_64x64(l, 5);
            l = t.lo + carry;
            carry = t.hi + (l < carry ? 1 : 0);
        }
    }
    constexpr void shift_left_one() {
        limb[2] = (limb[2] << 1) | (limb[1] >> 63);
        limb[1] = (limb[1] << 1) | (limb[0] >> 63);
        limb[0] <<= 1;
    }
    constexpr int bit_length() const {
        for (int i = 2; i >= 0; --i)
            if (limb[i] != 0) return 64 * i + 64 - std::countl_zero(limb[i]);
        return 0;
    }
    constexpr bool at_least(const u192& b) const {
        for (int i = 2; i >= 0; --i)
            if (limb[i] != b.limb[i]) return limb[i] > b.limb[i];
        return true;
    }
    constexpr void subtract(const u192& b) {
        std::uint64_t borrow = 0;
        for (int i = 0; i < 3; ++i) {
            std::uint64_t t = limb[i] - b.limb[i];
            std::uint64_t next = (limb[i] < b.limb[i] || t < borrow) ? 1 : 0;
            limb[i] = t - borrow;
            borrow = next;
        }
    }
    constexpr void set_bit(int bit) { limb[bit / 64] |= std::uint64_t{1} << (bit % 64); }
};

constexpr std::array<power_of_five, largest_power_of_five - smallest_power_of_five + 1> powers_of_five = [] {
    std::array<power_of_five, largest_power_of_five - smallest_power_of_five + 1> table{};
    for (int q = smallest_power_of_five; q <= largest_power_of_five; ++q) {
        int n = q < 0 ? -q : q;
        u192 power;
        power.limb[0] = 1;
        for (int i = 0; i < n; ++i) power.times_five();
        int top = power.bit_length() - 1;
        power_of_five& entry = table[q - smallest_power_of_five];
        if (q >= 0) {
            // 5^q << (127 - top), exact.
            for (int i = 0; i < 127 - top; ++i) power.shift_left_one();
            entry = {power.limb[1], power.limb[0], top - 127};
        } else {
            // floor(2^(128 + top) / 5^n) by long division, one bit at a time.
            u192 remainder;
            remainder.set_bit(top);
            std::uint64_t hi = 0, lo = 0;
            for (int bit = 0; bit < 128; ++bit) {
                remainder.shift_left_one();
                bool set = remainder.at_least(power);
                if (set) remainder.subtract(power);
                hi = (hi << 1) | (lo >> 63);
                lo = (lo << 1) | (set ? 1 : 0);
            }
            entry = {hi, lo, -128 - top};
        }
    }
    return table;
}();

// The nearest single-precision value to w * 10^q, w below 10^19, in two
// multiplications; false where they cannot decide it. The exact value lies
// in [w * c, w * (c + 1)) * 2^(q + t): with c exact, the product's low bits
// tell the rounding exactly; otherwise the value lies strictly above w * c
// and by less than w of its lowest unit, which moves its top 64 bits only
// when the 64 bits below them are nearly all ones.
bool to_single_quickly(bool negative, std::uint64_t w, std::int64_t q, float* result) {
    const power_of_five& c = powers_of_five[static_cast<std::size_t>(q - smallest_power_of_five)];
    int shift = std::countl_zero(w);
    u128 high = multiply_64x64(w << shift, c.hi);
    u128 low = multiply_64x64(w << shift, c.lo);
    std::uint64_t p0 = low.lo, p1 = high.lo + low.hi;
    std::uint64_t p2 = high.hi + (p1 < low.hi ? 1 : 0);
    // The product's top bit is bit 191 or 190; brought to 191 without a
    // branch, which random inputs would mispredict half the time.
    auto clear = static_cast<int>(1 - (p2 >> 63));
    std::uint64_t top = (p2 << clear) | ((p1 >> 63) & static_cast<std::uint64_t>(clear));
    std::uint64_t next = (p1 << clear) | ((p0 >> 63) & static_cast<std::uint64_t>(clear));
    bool rest_is_zero = ((p1 << clear) | p0) == 0;
    auto exp2 = static_cast<std::int32_t>(128 + q + c.binary_exponent - shift - clear);
    if (q < 0 && next >= ~std::uint64_t{0} - 2) {
        // Undecided mostly because the value is an exact binary fraction,
        // just above the product (2329973.75): w / 10^n is one exactly when
        // 5^n divides w, and then it is (w / 5^n) * 2^-n.
        std::int64_t n = -q;
        if (n >= 28 || w % powers_of_five_64[n] != 0) return false;
        *result = rounded(negative, w / powers_of_five_64[n], static_cast<std::int32_t>(-n), true);
        return true;
    }
    *result = rounded_top_64(negative, top, exp2, q >= 0 && rest_is_zero);
    return true;
}

// As to_single, with leading the first 19 digits (or all of them) as an
// integer, gathered on the way by the reader.
float nearest_single(const decimal_number& number, std::uint64_t leading) {
    if (number.count == 0) return number.negative ? -0.0f : 0.0f;
    // The value lies in [10^(top-1), 10^top).
    std::int64_t top = number.exponent + number.count;
    if (top > 39) return largest(number.negative);
    if (top < -45) return number.negative ? -0.0f : 0.0f;

    if (number.count <= 19 && !number.dropped_nonzero) {
#if FLT_EVAL_METHOD == 0
        // Both the digits and the power are single-precision values, so the
        // one division or multiplication, correctly rounded by the hardware,
        // gives the nearest value; it raises no flag but inexact. This takes
        // the numbers people type, and the exact binary fractions (8.5,
        // 7.25) that the product below cannot decide.
        if (leading <= (std::uint64_t{1} << 24) && number.exponent >= -10 && number.exponent <= 10) {
            float power = powers_of_ten_float[number.exponent < 0 ? -number.exponent : number.exponent];
            auto w = static_cast<float>(leading);
            float magnitude = number.exponent < 0 ? w / power : w * power;
            return number.negative ? -magnitude : magnitude;
        }
#endif
        float result = 0;
        if (to_single_quickly(number.negative, leading, number.exponent, &result)) return result;
    }
    return to_single_exactly(number);
}

}  // namespace

float to_single(const decimal_number& number) {
    std::uint64_t leading = 0;
    for (int i = 0; i < number.count && i < 19; ++i) leading = leading * 10 + number.digits[i];
    return nearest_single(number, leading);
}

namespace {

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
            std::uint64_t ignored = 0;
            int taken = in.take_digits(&run, &ignored);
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
// significant ones kept, the first 19 of them also as an integer.
struct gathered_digits {
    unsigned char* digits;
    int count = 0;
    std::uint64_t leading = 0;
    bool dropped_nonzero = false;
    std::int64_t exponent = 0;
    bool any_digit = false;

    // Takes the significant digits that come next, in runs of up to eight
    // while a whole run has room; after the point each lowers the exponent.
    template <class Bytes>
    int take(Bytes& in, bool after_point) {
        while (count + 8 <= decimal_number::max_digits) {
            std::uint32_t run = 0;
            std::uint64_t run_digits = 0;
            int taken = in.take_digits(&run, &run_digits);
            if (taken == 0) return in.peek();
            any_digit = true;
            std::memcpy(digits + count, &run_digits, 8);
            if (count + taken <= 19) leading = leading * powers_of_ten_64[taken] + run;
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
                dropped_nonzero |= d != '0';
                if (!after_point && exponent < exponent_limit) ++exponent;
            }
            return true;
        });
    }
};

// Gathers the number into number and its first 19 digits into leading.
template <class Bytes>
bool parse_real(Bytes& in, decimal_number& number, std::uint64_t& leading) {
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
    number.dropped_nonzero = gathered.dropped_nonzero;
    number.exponent = gathered.exponent;
    leading = gathered.leading;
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
    std::uint64_t leading = 0;
    if (!in.read_token([&](auto& bytes) { return parse_real(bytes, number, leading); })) return false;
    target = nearest_single(number, leading);
    return true;
}

}  // namespace console
