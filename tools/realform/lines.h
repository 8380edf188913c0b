// SPDX-License-Identifier: MIT
// The lines of an explanation: a label in the first column, the text after
// it wrapped at its blanks onto lines that leave the label's column empty.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace realform {

// A blank that no line break may take, as inside a quoted text: written
// as a blank.
inline constexpr char unbroken_blank = '\x01';

// A word longer than a line (the digits of an exact value) is broken where
// the room ends and goes on at the start of the next line.
class lines {
public:
    // Lines of at most `width` columns, the labels in a column of
    // `label_width` (the widest label and a blank at least).
    lines(std::size_t width, std::size_t label_width);

    // A line of its own, from the first column on.
    void heading(std::string_view text) { add_wrapped(text, 0); }
    void add(std::string_view label, std::string_view text);
    // A line more under the last label.
    void add(std::string_view text) { add("", text); }
    // A line under the last label, set in by two more.
    void add_set_in(std::string_view text);
    void blank_line() { text_ += '\n'; }
    std::string take() { return std::move(text_); }

private:
    void add_wrapped(std::string_view text, std::size_t indent);
    void finish(std::string& line);

    std::size_t width_;
    std::size_t label_width_;
    std::string text_;
};

}  // namespace realform
