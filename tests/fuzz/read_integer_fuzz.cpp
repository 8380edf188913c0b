// SPDX-License-Identifier: MIT
// Arbitrary bytes through the integer reading, read after read until one
// fails; each value read must have the decimal form std::to_string gives.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/reading.h"
#include "console/real_form.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_floating_point_flags();
    console::byte_source in(std::string_view(reinterpret_cast<const char*>(data), size));
    std::int16_t value = 0;
    while (console::read_integer(in, value)) {
        char form[console::number_form_size];
        require(std::string(form, console::format_integer(value, form)) == std::to_string(value), "integer form");
    }
    require_no_floating_point_error("read_integer");
    return 0;
}
