// SPDX-License-Identifier: MIT
#include "console/float_flags.h"

namespace console {

#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)

// An overflow is always inexact too, as the hardware reports it.
void raise_float_flags(int flags) {
    // The FE_ values differ between processors, so each float_flag bit is translated by itself:
    // flags 6 becomes FE_DIVBYZERO, FE_OVERFLOW and FE_INEXACT.
    int raised = ((flags & float_invalid) != 0 ? FE_INVALID : 0) |
                 ((flags & float_divide_by_zero) != 0 ? FE_DIVBYZERO : 0) |
                 ((flags & float_overflow) != 0 ? FE_OVERFLOW | FE_INEXACT : 0);
    std::feraiseexcept(raised);
}

int raised_float_flags() {
    // FE_INEXACT is left out of the test, so a raised overflow reads back as float_overflow alone.
    int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    return ((raised & FE_INVALID) != 0 ? float_invalid : 0) | ((raised & FE_DIVBYZERO) != 0 ? float_divide_by_zero : 0) |
           ((raised & FE_OVERFLOW) != 0 ? float_overflow : 0);
}

#else

namespace {
int raised_flags = 0;
}

// Or-ing keeps earlier flags: raising 1, then 4, leaves 5.
void raise_float_flags(int flags) { raised_flags |= flags; }
int raised_float_flags() { return raised_flags; }

#endif

}  // namespace console
