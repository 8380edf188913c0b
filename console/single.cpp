// SPDX-License-Identifier: MIT
#include "console/single.h"

#include "console/extended.h"
#include "console/float_flags.h"

namespace console {

float extended::to_float() const {
    if (is_zero()) return negative_ ? -0.0f : 0.0f;
    // exponent_ is the power of two of bit 63, hence the 63 subtracted to weigh the significand's
    // last bit.
    return round_to_single(negative_, significand_, exponent_ - 63, false, on_overflow::infinity_and_flag);
}

}  // namespace console
