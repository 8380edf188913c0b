// SPDX-License-Identifier: MIT
// The floating-point flags on a processor that keeps them (x86, ARM,
// s390x, RISC-V, under Linux and Windows alike): the C library's view of
// its sticky flags, which on Windows are read as the C library reads them.
#include <cfenv>
#if defined(_WIN32) && defined(__x86_64__)
#include <xmmintrin.h>
#endif

#include "console/float_flags.h"

namespace console {
namespace {

// The flags raised, as fetestexcept gives them. mingw-w64's fetestexcept
// asks the processor whether it has SSE (the CPUID instruction) on every
// call, which a virtual machine traps at some 5 microseconds, and a number
// read asks twice. Every x86-64 processor has SSE: on Windows the x87
// status word and the SSE status register are read as fetestexcept reads
// them, without asking.
int raised_in_processor(int excepts) {
#if defined(_WIN32) && defined(__x86_64__)
    return (__builtin_ia32_fnstsw() | static_cast<int>(_mm_getcsr())) & excepts;
#else
    return std::fetestexcept(excepts);
#endif
}

}  // namespace

// An overflow is always inexact too, as the hardware reports it.
void raise_float_flags(int flags) {
    int raised = ((flags & float_invalid) != 0 ? FE_INVALID : 0) |
                 ((flags & float_divide_by_zero) != 0 ? FE_DIVBYZERO : 0) |
                 ((flags & float_overflow) != 0 ? FE_OVERFLOW | FE_INEXACT : 0);
    std::feraiseexcept(raised);
}

int raised_float_flags() {
    int raised = raised_in_processor(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    return ((raised & FE_INVALID) != 0 ? float_invalid : 0) |
           ((raised & FE_DIVBYZERO) != 0 ? float_divide_by_zero : 0) |
           ((raised & FE_OVERFLOW) != 0 ? float_overflow : 0);
}

void clear_float_flags(int flags) {
    std::feclearexcept(((flags & float_invalid) != 0 ? FE_INVALID : 0) |
                       ((flags & float_divide_by_zero) != 0 ? FE_DIVBYZERO : 0) |
                       ((flags & float_overflow) != 0 ? FE_OVERFLOW : 0));
}

}  // namespace console
