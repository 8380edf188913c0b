// SPDX-License-Identifier: MIT
// A text quoted as it could be typed again, however long it is: a long
// text by its start and its end, which are all that is kept of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace realform {

// The start and the end of a text and its length, in constant room: the
// text can come in pieces of any size and be of any length.
class text_sample {
public:
    // A text of up to twice this many bytes is kept whole; a longer one is
    // quoted by this many bytes of its start and of its end.
    static constexpr std::size_t quoted_bytes = 24;

    text_sample() = default;
    explicit text_sample(std::string_view text) { add(text); }

    void add(std::string_view piece);
    std::uint64_t size() const { return size_; }
    bool whole() const { return size_ <= sizeof start_; }
    // The whole text when it is kept whole; else its first quoted_bytes.
    std::string_view start() const;
    // The last quoted_bytes of a text not kept whole.
    std::string end() const;

private:
    std::uint64_t size_ = 0;
    char start_[2 * quoted_bytes] = {};
    char end_[quoted_bytes] = {};  // a ring: the byte at size_ % quoted_bytes is the oldest
};

// The text in quotes: printable ASCII as it is (a quote and a backslash
// escaped), everything else as \t, \n, \r or \xNN; a long text as its
// start and its end in quotes, and its length.
std::string quoted(const text_sample& text);
std::string quoted(std::string_view text);

}  // namespace realform
