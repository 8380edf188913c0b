#include "console/reading.h"

#include <poll.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <cstring>

#include "console/extended.h"
#include "console/single.h"

namespace console {

bool byte_source::refill() {
    if (fd_ < 0 || ended_) {
        ended_ = true;
        return false;
    }
    for (;;) {
        ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            next_ = buffer_;
            end_ = buffer_ + n;
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        // The end, or a descriptor that cannot be read (closed, a
        // directory): either way no more input comes.
        ended_ = true;
        return false;
    }
}

namespace {

bool is_white_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_decimal_digit(int c) { return c >= '0' && c <= '9'; }

int hex_digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int skip_white_space(byte_source& in) {
    int c = in.peek();
    while (is_white_space(c)) {
        in.advance();
        c = in.peek();
    }
    return c;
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

float largest(bool negative) { return negative ? -FLT_MAX : FLT_MAX; }

float rounded(bool negative, std::uint64_t significand, std::int32_t exp2, bool below_is_zero) {
    bool overflow = false;
    float r = round_to_single(negative, significand, exp2, below_is_zero, &overflow);
    return overflow ? largest(negative) : r;
}

// (hi, lo) * 2^exp2 reduced to its top 64 bits, what falls off noted.
float rounded_128(bool negative, u128 v, std::int32_t exp2, bool below_is_zero) {
    if (v.hi == 0) return rounded(negative, v.lo, exp2, below_is_zero);
    int length = 64 - std::countl_zero(v.hi);
    std::uint64_t top = (v.hi << (64 - length)) | (length == 64 ? 0 : v.lo >> length);
    std::uint64_t rest = length == 64 ? v.lo : v.lo << (64 - length);
    return rounded(negative, top, exp2 + length, below_is_zero && rest == 0);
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

}  // namespace

float to_single(const decimal_number& number) {
    if (number.count == 0) return number.negative ? -0.0f : 0.0f;
    // The value lies in [10^(top-1), 10^top).
    std::int64_t top = number.exponent + number.count;
    if (top > 39) return largest(number.negative);
    if (top < -45) return number.negative ? -0.0f : 0.0f;

    if (number.count <= 19 && !number.dropped_nonzero && number.exponent >= -19 && number.exponent <= 19) {
        std::uint64_t w = 0;
        for (int i = 0; i < number.count; ++i) w = w * 10 + number.digits[i];
        if (number.exponent >= 0) {
            u128 product = multiply_64x64(w, powers_of_ten_64[number.exponent]);
            return rounded_128(number.negative, product, 0, true);
        }
        // w / 10^k with both normalised to a top bit of 63, as a 64-bit
        // quotient and its remainder.
        std::uint64_t divisor = powers_of_ten_64[-number.exponent];
        int w_shift = std::countl_zero(w), d_shift = std::countl_zero(divisor);
        std::uint64_t hi = w << w_shift, lo = 0;
        divisor <<= d_shift;
        std::int32_t exp2 = d_shift - w_shift - 64;
        if (hi >= divisor) {
            lo = hi << 63;
            hi >>= 1;
            ++exp2;
        }
        std::uint64_t remainder = 0;
        std::uint64_t quotient = divide_128_by_64(hi, lo, divisor, &remainder);
        return rounded(number.negative, quotient, exp2, remainder == 0);
    }
    return to_single_exactly(number);
}

bool read_integer(byte_source& in, std::int16_t& target) {
    int c = skip_white_space(in);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        in.advance();
        c = in.peek();
    }
    // The digits wrap in a 32-bit accumulator; only its low 16 bits are kept.
    std::uint32_t value = 0;
    if (c == '0') {
        in.advance();
        c = in.peek();
        if (c >= '0' && c <= '7') {
            while (c >= '0' && c <= '7') {
                value = value * 8 + static_cast<std::uint32_t>(c - '0');
                in.advance();
                c = in.peek();
            }
        } else if (c == 'x' || c == 'X') {
            in.advance();
            for (int d = hex_digit_value(in.peek()); d >= 0; d = hex_digit_value(in.peek())) {
                value = value * 16 + static_cast<std::uint32_t>(d);
                in.advance();
            }
        }
    } else if (c >= '1' && c <= '9') {
        while (is_decimal_digit(c)) {
            value = value * 10 + static_cast<std::uint32_t>(c - '0');
            in.advance();
            c = in.peek();
        }
    } else {
        return false;
    }
    if (negative) value = 0u - value;
    target = static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return true;
}

bool read_real(byte_source& in, float& target) {
    decimal_number number;
    int c = skip_white_space(in);
    if (c == '+' || c == '-') {
        number.negative = c == '-';
        in.advance();
        c = in.peek();
    }
    bool any_digit = false;
    // Leading zeros are not significant; digits past the kept ones only
    // move the exponent or mark that something non-zero was dropped.
    for (; is_decimal_digit(c); in.advance(), c = in.peek()) {
        any_digit = true;
        if (number.count == 0 && c == '0') continue;
        if (number.count < decimal_number::max_digits) {
            number.digits[number.count++] = static_cast<unsigned char>(c - '0');
        } else {
            number.dropped_nonzero |= c != '0';
            if (number.exponent < exponent_limit) ++number.exponent;
        }
    }
    if (c == '.') {
        in.advance();
        c = in.peek();
        for (; is_decimal_digit(c); in.advance(), c = in.peek()) {
            any_digit = true;
            if (number.count < decimal_number::max_digits) {
                if (number.count != 0 || c != '0') number.digits[number.count++] = static_cast<unsigned char>(c - '0');
                if (number.exponent > -exponent_limit) --number.exponent;
            } else {
                number.dropped_nonzero |= c != '0';
            }
        }
    }
    if (!any_digit) return false;
    if (c == 'e' || c == 'E') {
        in.advance();
        c = in.peek();
        bool exponent_negative = false;
        if (c == '+' || c == '-') {
            exponent_negative = c == '-';
            in.advance();
            c = in.peek();
        }
        if (!is_decimal_digit(c)) return false;
        std::int64_t exponent = 0;
        for (; is_decimal_digit(c); in.advance(), c = in.peek())
            if (exponent < exponent_limit) exponent = exponent * 10 + (c - '0');
        number.exponent += exponent_negative ? -exponent : exponent;
    }
    target = to_single(number);
    return true;
}

}  // namespace console
