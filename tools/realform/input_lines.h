// SPDX-License-Identifier: MIT
// The lines of standard input, each handed to the reading rules as a text
// of its own, in constant memory however long a line is: the bytes come
// through one buffer, and of each line only its start and end are kept.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/realform/explain.h"

namespace realform {

// A line ends at a line feed, or at the end of the input; a carriage
// return just before the line feed is no part of it. Reads wait and retry
// as the programs' reads do (a non-blocking input, a signal); a read that
// fails ends the input, and read_error tells why.
class input_lines final : public text_source {
public:
    explicit input_lines(int fd) : fd_(fd) {}

    // Begins the next line, after what is left of this one: false at the
    // end of the input or when it could not be read.
    bool next_line();
    // The error number of a read that failed, 0 when none did.
    int read_error() const { return read_error_; }

    bool next(const unsigned char*& start, const unsigned char*& end) override;
    void split(std::uint64_t taken, text_sample& whole, text_sample& took, text_sample& left) override;

private:
    bool next_piece(const unsigned char*& start, const unsigned char*& end);
    bool fill();

    int fd_;
    int read_error_ = 0;
    bool input_ended_ = false;
    bool line_ended_ = true;
    // A carriage return at the end of what one read brought, held until
    // the next shows whether a line feed follows.
    bool return_held_ = false;
    std::size_t begin_ = 0;  // the bytes at hand are buffer_[begin_, end_)
    std::size_t end_ = 0;
    // The piece the reading has now, and the line's bytes in the pieces
    // before it, which it took whole.
    const unsigned char* piece_start_ = nullptr;
    const unsigned char* piece_end_ = nullptr;
    std::uint64_t before_piece_ = 0;
    text_sample whole_;
    text_sample took_;
    unsigned char buffer_[4096] = {};
};

}  // namespace realform
