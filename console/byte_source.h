// SPDX-License-Identifier: MIT
// Where the readers take their bytes from: a descriptor through a buffer,
// or memory.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/digit_scan.h"

namespace console {

// The bytes a byte_source holds already, read with the position in
// registers; running out of them ends the reading here, as if the input
// ended, and is noted.
class buffered_bytes {
public:
    buffered_bytes(const unsigned char* next, const unsigned char* end) : next_(next), end_(end) {}

    int peek() {
        if (next_ != end_) return *next_;
        ran_out_ = true;
        return -1;
    }
    void advance() { ++next_; }
    template <class Take>
    int take_while(Take take) {
        for (; next_ != end_; ++next_)
            if (!take(*next_)) return *next_;
        ran_out_ = true;
        return -1;
    }

    // As take_digits_one_by_one, eight bytes at once where eight are
    // buffered.
    int take_digits(std::uint32_t* value, unsigned char* digits) {
        if (end_ - next_ < 8) return take_digits_one_by_one(*this, value, digits);
        int count = scan_eight_digits(next_, value, digits);
        next_ += count;
        return count;
    }

    bool ran_out() const { return ran_out_; }
    const unsigned char* position() const { return next_; }

private:
    const unsigned char* next_;
    const unsigned char* end_;
    bool ran_out_ = false;
};

// Buffered bytes from a descriptor, or from memory. Only one byte is ever
// looked ahead, and nothing is kept once it is passed, so reading runs in
// constant memory whatever comes in.
class byte_source {
public:
    explicit constexpr byte_source(int fd) : fd_(fd) {}
    explicit byte_source(std::string_view text)
        : next_(reinterpret_cast<const unsigned char*>(text.data())), end_(next_ + text.size()) {}
    byte_source(const byte_source&) = delete;
    byte_source& operator=(const byte_source&) = delete;

    // The next byte, or -1 at the end of the input.
    int peek() {
        if (next_ == end_ && !refill()) return -1;
        return *next_;
    }
    void advance() { ++next_; }

    // Passes the bytes in turn to take(byte) for as long as it returns
    // true, and returns the first byte it refused, which stays next (or -1
    // at the end). The position is kept in locals while it runs, so that
    // what take stores cannot make the compiler reload it byte by byte.
    template <class Take>
    int take_while(Take take) {
        for (;;) {
            const unsigned char* p = next_;
            const unsigned char* end = end_;
            while (p != end) {
                if (!take(*p)) {
                    next_ = p;
                    return *p;
                }
                ++p;
            }
            next_ = p;
            if (!refill()) return -1;
        }
    }
    bool at_end() const { return ended_; }
    // The error number of a read that failed, 0 when none did.
    int read_error() const { return read_error_; }

    int take_digits(std::uint32_t* value, unsigned char* digits) {
        return take_digits_one_by_one(*this, value, digits);
    }

    // Runs read(bytes) on the bytes buffered already, and only where they
    // run out before it is done once more on the source itself, which reads
    // more: almost every number is then read with the position in
    // registers. read takes its bytes through peek, advance, take_while and
    // take_digits, and changes nothing but what it returns, so that it may
    // run twice.
    template <class Read>
    auto read_token(Read read) {
        buffered_bytes bytes(next_, end_);
        auto result = read(bytes);
        if (!bytes.ran_out()) {
            next_ = bytes.position();
            return result;
        }
        return read_from_source(read);
    }

private:
    bool refill();

    // Apart, so that the rare way does not weigh on the common one.
    template <class Read>
    [[gnu::noinline]] auto read_from_source(Read& read) {
        return read(*this);
    }

    int fd_ = -1;
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
    bool ended_ = false;
    int read_error_ = 0;
    unsigned char buffer_[4096] = {};
};

}  // namespace console
