// SPDX-License-Identifier: MIT
// The real form written a second time, plainly, with the hardware's long
// double. Where long double is the x87 format (64-bit significand, round to
// nearest even) this must give the same characters as the console's
// software arithmetic for every float; the tests and tests/exhaustive/allfloats
// compare the two.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <string>

#define REFERENCE_FORM_AVAILABLE (LDBL_MANT_DIG == 64)

// Writes the form into out (room for 32 characters, not terminated) and
// returns its length; it allocates nothing, so that every float can be run
// through it in minutes.
inline std::size_t reference_real_form(float value, char* out) {
    const int P = 6;
    char* s = out;
    if (value == 0) {
        *s++ = '0';
        return 1;
    }
    if (value < 0) *s++ = '-';
    static const double addends[21] = {0.5,   0.05,  0.005, 5e-4,  5e-5,  5e-6,  5e-7,  5e-8,  5e-9,  5e-10, 5e-11,
                                       5e-12, 5e-13, 5e-14, 5e-15, 5e-16, 5e-17, 5e-18, 5e-19, 5e-20, 5e-21};
    long double a = std::fabs(static_cast<long double>(value));
    int b = 0;
    std::frexp(static_cast<double>(value), &b);
    b -= 1;  // frexp gives 0.5 <= f < 1
    int e = (b * 2466) / 8192;
    long double p = 1, q = 10;
    for (int n = e < 0 ? -e : e; n > 0; --n) {
        while (n % 2 == 0) {
            q = q * q;
            n /= 2;
        }
        p = q * p;
    }
    long double m = e > 0 ? a / p : e < 0 ? a * p : a;
    if (m < 1) {
        m = m * 10;
        --e;
    }
    auto digit = [&m]() {
        int d = static_cast<int>(m);
        m = (m - d) * 10;
        return static_cast<char>('0' + d);
    };
    auto trim = [&s]() {
        while (s[-1] == '0') --s;
        if (s[-1] == '.') --s;
    };
    if (e >= -4 && e <= P) {
        int k = e + P;
        m = m + static_cast<long double>(addends[k]);
        if (m > 10) {
            m = m / 10;
            ++e;
        }
        if (e >= 0) {
            for (int i = 0; i <= e; ++i) *s++ = digit();
        } else {
            *s++ = '0';
        }
        *s++ = '.';
        for (int i = 0; i < P; ++i) *s++ = i < -e - 1 ? '0' : digit();
        trim();
    } else {
        m = m + static_cast<long double>(addends[P]);
        if (m > 10) {
            m = m / 10;
            ++e;
        }
        *s++ = digit();
        *s++ = '.';
        for (int i = 0; i < P; ++i) *s++ = digit();
        trim();
        *s++ = 'e';
        *s++ = e < 0 ? '-' : '+';
        int x = e < 0 ? -e : e;
        if (x < 10) *s++ = '0';
        char digits[4];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + x % 10);
            x /= 10;
        } while (x != 0);
        while (count > 0) *s++ = digits[--count];
    }
    return static_cast<std::size_t>(s - out);
}

inline std::string reference_real_form(float value) {
    char out[32];
    return std::string(out, reference_real_form(value, out));
}
