// SPDX-License-Identifier: MIT
// Arbitrary bytes through the real reading, read after read until one
// fails, and every value read through the real form.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/reading.h"
#include "console/real_form.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_floating_point_flags();
    console::byte_source in(std::string_view(reinterpret_cast<const char*>(data), size));
    float value = 0;
    while (console::read_real(in, value)) {
        require(std::isfinite(value), "a real read is finite");
        char form[console::number_form_size];
        require(console::format_real(value, form) <= sizeof form, "real form length");
    }
    require_no_floating_point_error("read_real");
    return 0;
}
