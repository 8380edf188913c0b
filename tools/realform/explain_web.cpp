// SPDX-License-Identifier: MIT
// The explanation for the web page, which calls it through WebAssembly:
// the same text as the command line shows.
//
// The page's side of it:
//
//   const bytes = new TextEncoder().encode(text);
//   const at = module._malloc(bytes.length + 1);      // +1: never 0 bytes
//   module.HEAPU8.set(bytes, at);
//   const answer = module.UTF8ToString(module._realform_explain(at, bytes.length, asInteger, columns));
//   module._free(at);
//
// realform_explain(text, length, as_integer, columns) explains the length
// bytes at text, any number of them (the text itself is not kept), as a
// real, or as an integer when as_integer is not 0; realform_explain_bits
// (bits, as_integer, columns) the float with those bits, or with as_integer
// the 16-bit integer of their low 16. Lines are at most `columns` wide (40
// at the least; 80 when columns is 0 or less). Each returns a NUL-terminated
// UTF-8 text (plain ASCII) valid until the next call of either: the plain
// answer, then a blank line, then the steps, so that the page can fold the
// steps by splitting at the first blank line ("\n\n").
//
// The text goes through the module's heap, not its stack, so that any
// length works and nothing is left behind: the explanation's memory is
// bounded whatever the length, and a text too large for the heap fails in
// the page's own malloc (0 returned), before the module is called, which
// leaves it as usable as before.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/realform/explain.h"

namespace {

std::size_t width_of(int columns) { return columns > 0 ? static_cast<std::size_t>(columns) : realform::line_width; }

// The last explanation, kept for the page until the next call.
const char* kept(realform::explanation e) {
    static std::string last;
    last = std::move(e.text);
    return last.c_str();
}

}  // namespace

extern "C" const char* realform_explain(const char* text, std::size_t length, int as_integer, int columns) {
    std::string_view bytes(text, text != nullptr ? length : 0);
    return kept(as_integer != 0 ? realform::explain_integer(bytes, width_of(columns))
                                : realform::explain_real(bytes, width_of(columns)));
}

extern "C" const char* realform_explain_bits(std::uint32_t bits, int as_integer, int columns) {
    return kept(as_integer != 0 ? realform::explain_integer_bits(static_cast<std::uint16_t>(bits), width_of(columns))
                                : realform::explain_float_bits(bits, width_of(columns)));
}
