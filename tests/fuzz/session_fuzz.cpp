// SPDX-License-Identifier: MIT
// A program's whole conversation on arbitrary standard input: cin over the
// bytes, tied to a cout, reading integers and reals in the order that the
// first byte's bits give, and writing every value read. Once a read fails
// every later one stores nothing, and the values keep what they held.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/streams.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// A character device: cout passes every write on at once, as on a terminal.
const int null_device = ::open("/dev/null", O_WRONLY | O_CLOEXEC);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_floating_point_flags();
    if (size == 0) return 0;
    unsigned order = data[0];
    console::ostream out(null_device);
    console::istream in(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), out);
    bool failed = false;
    for (int i = 0; i < 8; ++i) {
        out << "\nGeben Sie ein: ";
        if ((order >> i) & 1) {
            float value = 0.25f, before = value;
            in >> value;
            require(!in.fail() || std::memcmp(&value, &before, sizeof value) == 0, "a failed read stores nothing");
            out << value << '"';
        } else {
            std::int16_t value = 7;
            in >> value;
            require(!in.fail() || value == 7, "a failed read stores nothing");
            out << value << "'-";
        }
        require(!failed || in.fail(), "a failed stream stays failed");
        failed = in.fail();
    }
    out << console::endl;
    require_no_floating_point_error("the conversation");
    return 0;
}
