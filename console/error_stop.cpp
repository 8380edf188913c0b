// SPDX-License-Identifier: MIT
#include "console/error_stop.h"

#include <cmath>
#include <cstring>

#include "console/float_flags.h"
#include "console/platform.h"

namespace console {
namespace {

[[noreturn]] void stop(int raised) {
    const char* kind = (raised & float_invalid) != 0          ? "Domain"
                       : (raised & float_divide_by_zero) != 0 ? "Divide by 0"
                                                              : "Overflow";
    char message[96] = "Floating point error: ";
    std::strcat(message, kind);
    // The last line ends in a carriage return and a line feed whatever the
    // system's own line end is; where that is CR LF already, the line break
    // alone gives it.
    std::strcat(message, ".\nAbnormal program termination");
    std::strcat(message, platform::line_end_is_cr_lf ? "\n" : "\r\n");
    // One write, and no retry: the run is over whatever standard error does.
    platform::write_text(2, message, std::strlen(message));
    platform::end_process(3);
}

}  // namespace

void stop_on_floating_point_error() {
    if (int raised = raised_float_flags(); raised != 0) stop(raised);
}

void stop_on_floating_point_error(float written) {
    stop_on_floating_point_error();
    if (!processor_raises_float_flags && !std::isfinite(written)) stop(std::isnan(written) ? float_invalid : float_overflow);
}

}  // namespace console
