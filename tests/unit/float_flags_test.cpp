// SPDX-License-Identifier: MIT
// The flags that the error stop tests: raised by the programs' own real
// arithmetic and by the console's software arithmetic alike, and only for
// an invalid operation, a division by zero and an overflow.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>

#include "console/extended.h"
#include "console/float_flags.h"

namespace {

using console::extended;
using console::float_divide_by_zero;
using console::float_invalid;
using console::float_overflow;

// Each case runs an operation from a clean state and names the flags that
// the error stop must then see.
struct operation_case {
    const char* what;
    void (*run)();
    int seen;
};

volatile float big = FLT_MAX, zero = 0.0f, one = 1.0f, tiny = FLT_MIN;
volatile float result = 0;

TEST(FloatFlags, WhatTheErrorStopSees) {
    const operation_case cases[] = {
        {"a float sum beyond the range", [] { result = big + big; }, float_overflow},
        {"a float division by zero", [] { result = one / zero; }, float_divide_by_zero},
        {"0 / 0 in floats", [] { result = zero / zero; }, float_invalid},
        {"an inexact float sum", [] { result = one / (one + one + one); }, 0},
        {"a float product below the range", [] { result = tiny * tiny; }, 0},
        {"the extended real divided by zero", [] { static_cast<void>(extended(1) / extended(0)); },
         float_divide_by_zero},
        {"the extended 0 / 0", [] { static_cast<void>(extended(0) / extended(0)); }, float_invalid},
        {"the extended real stored beyond the range",
         [] { result = (extended(FLT_MAX) + extended(FLT_MAX)).to_float(); }, float_overflow},
        {"the extended real stored below the range",
         [] { result = (extended(FLT_MIN) * extended(FLT_MIN)).to_float(); }, 0},
        {"two errors at once", [] { console::raise_float_flags(float_invalid | float_overflow); },
         float_invalid | float_overflow},
    };
    for (const operation_case& c : cases) {
        std::feclearexcept(FE_ALL_EXCEPT);
        c.run();
        EXPECT_EQ(console::raised_float_flags(), c.seen) << c.what;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

// With the processor's flags, a value about to be written raises nothing:
// the operation that made an infinity or a NaN raised its flag already.
TEST(FloatFlags, AWrittenValueRaisesNothingWhereTheProcessorHasFlags) {
    std::feclearexcept(FE_ALL_EXCEPT);
    console::raise_float_flags_shown_by(__builtin_inff());
    console::raise_float_flags_shown_by(__builtin_nanf(""));
    EXPECT_EQ(console::raised_float_flags(), 0);
}

}  // namespace
