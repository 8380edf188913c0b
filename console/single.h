// SPDX-License-Identifier: MIT
// Rounding an exact binary value to single precision.
#pragma once

#include <cstdint>

namespace console {

// The single-precision value nearest to (significand + tail) * 2^exp2, ties
// to even, denormals included. tail stands for what lies below the
// significand's last bit: nothing when below_is_zero, otherwise something
// strictly between 0 and 1 of that bit. The significand must be non-zero
// and, when below_is_zero is false, hold at least 26 bits so that the tail
// can only break a tie. A value beyond the range gives infinity and sets
// *overflow.
float round_to_single(bool negative, std::uint64_t significand, std::int32_t exp2, bool below_is_zero,
                      bool* overflow);

}  // namespace console
