// SPDX-License-Identifier: MIT
// What every fuzz target checks besides crashes and sanitizer reports: the
// console's reading and forms raise no floating-point error of their own,
// which would end a program's run with the error stop.
#pragma once

#include <cfenv>
#include <cstdio>
#include <cstdlib>

inline void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

// The fuzzer's own arithmetic between runs (its schedule takes logarithms)
// may leave flags: each run starts with none.
inline void clear_floating_point_flags() { std::feclearexcept(FE_ALL_EXCEPT); }

inline void require_no_floating_point_error(const char* where) {
    require(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW) == 0, where);
    clear_floating_point_flags();
}
