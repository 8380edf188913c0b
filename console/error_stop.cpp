// SPDX-License-Identifier: MIT
#include "console/error_stop.h"

#include <cfenv>
#include <cstring>

#include "console/platform.h"

namespace console {

void stop_on_floating_point_error() {
    int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised == 0) return;
    const char* kind = (raised & FE_INVALID) != 0 ? "Domain" : (raised & FE_DIVBYZERO) != 0 ? "Divide by 0" : "Overflow";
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

}  // namespace console
