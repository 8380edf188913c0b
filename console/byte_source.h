// SPDX-License-Identifier: MIT
// Where the reading rules take their bytes from: a descriptor through a
// buffer, or a text in memory. The readers take one byte at a time: they
// look at the next one (peek) and take it (advance) or leave it for the
// next read.
#pragma once

#include <cstdint>
#include <string_view>

namespace console {

// Bytes handed over in pieces, one after another, for a source that is
// neither a descriptor nor one text in memory (a line of input that a
// command takes apart). Each piece holds at least one byte and stays valid
// until the next is asked for; false at the end.
class byte_pieces {
public:
    virtual bool next(const unsigned char*& start, const unsigned char*& end) = 0;

protected:
    ~byte_pieces() = default;
};

// Only one byte is ever looked ahead, and nothing is kept once it is
// taken, so reading runs in constant memory whatever comes in.
class byte_source {
public:
    explicit constexpr byte_source(int fd) : fd_(fd) {}
    explicit byte_source(std::string_view text)
        : start_(reinterpret_cast<const unsigned char*>(text.data())), next_(start_), end_(start_ + text.size()) {}
    explicit byte_source(byte_pieces& pieces) : pieces_(&pieces) {}
    byte_source(const byte_source&) = delete;
    byte_source& operator=(const byte_source&) = delete;

    // The next byte, or -1 at the end of the input.
    int peek() {
        if (next_ == end_ && !refill()) return -1;
        return *next_;
    }
    // Takes the byte that peek showed.
    void advance() { ++next_; }

    // How many bytes have been taken so far.
    std::uint64_t taken() const { return earlier_ + static_cast<std::uint64_t>(next_ - start_); }
    bool at_end() const { return ended_; }
    // The error number of a read that failed, 0 when none did.
    int read_error() const { return read_error_; }

private:
    bool refill();

    int fd_ = -1;
    byte_pieces* pieces_ = nullptr;
    const unsigned char* start_ = nullptr;  // where the bytes at hand begin
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
    std::uint64_t earlier_ = 0;  // the bytes taken before start_
    bool ended_ = false;
    int read_error_ = 0;
    unsigned char buffer_[4096] = {};
};

}  // namespace console
