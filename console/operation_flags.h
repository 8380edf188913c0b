// SPDX-License-Identifier: MIT
// The flags that a real operation of a program raises on a processor that
// keeps them, worked out from its result and operands: for WebAssembly,
// which keeps none (run_record_web.cpp raises them after each operation of
// the programs' own code). The unit tests hold it against the processor.
#pragma once

#include <cmath>

#include "console/float_flags.h"

namespace console {

enum real_operation { addition, subtraction, multiplication, division, conversion, multiply_add };

// A NaN from operands that are none is an invalid operation (inf - inf,
// 0 * inf, 0 / 0); a finite non-zero number divided by zero is a division
// by zero; an infinity from finite operands is an overflow. An operation on
// an infinity or a NaN raises nothing new. An operand that the operation
// does not have is given as 0.
inline int flags_of_operation(double result, double left, double right, double addend, int operation) {
    if (std::isnan(result)) return std::isnan(left) || std::isnan(right) || std::isnan(addend) ? 0 : float_invalid;
    if (!std::isinf(result) || !std::isfinite(left) || !std::isfinite(right) || !std::isfinite(addend)) return 0;
    return operation == division && right == 0 ? float_divide_by_zero : float_overflow;
}

}  // namespace console
