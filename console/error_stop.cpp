// SPDX-License-Identifier: MIT
// The floating-point error stop: the message, its two line ends, status 3.
#include "console/error_stop.h"

#include <cstring>

#include "console/float_flags.h"
#include "console/platform.h"
#include "console/run_record.h"

namespace console {
namespace {

[[noreturn]] void stop(int raised) {
    run_record::error_stop(raised);
    const char* kind = (raised & float_invalid) != 0          ? "Domain"
                       : (raised & float_divide_by_zero) != 0 ? "Divide by 0"
                                                              : "Overflow";
    char first_line[64] = "Floating point error: ";
    std::strcat(first_line, kind);
    std::strcat(first_line, ".\n");
    // The first line ends in the system's line end; the last one in a
    // carriage return and a line feed, as it always did, on every system.
    static constexpr char last_line[] = "Abnormal program termination\r\n";
    // No retry: the run is over whatever standard error does.
    platform::write_text(2, first_line, std::strlen(first_line));
    platform::write_bytes(2, last_line, sizeof last_line - 1);
    platform::end_process(3);
}

}  // namespace

void stop_on_floating_point_error() {
    if (int raised = raised_float_flags(); raised != 0) stop(raised);
}

}  // namespace console
