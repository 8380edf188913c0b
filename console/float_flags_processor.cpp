// SPDX-License-Identifier: MIT
// The floating-point flags on a processor that keeps them (x86, ARM,
// s390x, RISC-V, under Linux and Windows alike): the C library's view of
// its sticky flags.
#include <cfenv>

#include "console/float_flags.h"

namespace console {

// An overflow is always inexact too, as the hardware reports it.
void raise_float_flags(int flags) {
    int raised = ((flags & float_invalid) != 0 ? FE_INVALID : 0) |
                 ((flags & float_divide_by_zero) != 0 ? FE_DIVBYZERO : 0) |
                 ((flags & float_overflow) != 0 ? FE_OVERFLOW | FE_INEXACT : 0);
    std::feraiseexcept(raised);
}

int raised_float_flags() {
    int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    return ((raised & FE_INVALID) != 0 ? float_invalid : 0) |
           ((raised & FE_DIVBYZERO) != 0 ? float_divide_by_zero : 0) |
           ((raised & FE_OVERFLOW) != 0 ? float_overflow : 0);
}

void clear_float_flags(int flags) {
    std::feclearexcept(((flags & float_invalid) != 0 ? FE_INVALID : 0) |
                       ((flags & float_divide_by_zero) != 0 ? FE_DIVBYZERO : 0) |
                       ((flags & float_overflow) != 0 ? FE_OVERFLOW : 0));
}

void raise_float_flags_shown_by(float) {}

}  // namespace console
