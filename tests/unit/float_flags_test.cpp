// SPDX-License-Identifier: MIT
// The flags that the error stop tests: raised by the programs' own real
// arithmetic and by the console's software arithmetic alike, and only for
// an invalid operation, a division by zero and an overflow.
#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>

#include "console/extended.h"
#include "console/float_flags.h"
#include "console/operation_flags.h"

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

// The flags that the web build raises after a program's real operation,
// worked out from the result and the operands, are those that the
// processor raises for it.
struct worked_out_case {
    const char* what;
    float left, right;
    int operation;
};

float operate(float left, float right, int operation) {
    volatile float a = left, b = right;
    switch (operation) {
        case console::addition:
            return a + b;
        case console::subtraction:
            return a - b;
        case console::multiplication:
            return a * b;
        default:
            return a / b;
    }
}

TEST(FloatFlags, WorkedOutFromTheOperationAsTheProcessorRaisesThem) {
    const float inf = __builtin_inff(), nan = __builtin_nanf("");
    const worked_out_case cases[] = {
        {"a sum beyond the range", FLT_MAX, FLT_MAX, console::addition},
        {"a difference beyond the range", -FLT_MAX, FLT_MAX, console::subtraction},
        {"a product beyond the range", 1e30f, 1e30f, console::multiplication},
        {"a quotient beyond the range", FLT_MAX, 0.5f, console::division},
        {"a division by zero", 1, 0, console::division},
        {"a negative number divided by -0", -3, -0.0f, console::division},
        {"0 / 0", 0, 0, console::division},
        {"inf - inf", inf, inf, console::subtraction},
        {"inf + -inf", inf, -inf, console::addition},
        {"0 * inf", 0, inf, console::multiplication},
        {"inf / inf", inf, inf, console::division},
        {"inf + 1, an infinity that was there", inf, 1, console::addition},
        {"inf / 0", inf, 0, console::division},
        {"NaN + 1, a NaN that was there", nan, 1, console::addition},
        {"the largest float plus one, rounded back", FLT_MAX, 1, console::addition},
        {"0 / 5", 0, 5, console::division},
        {"a product below the range", FLT_MIN, FLT_MIN, console::multiplication},
    };
    for (const worked_out_case& c : cases) {
        std::feclearexcept(FE_ALL_EXCEPT);
        // Stored before the flags are read: without it the compiler may move
        // the operation past the call, as nothing says it touches the flags.
        volatile float result = operate(c.left, c.right, c.operation);
        int raised = console::raised_float_flags();
        EXPECT_EQ(console::flags_of_operation(result, c.left, c.right, 0, c.operation), raised) << c.what;
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    // A double made a float: beyond the range an overflow, as a store.
    volatile double wide = 1e39;
    volatile float stored = static_cast<float>(wide);
    int raised = console::raised_float_flags();
    EXPECT_EQ(raised, float_overflow);
    EXPECT_EQ(console::flags_of_operation(stored, wide, 0, 0, console::conversion), raised);
    std::feclearexcept(FE_ALL_EXCEPT);
}

}  // namespace
