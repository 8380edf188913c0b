// SPDX-License-Identifier: MIT
// Arbitrary bytes explained as a real and as an integer, in lines of 80
// columns and of a width that the last byte picks: every explanation ends
// in a line feed, has no line wider than its width, and says the text was
// read exactly when the reading rule finds a number in it; only then is
// there a printed form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/reading.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/realform/explain.h"

namespace {

void require_shape(const realform::explanation& e, bool read, std::size_t width) {
    require(!e.text.empty() && e.text.back() == '\n', "the explanation ends in a line feed");
    std::size_t start = 0;
    while (start < e.text.size()) {
        std::size_t end = e.text.find('\n', start);
        require(end - start <= width, "no line is wider than the width");
        for (std::size_t i = start; i < end; ++i)
            require(e.text[i] >= ' ' && e.text[i] < 0x7f, "the explanation is printable ASCII");
        start = end + 1;
    }
    require(e.read == read, "the explanation says the text was read when the reading rule finds a number");
    require((e.text.find("\nPrinted ") != std::string::npos) == read, "a printed form exactly for a number read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_floating_point_flags();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t narrow = realform::narrowest_line_width + (size > 0 ? data[size - 1] % 64 : 0);
    for (std::size_t width : {realform::line_width, narrow}) {
        {
            console::byte_source in(text);
            console::decimal_number number;
            require_shape(realform::explain_real(text, width), console::read_decimal_number(in, number), width);
        }
        {
            console::byte_source in(text);
            console::integer_number number;
            require_shape(realform::explain_integer(text, width), console::read_integer_number(in, number), width);
        }
    }
    require_no_floating_point_error("explaining");
    return 0;
}
