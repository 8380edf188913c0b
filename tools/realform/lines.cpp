// SPDX-License-Identifier: MIT
#include "tools/realform/lines.h"

#include <utility>

namespace realform {

lines::lines(std::size_t width, std::size_t label_width) : width_(width), label_width_(label_width) {
    // However long the labels, a line keeps room for some words after them.
    constexpr std::size_t least_room = 20;
    if (width_ < label_width_ + 2 + least_room) width_ = label_width_ + 2 + least_room;
}

void lines::add(std::string_view label, std::string_view text) {
    std::string first(label);
    first.resize(label_width_, ' ');
    first += text;
    add_wrapped(first, label_width_);
}

void lines::add_set_in(std::string_view text) {
    const std::size_t indent = label_width_ + 2;
    std::string line(indent, ' ');
    line += text;
    add_wrapped(line, indent);
}

// The text from `indent` on is wrapped; what comes before it is the label,
// which stands on the first line only.
void lines::add_wrapped(std::string_view text, std::size_t indent) {
    std::string line(text.substr(0, indent));
    std::size_t used = 0;  // characters after the indent on this line
    const std::size_t room = width_ - indent;
    std::size_t i = indent;
    while (i <= text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        std::size_t word = end - i;
        // A word that fits on a line of its own goes there when it does
        // not fit after the others; a longer one begins where they end.
        if (used > 0 && used + 1 + word > room && (word <= room || used + 2 > room)) {
            finish(line);
            line.assign(indent, ' ');
            used = 0;
        } else if (used > 0) {
            line += ' ';
            ++used;
        }
        while (word > room - used) {
            std::size_t part = room - used;
            line.append(text.substr(i, part));
            finish(line);
            line.assign(indent, ' ');
            used = 0;
            i += part;
            word -= part;
        }
        line.append(text.substr(i, word));
        used += word;
        i = end + 1;
    }
    finish(line);
}

void lines::finish(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    for (char& c : line)
        if (c == unbroken_blank) c = ' ';
    text_ += line;
    text_ += '\n';
}

}  // namespace realform
