// SPDX-License-Identifier: MIT
#include "tools/realform/input_lines.h"

#include <cstring>
#include <string_view>

#include "console/platform.h"

namespace realform {
namespace {

// Cuts the bytes read from one descriptor into lines, handed out in pieces that mostly point
// straight into the shared buffer and so last only until the next refill. next_line starts a line,
// next samples the piece already taken before fetching another, and split divides the line where
// the reading stopped. All three rely on next_piece to find the line's end.
const unsigned char carriage_return = '\r';

std::string_view bytes(const unsigned char* start, const unsigned char* end) {
    return {reinterpret_cast<const char*>(start), static_cast<std::size_t>(end - start)};
}

}  // namespace

bool input_lines::fill() {
    if (input_ended_) return false;
    long n = console::platform::read_some(fd_, buffer_, sizeof buffer_, &read_error_);
    if (n <= 0) {
        input_ended_ = true;
        return false;
    }
    begin_ = 0;
    end_ = static_cast<std::size_t>(n);
    return true;
}

bool input_lines::next_line() {
    const unsigned char* start;
    const unsigned char* end;
    // Skips what was not taken of the old line; before the first line line_ended_ is already true,
    // so nothing is skipped.
    while (next_piece(start, end)) {}
    if (begin_ == end_ && !fill()) return false;
    line_ended_ = false;
    piece_start_ = piece_end_ = nullptr;
    before_piece_ = 0;
    whole_ = text_sample();
    took_ = text_sample();
    return true;
}

bool input_lines::next_piece(const unsigned char*& start, const unsigned char*& end) {
    while (!line_ended_) {
        if (begin_ == end_ && !fill()) {
            line_ended_ = true;
            // At the end of the input a held return belongs to the line and goes out as its last
            // piece; after a failed read it is dropped.
            if (!return_held_ || read_error_ != 0) return false;
            return_held_ = false;
            start = &carriage_return;
            end = start + 1;
            return true;
        }
        if (return_held_) {
            return_held_ = false;
            if (buffer_[begin_] == '\n') {
                ++begin_;
                line_ended_ = true;
                return false;
            }
            // buffer_ has been refilled since the return was read, so the piece points at the
            // constant: reads of "12\r" and "5\n" give "12", "\r" and "5".
            start = &carriage_return;
            end = start + 1;
            return true;
        }
        const unsigned char* at = buffer_ + begin_;
        std::size_t size = end_ - begin_;
        const void* line_feed = std::memchr(at, '\n', size);
        if (line_feed != nullptr) {
            size = static_cast<std::size_t>(static_cast<const unsigned char*>(line_feed) - at);
            begin_ += size + 1;
            line_ended_ = true;
            if (size > 0 && at[size - 1] == '\r') --size;
            if (size == 0) return false;
        } else {
            begin_ = end_;
            if (at[size - 1] == '\r') {
                return_held_ = true;
                if (--size == 0) continue;
            }
        }
        start = at;
        end = at + size;
        return true;
    }
    return false;
}

bool input_lines::next(const unsigned char*& start, const unsigned char*& end) {
    // The reading asks for more only once it has taken the whole piece.
    whole_.add(bytes(piece_start_, piece_end_));
    took_.add(bytes(piece_start_, piece_end_));
    before_piece_ += static_cast<std::uint64_t>(piece_end_ - piece_start_);
    piece_start_ = piece_end_ = nullptr;
    if (!next_piece(start, end)) return false;
    piece_start_ = start;
    piece_end_ = end;
    return true;
}

void input_lines::split(std::uint64_t taken, text_sample& whole, text_sample& took, text_sample& left) {
    // taken counts from the start of the line and must fall within the current piece: with 4096
    // bytes before it and taken at 4100, the cut is 4 bytes in.
    const unsigned char* cut = piece_start_ + (taken - before_piece_);
    whole_.add(bytes(piece_start_, piece_end_));
    took_.add(bytes(piece_start_, cut));
    left.add(bytes(cut, piece_end_));
    piece_start_ = piece_end_ = nullptr;
    const unsigned char* start;
    const unsigned char* end;
    while (next_piece(start, end)) {
        whole_.add(bytes(start, end));
        left.add(bytes(start, end));
    }
    whole = whole_;
    took = took_;
}

}  // namespace realform
