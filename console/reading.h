// The reading rules: how an integer and a real are taken from the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace console {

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

private:
    bool refill();

    int fd_ = -1;
    const unsigned char* next_ = nullptr;
    const unsigned char* end_ = nullptr;
    bool ended_ = false;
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
