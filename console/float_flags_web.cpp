// SPDX-License-Identifier: MIT
// The floating-point flags in WebAssembly, which has none: the console
// keeps its own. Its software arithmetic raises them where it fails, and
// the web build's watch of the programs' own real operations raises them
// after each operation that would have raised them (run_record_web.cpp).
#include "console/float_flags.h"
#include "console/run_record.h"

namespace console {
namespace {
int raised_flags = 0;
}

void raise_float_flags(int flags) {
    run_record::flags_raised(flags);
    raised_flags |= flags;
}
int raised_float_flags() { return raised_flags; }
void clear_float_flags(int flags) { raised_flags &= ~flags; }

}  // namespace console
