// SPDX-License-Identifier: MIT
// The reading rules: how an integer and a real are taken from the input.
#pragma once

#include <cstdint>

#include "console/byte_source.h"

namespace console {

// Each returns true when it stored a value. A false return leaves the
// variable as it was; the caller's stream is failed from then on.
bool read_integer(byte_source& in, std::int16_t& target);
bool read_real(byte_source& in, float& target);

}  // namespace console
