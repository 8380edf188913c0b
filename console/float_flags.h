// SPDX-License-Identifier: MIT
// The floating-point exception flags that the error stop looks at.
//
// Where the C library has them (FE_OVERFLOW and the others), these are the
// processor's own sticky flags, which the programs' arithmetic and the
// console's software arithmetic raise alike. WebAssembly has none: there
// the console keeps flags of its own, which only its own arithmetic raises,
// and the programs' arithmetic shows its errors only in its results (see
// stop_on_floating_point_error(float)).
#pragma once

#include <cfenv>

namespace console {

enum float_flag : int { float_invalid = 1, float_divide_by_zero = 2, float_overflow = 4 };

#if defined(FE_INVALID) && defined(FE_DIVBYZERO) && defined(FE_OVERFLOW)
inline constexpr bool processor_raises_float_flags = true;
#else
inline constexpr bool processor_raises_float_flags = false;
#endif

// Raises the flags (a combination of float_flag), as the operation that
// failed would have raised them in hardware.
void raise_float_flags(int flags);

// Which of the flags are raised.
int raised_float_flags();

}  // namespace console
