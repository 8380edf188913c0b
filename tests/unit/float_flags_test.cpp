// SPDX-License-Identifier: MIT
// The flags that the console's own arithmetic raises for the error stop:
// where the C library has them, the processor's own, the same that the
// programs' arithmetic raises.
#include <gtest/gtest.h>

#include <cfenv>

#include "console/float_flags.h"

namespace {

using console::float_divide_by_zero;
using console::float_invalid;
using console::float_overflow;

struct flag_case {
    int raised;
    int hardware;  // what fetestexcept sees
};

TEST(FloatFlags, EachFlagIsTheProcessorsOwn) {
    static_assert(console::processor_raises_float_flags);
    const flag_case cases[] = {
        {float_invalid, FE_INVALID},
        {float_divide_by_zero, FE_DIVBYZERO},
        {float_overflow, FE_OVERFLOW | FE_INEXACT},  // an overflow is inexact too
        {float_invalid | float_overflow, FE_INVALID | FE_OVERFLOW | FE_INEXACT},
    };
    for (const flag_case& c : cases) {
        std::feclearexcept(FE_ALL_EXCEPT);
        console::raise_float_flags(c.raised);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), c.hardware) << c.raised;
        EXPECT_EQ(console::raised_float_flags(), c.raised) << c.raised;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(console::raised_float_flags(), 0);
}

// What the processor raises is what the console reads back.
TEST(FloatFlags, TheProcessorsFlagsAreSeen) {
    const flag_case cases[] = {
        {float_invalid, FE_INVALID},
        {float_divide_by_zero, FE_DIVBYZERO},
        {float_overflow, FE_OVERFLOW},
        {0, FE_INEXACT | FE_UNDERFLOW},  // not errors for the error stop
    };
    for (const flag_case& c : cases) {
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(c.hardware);
        EXPECT_EQ(console::raised_float_flags(), c.raised) << c.hardware;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
