// SPDX-License-Identifier: MIT
#include "tools/realform/exact_decimal.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace realform {
namespace {

// The digits times a factor below 10^15, in place.
void multiply(std::string& digits, std::int64_t factor) {
    // The carry stays below the factor, so a product stays below 10^16 and fits in 64 bits. "25"
    // times 12: 5 * 12 = 60 leaves 0 and carries 6, 2 * 12 + 6 = 30 leaves 0 and carries 3, and
    // the 3 goes in front: "300".
    std::int64_t carry = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        std::int64_t product = (digits[i] - '0') * factor + carry;
        digits[i] = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    std::string front;
    for (; carry != 0; carry /= 10) front.insert(front.begin(), static_cast<char>('0' + carry % 10));
    digits.insert(0, front);
}

// The digits times base^count, in steps of base^step, which stays below
// 10^15.
void multiply_by_power(std::string& digits, int base, std::int64_t count, int step) {
    std::int64_t full = 1;
    for (int i = 0; i < step; ++i) full *= base;
    // A count of 100 in steps of 48 takes two full steps and leaves base^4 for the rest; a count
    // that divides evenly leaves a factor of 1.
    for (; count >= step; count -= step) multiply(digits, full);
    std::int64_t rest = 1;
    for (std::int64_t i = 0; i < count; ++i) rest *= base;
    multiply(digits, rest);
}

// No zeros at either end: those in front are nothing, those at the back
// move into the exponent.
exact_decimal normalized(exact_decimal value) {
    // "00120" with exponent -3 becomes "12" with exponent -2. Empty or all-zero digits become the
    // one form of zero, no digits and exponent 0, with the sign kept.
    std::size_t first = value.digits.find_first_not_of('0');
    if (first == std::string::npos) return {value.negative, "", 0};
    std::size_t last = value.digits.find_last_not_of('0');
    // This must come before the digits are cut, since it counts the zeros at the back from their
    // old length.
    value.exponent += static_cast<std::int64_t>(value.digits.size() - 1 - last);
    value.digits = value.digits.substr(first, last + 1 - first);
    return value;
}

// The digits lengthened by zeros at the back to the given lower exponent.
std::string digits_at(const exact_decimal& value, std::int64_t exponent) {
    // The given exponent must not be above the value's own, or the count of zeros would wrap to a
    // huge size. A zero stays empty, whatever the exponent.
    if (value.digits.empty()) return "";
    return value.digits + std::string(static_cast<std::size_t>(value.exponent - exponent), '0');
}

// The magnitudes compared as digit strings of the same exponent.
int compare_digits(const std::string& a, const std::string& b) {
    // The longer string is the larger number only because neither has zeros in front.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    int c = a.compare(b);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// The larger digit string less the smaller, both of the same exponent.
std::string subtract_digits(const std::string& larger, const std::string& smaller) {
    // The offset lines up the last digits. Zeros may stay in front, as in 100 - 99 = "001", and
    // the caller strips them.
    std::string result = larger;
    int borrow = 0;
    std::size_t offset = larger.size() - smaller.size();
    for (std::size_t i = larger.size(); i-- > 0;) {
        int d = (larger[i] - '0') - borrow - (i >= offset ? smaller[i - offset] - '0' : 0);
        borrow = d < 0 ? 1 : 0;
        result[i] = static_cast<char>('0' + d + 10 * borrow);
    }
    return result;
}

// Adds two digit strings of the same exponent; either may be empty and then counts as zero. Two
// digits and a carry make at most 19, so what is left over at the front can only be a 1: 95 + 7 =
// "102".
std::string add_digits(const std::string& a, const std::string& b) {
    const std::string& longer = a.size() >= b.size() ? a : b;
    const std::string& shorter = a.size() >= b.size() ? b : a;
    std::string result = longer;
    int carry = 0;
    std::size_t offset = longer.size() - shorter.size();
    for (std::size_t i = longer.size(); i-- > 0;) {
        int d = (longer[i] - '0') + carry + (i >= offset ? shorter[i - offset] - '0' : 0);
        carry = d / 10;
        result[i] = static_cast<char>('0' + d % 10);
    }
    if (carry != 0) result.insert(result.begin(), '1');
    return result;
}

}  // namespace

// Nothing is rounded: a negative power of two turns into a power of five and a decimal exponent.
// For 1.5 the power is -63, so the significand is multiplied by 5^63, the exponent is -63, and
// normalizing leaves "15" with exponent -1.
exact_decimal exact_value(const console::extended& value) {
    exact_decimal result;
    result.negative = value.is_negative();
    if (value.is_zero()) return result;
    result.digits = std::to_string(value.significand());
    // value = significand * 2^power; 2^-n = 5^n * 10^-n.
    std::int64_t power = static_cast<std::int64_t>(value.exponent()) - 63;
    // 2^48 and 5^21 are both below 10^15, the limit that multiply sets for its factor.
    if (power > 0) multiply_by_power(result.digits, 2, power, 48);
    if (power < 0) multiply_by_power(result.digits, 5, -power, 21);
    result.exponent = std::min<std::int64_t>(power, 0);
    return normalized(result);
}

exact_decimal exact_value(float value) { return exact_value(console::extended(value)); }

// The source holds digits as numbers, not characters, the most significant first.
exact_decimal exact_value(const console::decimal_number& number) {
    exact_decimal result;
    result.negative = number.negative;
    for (int i = 0; i < number.count; ++i) result.digits += static_cast<char>('0' + number.digits[i]);
    result.exponent = number.exponent;
    return normalized(result);
}

exact_decimal difference(const exact_decimal& a, const exact_decimal& b) {
    // A zero's own exponent is passed over, so that it does not lengthen the other operand. For
    // 1.5 - 0.25 the common exponent is -2, and "150" less "25" gives "125".
    std::int64_t exponent =
        std::min(a.digits.empty() ? b.exponent : a.exponent, b.digits.empty() ? a.exponent : b.exponent);
    std::string x = digits_at(a, exponent);
    std::string y = digits_at(b, exponent);
    exact_decimal result;
    result.exponent = exponent;
    if (a.negative != b.negative) {
        // a - b = a + |b| for a >= 0 > b, and -(|a| + b) for a < 0 <= b.
        result.digits = add_digits(x, y);
        result.negative = a.negative;
    } else if (compare_digits(x, y) >= 0) {
        result.digits = subtract_digits(x, y);
        result.negative = a.negative;
    } else {
        result.digits = subtract_digits(y, x);
        // Here b has the larger magnitude, which turns the sign round: 2 - 5 = -3 and -2 - (-5) =
        // 3.
        result.negative = !a.negative;
    }
    result = normalized(result);
    // A difference of zero has no sign, even for -0 less +0.
    if (result.digits.empty()) result.negative = false;
    return result;
}

exact_decimal decimal_of(std::string digits, std::int64_t exponent, bool negative) {
    return normalized({negative, std::move(digits), exponent});
}

// Rounds to a multiple of 10^exponent, ties to even, and expects a normalized value. One that is
// already such a multiple comes back as it is, without zeros added.
exact_decimal rounded(const exact_decimal& value, std::int64_t exponent) {
    if (value.digits.empty() || value.exponent >= exponent) return value;
    auto dropped = static_cast<std::uint64_t>(exponent - value.exponent);
    if (dropped > value.digits.size()) return {value.negative, "", 0};  // below a tenth of the place
    std::size_t kept_size = value.digits.size() - static_cast<std::size_t>(dropped);
    // The 0 in front gives a carry somewhere to stop and stands for the kept part when all digits
    // are dropped: 7 rounded to tens keeps "0", goes up to "1", and is 10.
    std::string kept = "0" + value.digits.substr(0, kept_size);
    // With no zeros at the back, the dropped digits are a tie exactly when
    // they are a single 5.
    char first_dropped = value.digits[kept_size];
    bool tie = first_dropped == '5' && dropped == 1;
    // To whole numbers, 2.5 is a tie and stays at the even 2, 3.5 goes up to 4, and 2.51 goes up
    // because more follows the 5.
    bool up = first_dropped > '5' || (first_dropped == '5' && !tie) || (tie && (kept.back() - '0') % 2 == 1);
    if (up) {
        // 9.96 to tenths keeps "099"; both nines turn to 0 and the front 0 to 1, which gives
        // "100", that is 10.
        std::size_t i = kept.size();
        while (kept[--i] == '9') kept[i] = '0';
        ++kept[i];
    }
    return decimal_of(kept, exponent, value.negative);
}

// Goes by the sign of the exact difference, so -0 and +0 compare equal.
int compare(const exact_decimal& a, const exact_decimal& b) {
    exact_decimal d = difference(a, b);
    if (d.digits.empty()) return 0;
    return d.negative ? -1 : 1;
}

// Writes all digits without an exponent; a negative zero comes out as "-0".
std::string plain_text(const exact_decimal& value) {
    std::string text = value.negative ? "-" : "";
    if (value.digits.empty()) return text + "0";
    if (value.exponent >= 0) return text + value.digits + std::string(static_cast<std::size_t>(value.exponent), '0');
    auto after_point = static_cast<std::size_t>(-value.exponent);
    // Strictly greater, so that at least one digit stands before the point: "125" with exponent -2
    // is 1.25, while "25" goes on to the last line as 0.25.
    if (value.digits.size() > after_point) {
        std::size_t before = value.digits.size() - after_point;
        return text + value.digits.substr(0, before) + "." + value.digits.substr(before);
    }
    // "5" with exponent -3 needs two zeros after the point: 0.005.
    return text + "0." + std::string(after_point - value.digits.size(), '0') + value.digits;
}

}  // namespace realform
