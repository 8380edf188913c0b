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
    // What the destructor does. The program's cout ends the run as the
    // standard command-line tools end it: the error stop's test, the flush,
    // and a checked close of standard output. Any other stream only flushes.
    enum class at_end : unsigned char { flush, end_the_run };

    // What the descriptor is (a terminal, a pipe, a file) is looked at on
    // the first write.
    explicit constexpr ostream(int fd, at_end end = at_end::flush) : fd_(fd), at_end_(end) {}
    ostream(const ostream&) = delete;
    ostream& operator=(const ostream&) = delete;
    ~ostream();

    ostream& operator<<(const char* text);
    ostream& operator<<(char c);
    ostream& operator<<(std::int16_t value);
    ostream& operator<<(float value);
    ostream& operator<<(ostream& (*manipulator)(ostream&)) { return manipulator(*this); }

    // Passes all buffered output on.
    void flush();

private:
    // The modes that collect output in the buffer come first, so that one
    // comparison tells them.
    enum class mode : unsigned char { buffered, held_terminal, unknown, unbuffered, terminal };

    void write(const char* data, std::size_t size);
    // What write does when the data does not simply fit the buffer.
    void write_through(const char* data, std::size_t size);
    void pass_on(const char* data, std::size_t size);

    void end_the_run();

    int fd_;
    at_end at_end_;
    mode mode_ = mode::unknown;
    std::size_t used_ = 0;
    // A terminal or other character device gets every write at once (or, in
    // held_terminal, when the program waits); anything else gets blocks of
    // this size, as the old runtime wrote them.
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
    // Why the input could not be read, as an error number; 0 when it could.
    int read_error() const { return source_.read_error(); }

private:
    bool start_read();

    byte_source source_;
    ostream* tied_;
    bool failed_ = false;
};

extern ostream cout;
extern istream cin;

}  // namespace console
