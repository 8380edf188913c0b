// The real form, step by step in the extended arithmetic. Each step is kept
// as it stands, quirks included, because the digits people compare with come
// from exactly these steps: the exponent estimate that can fall one short,
// the single correction, addends that are doubles and not decimals.
#include "console/real_form.h"

#include <array>

#include "console/extended.h"

namespace console {
namespace {

constexpr int precision = 6;

// 10^n by square-and-multiply, every product rounded: the order of the
// products decides the last bits of the power and so some printed digits.
constexpr extended power_of_ten(std::int32_t n) {
    extended p = 1;
    extended q = 10;
    while (n > 0) {
        while (n % 2 == 0) {
            q = q * q;
            n /= 2;
        }
        p = q * p;
        --n;
    }
    return p;
}

// The estimate of the decimal exponent lies between -44 (the smallest
// denormal) and 38 (the largest value).
constexpr std::array<extended, 46> powers_of_ten = [] {
    std::array<extended, 46> table{};
    for (std::int32_t n = 0; n < 46; ++n) table[n] = power_of_ten(n);
    return table;
}();

// The doubles nearest to 0.5 * 10^-k; being binary, they are not the
// decimal halves, which is why some exact decimal ties round down.
constexpr std::array<extended, 21> rounding_addends = {
    extended(0.5),   extended(0.5e-1),  extended(0.5e-2),  extended(0.5e-3),  extended(0.5e-4),
    extended(0.5e-5), extended(0.5e-6),  extended(0.5e-7),  extended(0.5e-8),  extended(0.5e-9),
    extended(0.5e-10), extended(0.5e-11), extended(0.5e-12), extended(0.5e-13), extended(0.5e-14),
    extended(0.5e-15), extended(0.5e-16), extended(0.5e-17), extended(0.5e-18), extended(0.5e-19),
    extended(0.5e-20),
};

const extended ten = 10;
const extended one = 1;

// Adds the k-th addend and brings m back below 10 if it went strictly above.
void round_at(extended& m, std::int32_t& e, std::int32_t k) {
    if (k < 0 || k > 20) return;
    m = m + rounding_addends[k];
    if (m > ten) {
        m = m / ten;
        ++e;
    }
}

char next_digit(extended& m) {
    std::int64_t digit = m.truncate();
    m = (m - extended(static_cast<int>(digit))) * ten;
    return static_cast<char>('0' + digit);
}

// Drops trailing zeros after the point, and the point if nothing follows it.
char* trim_fraction(char* end) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
    return end;
}

}  // namespace

std::size_t format_integer(std::int16_t value, char* out) {
    char digits[8];
    int count = 0;
    int magnitude = value < 0 ? -static_cast<int>(value) : value;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    char* p = out;
    if (value < 0) *p++ = '-';
    while (count > 0) *p++ = digits[--count];
    return static_cast<std::size_t>(p - out);
}

std::size_t format_real(float value, char* out) {
    char* p = out;
    extended v = value;
    if (v.is_zero()) {
        *p++ = '0';
        return 1;
    }
    if (v.is_negative()) *p++ = '-';

    extended a = v.abs();
    std::int32_t b = a.exponent();
    // 2466/8192 = 0.301025390625 lies just below log10(2), so the estimate
    // never overshoots for a >= 1 and is at most one short.
    std::int32_t e = (b * 2466) / 8192;
    std::int32_t n = e < 0 ? -e : e;
    const extended& power = powers_of_ten[n];
    extended m = e > 0 ? a / power : e < 0 ? a * power : a;
    if (m < one) {
        m = m * ten;
        --e;
    }

    if (e >= -4 && e <= precision) {
        round_at(m, e, e + precision);
        if (e >= 0) {
            for (std::int32_t i = 0; i <= e; ++i) *p++ = next_digit(m);
        } else {
            *p++ = '0';
        }
        *p++ = '.';
        for (std::int32_t i = 0; i < precision; ++i) *p++ = i < -e - 1 ? '0' : next_digit(m);
        p = trim_fraction(p);
    } else {
        round_at(m, e, precision);
        *p++ = next_digit(m);
        *p++ = '.';
        for (std::int32_t i = 0; i < precision; ++i) *p++ = next_digit(m);
        p = trim_fraction(p);
        *p++ = 'e';
        *p++ = e < 0 ? '-' : '+';
        std::int32_t magnitude = e < 0 ? -e : e;
        char digits[4];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (count < 2) digits[count++] = '0';
        while (count > 0) *p++ = digits[--count];
    }
    return static_cast<std::size_t>(p - out);
}

}  // namespace console
