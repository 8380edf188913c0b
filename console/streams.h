// SPDX-License-Identifier: MIT
// The two console streams, cout on standard output and cin on standard
// input, and the end of a run.
//
// cout passes each write on at once to a terminal or other character
// device and collects it in a 512-byte buffer otherwise, passed on when
// full, at endl, before cin reads and at the end of the run. cin reads by
// the reading rules and is tied to cout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/reading.h"

namespace console {

class ostream {
public:
    // What the descriptor is (a terminal, a pipe, a file) is looked at on
    // the first write.
    explicit constexpr ostream(int fd) : fd_(fd) {}
    ostream(const ostream&) = delete;
    ostream& operator=(const ostream&) = delete;
    // Passes on what is still buffered.
    ~ostream() { flush(); }

    ostream& operator<<(const char* text);
    ostream& operator<<(char c);
    ostream& operator<<(std::int16_t value);
    ostream& operator<<(float value);
    ostream& operator<<(ostream& (*manipulator)(ostream&)) { return manipulator(*this); }

    // Passes all buffered output on.
    void flush();

    // The descriptor, for the end of the run, which closes it.
    int fd() const { return fd_; }

private:
    // Whether the bytes are collected in the buffer, to be passed on later:
    // for a file or pipe, and for a terminal whose output waits anyway
    // (platform::terminal_output_waits). A terminal and any other character
    // device otherwise get every write at once.
    bool collects() const { return collects_; }
    // Whether they are shown as letters on a terminal.
    bool shows_on_terminal() const { return shows_on_terminal_; }

    // Looks at what the descriptor is, on the first write.
    void find_device();
    void write(const char* data, std::size_t size);
    void pass_on(const char* data, std::size_t size);

    int fd_;
    bool device_found_ = false;
    bool collects_ = false;
    bool shows_on_terminal_ = false;
    std::size_t used_ = 0;
    // What is collected goes out in blocks of this size, as the old runtime
    // wrote them, or sooner at endl, before a read and at the end.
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

// The program's two streams, and the end of its run in their one owner's
// destructor. That runs after main has returned (exit runs the destructors
// of static objects) and before the members themselves go, so the end of
// the run sees both streams whole; the members then go in reverse order,
// cin before cout, and neither needs the other any more.
class standard_streams {
public:
    constexpr standard_streams() = default;
    standard_streams(const standard_streams&) = delete;
    standard_streams& operator=(const standard_streams&) = delete;
    // The end of a run as the standard command-line tools make it: the
    // error stop's test, the flush and a checked close of standard output,
    // then a read error taken for the end of the input still told.
    ~standard_streams();

    ostream out{1};
    istream in{0, out};
};

extern standard_streams standard;
extern ostream& cout;
extern istream& cin;

}  // namespace console
