// SPDX-License-Identifier: MIT
// The two console streams: cout on standard output, cin on standard input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/reading.h"

namespace console {

class ostream {
public:
    // The program's cout; what the descriptor is (a terminal, a pipe, a
    // file) is looked at on the first write.
    explicit constexpr ostream(int fd) : fd_(fd) {}
    ostream(const ostream&) = delete;
    ostream& operator=(const ostream&) = delete;
    // The normal end: what is still buffered is written.
    ~ostream();

    ostream& operator<<(const char* text);
    ostream& operator<<(char c);
    ostream& operator<<(std::int16_t value);
    ostream& operator<<(float value);
    ostream& operator<<(ostream& (*manipulator)(ostream&)) { return manipulator(*this); }

    // Passes all buffered output on.
    void flush();

private:
    enum class mode : unsigned char { unknown, buffered, unbuffered, unbuffered_utf8 };

    void write(const char* data, std::size_t size);
    // What write does when the data does not simply fit the buffer.
    void write_through(const char* data, std::size_t size);
    void pass_on(const char* data, std::size_t size);

    int fd_;
    mode mode_ = mode::unknown;
    std::size_t used_ = 0;
    // A terminal or other character device gets every write at once;
    // anything else gets blocks of this size, as the old runtime wrote them.
    char buffer_[512] = {};
};

ostream& endl(ostream& out);

class istream {
public:
    // Before each read the tied stream is flushed, so that a prompt without
    // a line break is visible while the program waits.
    constexpr istream(int fd, ostream& tied) : source_(fd), tied_(&tied) {}
    istream(std::string_view text, ostream& tied) : source_(text), tied_(&tied) {}

    istream& operator>>(std::int16_t& target);
    istream& operator>>(float& target);

    // Once failed, a stream stays failed: every later read stores nothing.
    bool fail() const { return failed_; }
    // The input has ended; a read that met the end before a number failed.
    bool eof() const { return source_.at_end(); }

private:
    bool start_read();

    byte_source source_;
    ostream* tied_;
    bool failed_ = false;
};

extern ostream cout;
extern istream cin;

}  // namespace console
