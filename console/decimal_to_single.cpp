// SPDX-License-Identifier: MIT
#include "console/decimal_to_single.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "console/bit_cast.h"
#include "console/extended.h"
#include "console/platform.h"
#include "console/single.h"

namespace console {

namespace {

// 5^n below 2^64.
constexpr std::array<std::uint64_t, 28> powers_of_five_64 = [] {
    std::array<std::uint64_t, 28> table{};
    table[0] = 1;
    for (std::size_t n = 1; n < table.size(); ++n) table[n] = table[n - 1] * 5;
    return table;
}();

// Exact in single precision: 5^10 < 2^24.
constexpr float powers_of_ten_float[11] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

float signed_zero(bool negative) { return negative ? -0.0f : 0.0f; }
float largest(bool negative) { return negative ? -FLT_MAX : FLT_MAX; }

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

// The nearest single-precision value to w * 10^q, w non-zero, in two
// multiplications; false where they cannot decide it. The exact value lies
// in [w * c, w * (c + 1)) * 2^(q + t): with c exact, the product's low bits
// tell the rounding exactly; otherwise the value lies strictly above w * c
// and by less than w of its lowest unit, which moves its top 64 bits only
// when the 64 bits below them are nearly all ones.
[[gnu::always_inline]] inline bool to_single_quickly(bool negative, std::uint64_t w, std::int64_t q, float* result) {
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
        *result = round_to_single(negative, w / powers_of_five_64[n], static_cast<std::int32_t>(-n), false,
                                  on_overflow::largest_value);
        return true;
    }
    *result = round_to_single(negative, top, exp2, q < 0 || !rest_is_zero, on_overflow::largest_value);
    return true;
}

std::uint64_t leading_value(const unsigned char* digits, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count && i < decimal_number::leading_count; ++i) value = value * 10 + digits[i];
    return value;
}

// What the bracket by the leading digits cannot decide, by the system's
// correctly rounded conversion, on a short text: the kept digits, a 1 one
// place below them where a non-zero digit was dropped, which stands for
// all of them without ever carrying into the kept ones, and the exponent.
// At least 114 digits must be kept: the exact decimal expansion of a point
// halfway between two floats has up to 113 significant digits, so only a
// digit past the 113th can break a tie, and a sticky digit there breaks it
// the same way. The conversion may raise flags (overflow, underflow) and
// set errno: neither reaches the program, whose earlier flags stay as they
// were.
[[gnu::noinline]] float to_single_by_text(const decimal_number& number, int count, std::int64_t top) {
    static_assert(decimal_number::max_digits >= 114);
    char text[decimal_number::max_digits + 32];
    char* end = text;
    for (int i = 0; i < count; ++i) *end++ = static_cast<char>('0' + number.digits[i]);
    std::int64_t exponent = number.exponent;
    if (number.sticky) {
        *end++ = '1';
        --exponent;
    }
    *end++ = 'e';
    end = std::to_chars(end, text + sizeof text - 1, exponent).ptr;
    *end = '\0';
    int saved_errno = errno;
    std::fenv_t environment;
    std::feholdexcept(&environment);
    float magnitude = platform::nearest_float(text);
    std::fesetenv(&environment);
    errno = saved_errno;
    // Beyond the range the largest value, below it zero (where a conversion
    // may give an infinity too); a denormal comes back correctly rounded.
    if (std::isinf(magnitude)) magnitude = top > 0 ? FLT_MAX : 0.0f;
    return number.negative ? -magnitude : magnitude;
}

// More digits than the leading ones, or a sticky digit below them: the
// value lies in [w, w + 1) * 10^q, strictly above w * 10^q when more digits
// follow; where both ends round alike, so does it.
[[gnu::noinline]] float to_single_by_bracket(const decimal_number& number, int count, std::int64_t top) {
    const std::uint64_t w = number.leading;
    const std::int64_t q = top - std::min(count, decimal_number::leading_count);
    float low = 0, high = 0;
    if (to_single_quickly(number.negative, w, q, &low) && to_single_quickly(number.negative, w + 1, q, &high) &&
        bit_cast<std::uint32_t>(low) == bit_cast<std::uint32_t>(high))
        return low;
    return to_single_by_text(number, count, top);
}

}  // namespace

// The first count digits of the number without the zeros they start with,
// converted; apart, so that its copy of the number does not weigh on the
// common way.
[[gnu::noinline]] static float to_single_without_leading_zeros(const decimal_number& number, int count) {
    decimal_number stripped = number;
    int zeros = 0;
    while (zeros < count && number.digits[zeros] == 0) ++zeros;
    stripped.count = count - zeros;
    for (int i = 0; i < stripped.count; ++i) stripped.digits[i] = number.digits[zeros + i];
    stripped.leading = leading_value(stripped.digits, stripped.count);
    return to_single(stripped);
}

float to_single(const decimal_number& number) {
    assert(number.count >= 0 && number.count <= decimal_number::max_digits);
    assert(number.leading == leading_value(number.digits, number.count));
    const int count = std::clamp(number.count, 0, decimal_number::max_digits);
    if (count == 0) return signed_zero(number.negative);
    if (number.digits[0] == 0) return to_single_without_leading_zeros(number, count);
    // The value lies in [10^(top-1), 10^top).
    const std::int64_t top = number.exponent + count;
    if (top > 39) return largest(number.negative);
    if (top < -45) return signed_zero(number.negative);

    const std::uint64_t w = number.leading;
    if (count <= decimal_number::leading_count && !number.sticky) {
#if FLT_EVAL_METHOD == 0
        // Both the digits and the power are single-precision values, so the
        // one division or multiplication, correctly rounded by the hardware,
        // gives the nearest value; it raises no flag but inexact. This takes
        // the numbers people type, and the exact binary fractions (8.5,
        // 7.25) that the product below cannot decide.
        if (w <= (std::uint64_t{1} << 24) && number.exponent >= -10 && number.exponent <= 10) {
            float power = powers_of_ten_float[number.exponent < 0 ? -number.exponent : number.exponent];
            auto digits = static_cast<float>(w);
            float magnitude = number.exponent < 0 ? digits / power : digits * power;
            return number.negative ? -magnitude : magnitude;
        }
#endif
        float result = 0;
        if (to_single_quickly(number.negative, w, number.exponent, &result)) return result;
        return to_single_by_text(number, count, top);
    }
    return to_single_by_bracket(number, count, top);
}

}  // namespace console
