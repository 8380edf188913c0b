// SPDX-License-Identifier: MIT
// The floating-point error stop.
#pragma once

namespace console {

// When real arithmetic has raised an invalid operation, a division by zero
// or an overflow, ends the run as the old runtime did: "Floating point
// error: KIND." and "Abnormal program termination" on standard error,
// status 3, and whatever standard output still holds in its buffer is
// dropped, never written.
//
// The streams call this before every operation and at the end of the run.
// The flags are sticky, so the stop needs no trap: it works the same on
// processors that cannot trap floating-point exceptions, and the run ends
// before any later output, exactly where a trap would have ended it as far
// as anyone can see. The console's own conversions raise none of these
// flags.
void stop_on_floating_point_error();

}  // namespace console
