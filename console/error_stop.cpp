// SPDX-License-Identifier: MIT
#include "console/error_stop.h"

#include <unistd.h>

#include <cfenv>
#include <cstring>

namespace console {

void stop_on_floating_point_error() {
    int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    if (raised == 0) return;
    const char* kind = (raised & FE_INVALID) != 0 ? "Domain" : (raised & FE_DIVBYZERO) != 0 ? "Divide by 0" : "Overflow";
    char message[96] = "Floating point error: ";
    std::strcat(message, kind);
    std::strcat(message, ".\nAbnormal program termination\r\n");
    // One write, and no retry: the run is over whatever standard error does.
    ssize_t ignored = ::write(2, message, std::strlen(message));
    (void)ignored;
    ::_exit(3);
}

}  // namespace console
