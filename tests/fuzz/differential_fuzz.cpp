// SPDX-License-Identifier: MIT
// Two independent ways to the same answer. The real reading against
// strtof on a well-formed number built from the bytes (strtof's infinity
// stands for the largest value, which the reading gives beyond the range);
// and on x86 the real form against the same steps in the hardware's long
// double, for the float whose bit pattern the first four bytes give.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/reading.h"
#include "console/real_form.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/reference_form.h"

namespace {

struct byte_reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t next = 0;
    unsigned take() { return next < size ? data[next++] : 0; }
};

// Sign, digits, point, digits, exponent: each part there or not as the
// bytes say, with at least one digit, so that the whole text is one number.
std::string well_formed_number(byte_reader& bytes) {
    unsigned shape = bytes.take();
    unsigned length_limit = (shape & 64) != 0 ? 256 : 24;
    std::string s;
    if ((shape & 1) != 0) s += (shape & 2) != 0 ? '-' : '+';
    unsigned whole = bytes.take() % length_limit;
    unsigned fraction = (shape & 4) != 0 ? bytes.take() % length_limit : 0;
    if (whole == 0 && fraction == 0) whole = 1;
    for (unsigned i = 0; i < whole; ++i) s += static_cast<char>('0' + bytes.take() % 10);
    if ((shape & 4) != 0) {
        s += '.';
        for (unsigned i = 0; i < fraction; ++i) s += static_cast<char>('0' + bytes.take() % 10);
    }
    if ((shape & 8) != 0) {
        s += (shape & 16) != 0 ? 'E' : 'e';
        if ((shape & 32) != 0) s += (shape & 128) != 0 ? '-' : '+';
        unsigned digits = 1 + bytes.take() % 3;
        for (unsigned i = 0; i < digits; ++i) s += static_cast<char>('0' + bytes.take() % 10);
    }
    return s;
}

void check_reading(byte_reader& bytes) {
    std::string number = well_formed_number(bytes);
    console::byte_source in(number);
    float read = 0;
    require(console::read_real(in, read), "a well-formed number is read");
    require(in.peek() == -1, "the whole number is taken");
    require_no_floating_point_error("read_real");
    float expected = std::strtof(number.c_str(), nullptr);
    if (std::isinf(expected)) expected = std::copysign(FLT_MAX, expected);
    clear_floating_point_flags();
    if (std::bit_cast<std::uint32_t>(read) != std::bit_cast<std::uint32_t>(expected)) {
        std::fprintf(stderr, "%s reads as %a, strtof gives %a\n", number.c_str(), read, expected);
        std::abort();
    }
}

void check_form(std::uint32_t bits) {
#if REFERENCE_FORM_AVAILABLE
    // Told from the bits: a comparison with a signalling NaN raises a flag.
    if ((bits & 0x7f800000u) == 0x7f800000u) return;
    float v = std::bit_cast<float>(bits);
    char form[console::number_form_size], expected[32];
    std::size_t length = console::format_real(v, form);
    std::size_t expected_length = reference_real_form(v, expected);
    clear_floating_point_flags();
    if (length != expected_length || std::memcmp(form, expected, length) != 0) {
        std::fprintf(stderr, "%08x: %.*s, the long double steps give %.*s\n", bits, static_cast<int>(length), form,
                     static_cast<int>(expected_length), expected);
        std::abort();
    }
#else
    (void)bits;
#endif
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_floating_point_flags();
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, size < 4 ? size : 4);
    check_form(bits);
    byte_reader bytes{data, size};
    check_reading(bytes);
    return 0;
}
