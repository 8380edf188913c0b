// SPDX-License-Identifier: MIT
// A number explained the way the programs read and print it: what the
// reading rules take of a text, the value they store, and each step of the
// real form that decides the digits printed.
//
// The explanation reads the console's own results: the reading rules'
// gathered number and how far they went, the record of the real form's
// steps, and the layout of that record, which is what the programs print.
// It returns text, so that the command line and the web page show the same.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace realform {

// The widest line of an explanation unless told otherwise: it fits an
// 80-column terminal.
inline constexpr std::size_t line_width = 80;
// The narrowest line that an explanation can be asked for: its labels take
// 11 columns and the lines set in under them 2 more, and a phone's panel
// holds about 40.
inline constexpr std::size_t narrowest_line_width = 40;

struct explanation {
    // Short labelled lines of plain ASCII, each ending in "\n", none wider
    // than the width asked for.
    std::string text;
    // Whether the reading rules found a number in the text.
    bool read = false;
};

// The text as the real reading rule reads it into a float, and the value
// through the real form, in lines of at most `width` columns (a width
// below narrowest_line_width is taken as that).
explanation explain_real(std::string_view text, std::size_t width = line_width);
// The text as the integer reading rule reads it into a 16-bit integer.
explanation explain_integer(std::string_view text, std::size_t width = line_width);

}  // namespace realform
