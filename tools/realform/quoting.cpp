// SPDX-License-Identifier: MIT
#include "tools/realform/quoting.h"

#include <cstdio>

#include "tools/realform/lines.h"
#include "tools/realform/translation.h"

namespace realform {

// Keeps a bounded sample of a text as its pieces arrive and turns it into an escaped quotation.
// add fills the start buffer once and overwrites the ring without end, and quoted joins both when
// the text was too long to keep whole.
void text_sample::add(std::string_view piece) {
    for (char c : piece) {
        if (size_ < sizeof start_) start_[size_] = c;
        end_[size_ % quoted_bytes] = c;
        ++size_;
    }
}

std::string_view text_sample::start() const {
    return whole() ? std::string_view(start_, static_cast<std::size_t>(size_)) : std::string_view(start_, quoted_bytes);
}

std::string text_sample::end() const {
    std::string text;
    // Reads the ring from its oldest byte: after 50 bytes that is slot 50 % 24 = 2, which holds
    // byte 26, and the walk ends at byte 49.
    for (std::size_t i = 0; i < quoted_bytes; ++i) text += end_[(size_ + i) % quoted_bytes];
    return text;
}

namespace {

std::string in_quotes(std::string_view text) {
    std::string q = "\"";
    for (char byte : text) {
        auto c = static_cast<unsigned char>(byte);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += byte;
        } else if (c == ' ') {
            // A 0x01 byte in the text itself is escaped as \x01 below, so it cannot be confused
            // with this marker.
            q += unbroken_blank;
        } else if (c > ' ' && c < 0x7f) {
            q += byte;
        } else if (c == '\t') {
            q += "\\t";
        } else if (c == '\n') {
            q += "\\n";
        } else if (c == '\r') {
            q += "\\r";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            q += escaped;
        }
    }
    return q + '"';
}

}  // namespace

std::string quoted(const text_sample& text) {
    if (text.whole()) return in_quotes(text.start());
    return said(translated("%s...%s (%s bytes)"),
                {in_quotes(text.start()), in_quotes(text.end()), std::to_string(text.size())});
}

std::string quoted(std::string_view text) { return quoted(text_sample(text)); }

}  // namespace realform
