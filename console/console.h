// SPDX-License-Identifier: MIT
// Everything a program needs of the console: cout, cin, endl and the
// extended real.
//
// The programs' real arithmetic. The old machine worked out every real
// expression with a 64-bit significand and rounded the result to single
// precision once, when it was stored. A program here writes an expression
// in one of two ways, so that it gets the same float:
//
// - In plain float (or with a double constant, as in distance.h's
//   "inches - 12.0"), where the expression is one +, -, * or / of two
//   floats, or of a float and a value a float holds exactly (a 16-bit
//   integer, a constant such as 12.0), and its result is stored at once;
//   and for a comparison, which is exact in any width. Rounding the exact
//   result first to 64 bits (or to double's 53) and then to 24 gives the
//   same float as rounding it once: a first rounding to at least 2 * 24 + 2
//   bits never moves a result onto a tie of the second (for a sum of two
//   floats whose exact value is a denormal, and for every product, the
//   first rounding is exact anyway). Float arithmetic here rounds each
//   operation once to its type: SSE2 on 32-bit x86 (CMakeLists.txt), no
//   fused multiply-add (console/CMakeLists.txt). An overflow raises the
//   flag that the error stop tests, as the old store did.
// - In the extended real, stored with to_float(), where the expression has
//   two or more operations before it is stored (roomsize's
//   "feet + inches / 12"): float would round after each of them, the old
//   machine only at the end, and the two can differ in the last bit (1 foot
//   6.5 inches gives 1.54166663 once rounded, 1.54166675 twice).
//
// tests/unit/arithmetic_rule_test.cpp checks both over a sweep of
// operands. The program cases (tests/programs/program_cases.cpp) that
// show them in the programs: distsum's sum_rounded_before_the_carry_test
// and beyond_range_is_largest, distbuild's negative_inches_no_carry_back
// and largest_inches_do_not_overflow (a sum, the carry test, the
// subtraction of 12.0), distsum's overflow_stops (the overflow), and
// roomsize's area_with_code_page_bytes (the conversion in the extended
// real, then one float product).
#pragma once

#include <cstdint>

#include "console/extended.h"
#include "console/streams.h"
