// SPDX-License-Identifier: MIT
// Arbitrary bytes explained as a real and as an integer, in lines of 80
// columns and of a width that the last byte picks, whole and handed over in
// pieces of a size that the first byte picks; and their first bytes taken
// as the bits of a float and of a 16-bit integer. Every explanation begins
// with its plain answer and a blank line, ends in a line feed, has no line
// wider than its width, and says the text was read exactly when the
// reading rule finds a number in it; only then is there a printed form.
// In pieces it is the same explanation as whole.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console/reading.h"
#include "tests/fuzz/fuzz_support.h"
#include "tools/realform/explain.h"

namespace {

void require_lines(const realform::explanation& e, std::size_t width) {
    require(!e.text.empty() && e.text.back() == '\n', "the explanation ends in a line feed");
    require(e.answer_size > 0 && e.text.compare(e.answer_size, 1, "\n") == 0 && e.text[e.answer_size - 1] == '\n',
            "the plain answer comes first, then a blank line");
    std::size_t start = 0;
    while (start < e.text.size()) {
        std::size_t end = e.text.find('\n', start);
        require(end - start <= width, "no line is wider than the width");
        for (std::size_t i = start; i < end; ++i)
            require(e.text[i] >= ' ' && e.text[i] < 0x7f, "the explanation is printable ASCII");
        start = end + 1;
    }
}

void require_shape(const realform::explanation& e, bool read, std::size_t width) {
    require_lines(e, width);
    require(e.read == read, "the explanation says the text was read when the reading rule finds a number");
    require((e.text.find("\nPrinted ") != std::string::npos) == read, "a printed form exactly for a number read");
}

// The text handed over in pieces of one size, the last one shorter.
class text_in_pieces final : public realform::text_source {
public:
    text_in_pieces(std::string_view text, std::size_t size) : text_(text), size_(size) {}

    bool next(const unsigned char*& start, const unsigned char*& end) override {
        if (at_ >= text_.size()) return false;
        std::size_t n = text_.size() - at_ < size_ ? text_.size() - at_ : size_;
        start = reinterpret_cast<const unsigned char*>(text_.data()) + at_;
        end = start + n;
        at_ += n;
        return true;
    }
    void split(std::uint64_t taken, realform::text_sample& whole, realform::text_sample& took,
               realform::text_sample& left) override {
        for (std::size_t i = 0; i < text_.size(); i += size_) {
            std::string_view piece = text_.substr(i, size_);
            whole.add(piece);
            std::size_t in_took = i >= taken ? 0 : taken - i < piece.size() ? taken - i : piece.size();
            took.add(piece.substr(0, in_took));
            left.add(piece.substr(in_took));
        }
    }

private:
    std::string_view text_;
    std::size_t size_;
    std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_floating_point_flags();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t narrow = realform::narrowest_line_width + (size > 0 ? data[size - 1] % 64 : 0);
    const std::size_t piece_size = size > 0 ? 1 + data[0] % 16 : 1;
    for (std::size_t width : {realform::line_width, narrow}) {
        {
            console::byte_source in(text);
            console::decimal_number number;
            realform::explanation e = realform::explain_real(text, width);
            require_shape(e, console::read_decimal_number(in, number), width);
            text_in_pieces pieces(text, piece_size);
            require(realform::explain_real(pieces, width).text == e.text, "in pieces the same explanation");
        }
        {
            console::byte_source in(text);
            console::integer_number number;
            realform::explanation e = realform::explain_integer(text, width);
            require_shape(e, console::read_integer_number(in, number), width);
            text_in_pieces pieces(text, piece_size);
            require(realform::explain_integer(pieces, width).text == e.text, "in pieces the same explanation");
        }
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
        require_lines(realform::explain_float_bits(bits, width), width);
        require_lines(realform::explain_integer_bits(static_cast<std::uint16_t>(bits), width), width);
    }
    require_no_floating_point_error("explaining");
    return 0;
}
