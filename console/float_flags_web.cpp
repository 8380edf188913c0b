// SPDX-License-Identifier: MIT
// The floating-point flags in WebAssembly, which has none: the console
// keeps its own. Its software arithmetic raises them where it fails; the
// programs' own arithmetic cannot, and its errors show only in its
// results, which end up written.
#include <cmath>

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

void raise_float_flags_shown_by(float written) {
    if (std::isnan(written)) raise_float_flags(float_invalid);
    if (std::isinf(written)) raise_float_flags(float_overflow);
}

}  // namespace console
