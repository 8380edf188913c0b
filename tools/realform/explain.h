// SPDX-License-Identifier: MIT
// A number explained the way the programs read and print it: what the
// reading rules take of a text, the value they store, and each step of the
// real form that decides the digits printed; or a value as a program held
// it, given by its bits.
//
// The explanation reads the console's own results: the reading rules'
// gathered number and how far they went, the record of the real form's
// steps, and the layout of that record, which is what the programs print.
// It returns text, so that the command line and the web page show the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/byte_source.h"
#include "tools/realform/quoting.h"

namespace realform {

// The widest line of an explanation unless told otherwise: it fits an
// 80-column terminal.
inline constexpr std::size_t line_width = 80;
// The narrowest line that an explanation can be asked for: its labels take
// 11 columns and the lines set in under them 2 more, and a phone's panel
// holds about 40.
inline constexpr std::size_t narrowest_line_width = 40;

struct explanation {
    // The plain answer (at most three lines at 80 columns: the value
    // stored, why it prints as it does, what %g and the shortest form give),
    // a blank line, then the steps. Short lines of plain ASCII, each ending
    // in "\n", none wider than the width asked for.
    std::string text;
    // How much of the text the plain answer takes, its last line end
    // included.
    std::size_t answer_size = 0;
    // Whether the reading rules found a number in the text.
    bool read = false;

    std::string_view answer() const { return std::string_view(text).substr(0, answer_size); }
};

// A text as a read meets it: its bytes, handed to the reading rules in
// pieces, and once the read is done, the start and the end of the whole
// text, of what the read took and of what it left. Only the starts and
// ends are kept, so that a text of any length is explained in constant
// room.
class text_source : public console::byte_pieces {
public:
    // After a read that took `taken` bytes: the rest of the text gone
    // through, and the three parts.
    virtual void split(std::uint64_t taken, text_sample& whole, text_sample& took, text_sample& left) = 0;

protected:
    ~text_source() = default;
};

// The text as the real reading rule reads it into a float, and the value
// through the real form, in lines of at most `width` columns (a width
// below narrowest_line_width is taken as that).
explanation explain_real(text_source& text, std::size_t width = line_width);
explanation explain_real(std::string_view text, std::size_t width = line_width);
// The text as the integer reading rule reads it into a 16-bit integer.
explanation explain_integer(text_source& text, std::size_t width = line_width);
explanation explain_integer(std::string_view text, std::size_t width = line_width);

// The float with these bits, as a program holds it: what is stored and how
// it prints. An infinity or a NaN, which no program prints, is said to be
// one.
explanation explain_float_bits(std::uint32_t bits, std::size_t width = line_width);
// The 16-bit integer with these bits.
explanation explain_integer_bits(std::uint16_t bits, std::size_t width = line_width);

}  // namespace realform
