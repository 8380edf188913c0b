// SPDX-License-Identifier: MIT
// The reading rules: how an integer and a real are taken from the input.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace console {

// The run of decimal digits that comes next in bytes, at most eight, taken
// one byte at a time: how many, their value in *value, and the digits
// themselves (0 to 9, the first in the lowest byte) in *digits.
template <class Bytes>
int take_digits_one_by_one(Bytes& bytes, std::uint32_t* value, std::uint64_t* digits) {
    int count = 0;
    std::uint32_t v = 0;
    std::uint64_t d = 0;
    for (; count < 8; ++count) {
        auto digit = static_cast<unsigned>(bytes.peek() - '0');
        if (digit > 9) break;
        v = v * 10 + digit;
        d |= std::uint64_t{digit} << (8 * count);
        bytes.advance();
    }
    *value = v;
    *digits = d;
    return count;
}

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
    // buffered: which of them are digits, and the value of the first ones,
    // each in a few word operations.
    int take_digits(std::uint32_t* value, std::uint64_t* digits) {
        if constexpr (std::endian::native == std::endian::little) {
            if (end_ - next_ >= 8) {
                std::uint64_t chunk = 0;
                std::memcpy(&chunk, next_, 8);
                std::uint64_t x = chunk ^ 0x3030303030303030u;  // a digit byte becomes 0 to 9
                // A byte is no digit where its value or the value plus 6 reaches
                // 16. A carry out of a byte only comes from a byte that is no
                // digit, and only spoils the bytes after it.
                std::uint64_t other = (x | (x + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
                int count = other == 0 ? 8 : std::countr_zero(other) / 8;
                if (count == 0) {
                    *value = 0;
                    *digits = 0;
                    return 0;
                }
                // The digits moved to the top, with zeros before them, and
                // combined in pairs, fours and eights.
                std::uint64_t v = x << (64 - 8 * count);
                v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFu;
                v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFu;
                v = (v * 10000 + (v >> 32)) & 0xFFFFFFFFu;
                *value = static_cast<std::uint32_t>(v);
                *digits = count == 8 ? x : x & ((std::uint64_t{1} << (8 * count)) - 1);
                next_ += count;
                return count;
            }
        }
        return take_digits_one_by_one(*this, value, digits);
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

    int take_digits(std::uint32_t* value, std::uint64_t* digits) {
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

// Each returns true when it stored a value. A false return leaves the
// variable as it was; the caller's stream is failed from then on.
bool read_integer(byte_source& in, std::int16_t& target);
bool read_real(byte_source& in, float& target);

// A decimal number as the real reading gathers it: the first significant
// digits (enough to decide every rounding of a single-precision value),
// whether any non-zero digit was dropped after them, and the power of ten
// of the last digit kept.
struct decimal_number {
    static constexpr int max_digits = 128;
    bool negative = false;
    int count = 0;
    bool dropped_nonzero = false;
    std::int64_t exponent = 0;
    unsigned char digits[max_digits];
};

// The single-precision value nearest to the number; beyond the range the
// largest value with the number's sign.
float to_single(const decimal_number& number);

}  // namespace console
