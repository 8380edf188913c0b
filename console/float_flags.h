// SPDX-License-Identifier: MIT
// The floating-point error flags that the error stop tests: invalid
// operation, division by zero and overflow.
//
// Each kind of system has its own source, as for the system calls. Where
// the processor keeps sticky flags (float_flags_processor.cpp), these are
// its own, raised alike by the programs' arithmetic and the console's
// software arithmetic. WebAssembly has none (float_flags_web.cpp): there
// the console keeps flags of its own, raised by its own arithmetic and,
// after each real operation of the programs' own code, as the processor
// would have raised them (operation_flags.h, run_record_web.cpp).
#pragma once

namespace console {

enum float_flag : int { float_invalid = 1, float_divide_by_zero = 2, float_overflow = 4 };

// Raises the flags (a combination of float_flag), as the operation that
// failed would have raised them in hardware.
void raise_float_flags(int flags);

// Which of the flags are raised.
int raised_float_flags();

// Lowers the flags again (a combination of float_flag): those that a
// conversion of the console's raised, which are no error of the program's.
void clear_float_flags(int flags);

}  // namespace console
