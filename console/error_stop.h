// SPDX-License-Identifier: MIT
// The floating-point error stop.
#pragma once

namespace console {

// When the programs' real arithmetic has raised an invalid operation, a
// division by zero or an overflow, ends the run as the old runtime did:
// the message on standard error, status 3, and whatever standard output
// still holds in its buffer is dropped, never written.
//
// The streams call this before every operation. The arithmetic's flags
// are sticky, so the stop needs no trap: it works the same on processors
// that cannot trap floating-point exceptions, and the run ends before any
// later output, exactly where a trap would have ended it as far as anyone
// can see. The console's own conversions raise none of these flags.
void stop_on_floating_point_error();

// As above, before a real is written. Where the processor raises no flags
// the console can see (WebAssembly), the programs' own arithmetic shows its
// errors only in its results: an infinity stops the run as the overflow
// that made it, a NaN as the invalid operation. Where it does, an infinity
// or a NaN has raised its flag already.
void stop_on_floating_point_error(float written);

}  // namespace console
