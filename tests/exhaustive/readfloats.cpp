// SPDX-License-Identifier: MIT
// The real reading against every float: each finite float's nine-digit
// form reads back to that float, and each point halfway between two
// neighbouring floats, written out exactly, reads to the even one, and to
// the upper one when a non-zero digit follows far past the digits the
// reader keeps. The sample also checks a 1 right after the point's digits
// and the numbers just below the point, close by and far past. Halfway
// above the largest value and beyond, every such number reads as the
// largest value.
//
//   readfloats --all                  every 32-bit pattern (minutes)
//   readfloats --sample [--stride N]  every Nth pattern (4097 unless told)
//                                     and those next to each power of two
//   options: --threads N
//
// A pattern with the sign bit set checks the halfway point between the
// negative values, so that both signs are read throughout.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cfenv>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/bit_cast.h"
#include "console/float_flags.h"
#include "console/reading.h"

namespace {

constexpr std::uint32_t largest_bits = 0x7f7fffffu;
constexpr std::uint32_t sign_bit = 0x80000000u;

// A non-negative integer in base 10^9, lowest limb first: enough for the
// largest halfway numerator, (2^25 - 1) * 5^150, below 10^113.
struct decimal_integer {
    static constexpr std::uint32_t base = 1'000'000'000;
    std::uint32_t limb[14] = {};
    int used = 1;

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < used; ++i) {
            std::uint64_t t = std::uint64_t{limb[i]} * factor + carry;
            limb[i] = static_cast<std::uint32_t>(t % base);
            carry = t / base;
        }
        while (carry != 0) {
            limb[used++] = static_cast<std::uint32_t>(carry % base);
            carry /= base;
        }
    }
    // Its decimal digits, without leading zeros; returns their count.
    int write(char* out) const {
        char* p = std::to_chars(out, out + 10, limb[used - 1]).ptr;
        for (int i = used - 2; i >= 0; --i) {
            std::uint32_t v = limb[i];
            for (int d = 8; d >= 0; --d) {
                p[d] = static_cast<char>('0' + v % 10);
                v /= 10;
            }
            p += 9;
        }
        return static_cast<int>(p - out);
    }
};

// The halfway point above a float's magnitude is (2M + 1) * 2^x for its
// significand M; base[x] holds 5^-x for x < 0 (the point is then
// (2M + 1) * 5^-x * 10^x) and 2^x otherwise.
constexpr int lowest_x = -150, highest_x = 103;
std::vector<decimal_integer> make_bases() {
    std::vector<decimal_integer> bases(highest_x - lowest_x + 1);
    for (int x = lowest_x; x <= highest_x; ++x) {
        decimal_integer& b = bases[x - lowest_x];
        b.limb[0] = 1;
        for (int i = 0; i < (x < 0 ? -x : x); ++i) b.multiply(x < 0 ? 5 : 2);
    }
    return bases;
}
const std::vector<decimal_integer> bases = make_bases();

// The digits of the halfway point above the magnitude bits (below the
// largest value's or equal to it) and the power of ten of the last one.
int halfway_digits(std::uint32_t bits, char* out, int* exponent) {
    std::uint32_t field = bits >> 23, fraction = bits & 0x7fffffu;
    std::uint32_t significand = field == 0 ? fraction : fraction | 0x800000u;
    int x = (field == 0 ? -149 : static_cast<int>(field) - 150) - 1;
    decimal_integer n = bases[x - lowest_x];
    n.multiply(2 * significand + 1);
    *exponent = std::min(x, 0);
    return n.write(out);
}

// Numbers separated by blanks, each with the value it must read as, all
// read through one byte source.
struct batch {
    char text[1024];
    int length = 0;
    int starts[8] = {};
    float expected[8] = {};
    int count = 0;

    void begin(bool negative) {
        starts[count] = length;
        if (negative) text[length++] = '-';
    }
    void add(const char* s, int n) {
        std::memcpy(text + length, s, static_cast<std::size_t>(n));
        length += n;
    }
    void add(char c, int n = 1) {
        std::memset(text + length, c, static_cast<std::size_t>(n));
        length += n;
    }
    void end(int exponent, float value) {
        text[length++] = 'e';
        length = static_cast<int>(std::to_chars(text + length, text + sizeof text, exponent).ptr - text);
        text[length++] = ' ';
        expected[count++] = value;
    }
};

// Past the 113 digits the reader keeps, where only a sticky flag is left.
constexpr int far_length = 140;

// Each thread's counts change with every number read: on a cache line of
// their own, so that the threads do not take the line from each other.
struct alignas(64) totals {
    std::uint64_t patterns = 0;
    std::uint64_t reads = 0;
    std::uint64_t failures = 0;
};

std::mutex report_mutex;

void read_batch(const batch& b, totals& t) {
    console::byte_source in(std::string_view(b.text, static_cast<std::size_t>(b.length)));
    for (int i = 0; i < b.count; ++i) {
        ++t.reads;
        float got = -777.0f;
        bool stored = console::read_real(in, got);
        // As the error stop sees them: the processor's flags, or in
        // WebAssembly the console's own.
        bool raised = console::raised_float_flags() != 0;
        if (stored && !raised &&
            console::bit_cast<std::uint32_t>(got) == console::bit_cast<std::uint32_t>(b.expected[i]))
            continue;
        ++t.failures;
        std::feclearexcept(FE_ALL_EXCEPT);
        std::lock_guard<std::mutex> lock(report_mutex);
        int end = i + 1 < b.count ? b.starts[i + 1] - 1 : b.length - 1;
        if (t.failures <= 20)
            std::printf("%.*s reads as %a, not %a%s\n", end - b.starts[i], b.text + b.starts[i],
                        static_cast<double>(got), static_cast<double>(b.expected[i]),
                        raised ? ", raising a floating-point error" : "");
        if (!stored) return;
    }
}

// Every variant of the halfway point, or only the point itself and a digit
// far past it.
void check_pattern(std::uint32_t bits, bool every_variant, totals& t) {
    ++t.patterns;
    const bool negative = (bits & sign_bit) != 0;
    const std::uint32_t magnitude = bits & ~sign_bit;
    if (magnitude > largest_bits) return;
    batch b;
    const float v = console::bit_cast<float>(bits);
    b.begin(false);
    // printf's %.9g form. By to_chars where the C++ library has it for
    // floats: mingw-w64's snprintf takes a lock of the C library for every
    // number, on which eight threads under wine spend most of their time.
    // The web's C++ library has no floating-point to_chars.
#if defined(__cpp_lib_to_chars)
    b.length =
        static_cast<int>(std::to_chars(b.text, b.text + sizeof b.text, v, std::chars_format::general, 9).ptr - b.text);
#else
    b.length = std::snprintf(b.text, sizeof b.text, "%.9g", static_cast<double>(v));
#endif
    b.text[b.length++] = ' ';
    b.expected[b.count++] = v;

    char digits[128];
    int exponent = 0;
    const int count = halfway_digits(magnitude, digits, &exponent);
    const float low = v;
    // Halfway above the largest value and past it the number lies beyond
    // the range: the largest value either way.
    const float high = magnitude == largest_bits ? low : console::bit_cast<float>(bits + 1);
    const float even = (magnitude & 1) == 0 || magnitude == largest_bits ? low : high;

    b.begin(negative);
    b.add(digits, count);
    b.end(exponent, even);
    // A 1 far past the halfway digits, and right after them.
    b.begin(negative);
    b.add(digits, count);
    b.add('0', far_length - count - 1);
    b.add('1');
    b.end(exponent - (far_length - count), high);
    if (every_variant) {
        b.begin(negative);
        b.add(digits, count);
        b.add('1');
        b.end(exponent - 1, high);
        // One unit less in the last digit, then 9s: just below the point.
        char below[128];
        std::memcpy(below, digits, static_cast<std::size_t>(count));
        for (int i = count - 1; i >= 0; --i) {
            if (below[i] != '0') {
                --below[i];
                break;
            }
            below[i] = '9';
        }
        b.begin(negative);
        b.add(below, count);
        b.add('9');
        b.end(exponent - 1, low);
        b.begin(negative);
        b.add(below, count);
        b.add('9', far_length - count);
        b.end(exponent - (far_length - count), low);
    }
    read_batch(b, t);
}

// Beyond the halfway point above the largest value: 2^128 and far past it.
void check_beyond_the_range(totals& t) {
    const char* const texts[] = {
        "340282366920938463463374607431768211456", "340282366920938463463374607431768211457", "1", "35", "1", "1"};
    const int exponents[] = {0, 0, 39, 37, 400, 2000000000};
    for (int i = 0; i < 6; ++i) {
        for (bool negative : {false, true}) {
            batch b;
            b.begin(negative);
            b.add(texts[i], static_cast<int>(std::strlen(texts[i])));
            b.end(exponents[i], negative ? -FLT_MAX : FLT_MAX);
            read_batch(b, t);
        }
    }
}

std::vector<std::uint32_t> sample_patterns(std::uint32_t stride) {
    std::vector<std::uint32_t> out;
    for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += stride) out.push_back(static_cast<std::uint32_t>(b));
    // Next to each power of two, where the halfway points change their
    // spacing, the smallest values and the largest.
    for (std::uint32_t field = 0; field < 256; ++field) {
        for (int d = -2; d <= 2; ++d) {
            std::int64_t b = (std::int64_t{field} << 23) + d;
            if (b < 0 || b > 0x7fffffff) continue;
            out.push_back(static_cast<std::uint32_t>(b));
            out.push_back(static_cast<std::uint32_t>(b) | sign_bit);
        }
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: readfloats --all|--sample [--stride N] [--threads N]\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    bool all = false, sample = false;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::uint32_t stride = 4097;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--all") {
            all = true;
        } else if (arg == "--sample") {
            sample = true;
        } else if (arg == "--stride" && i + 1 < argc) {
            stride = static_cast<std::uint32_t>(std::max(1, std::atoi(argv[++i])));
        } else if (arg == "--threads" && i + 1 < argc) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else {
            usage();
        }
    }
    if (all == sample) usage();

    std::vector<std::uint32_t> list;
    if (sample) list = sample_patterns(stride);
    const std::uint64_t count = sample ? list.size() : std::uint64_t{1} << 32;
    constexpr std::uint64_t chunk = 1 << 16;
    std::atomic<std::uint64_t> next{0};
    std::vector<totals> per_thread(threads);
    auto worker = [&](totals& t) {
        std::feclearexcept(FE_ALL_EXCEPT);
        for (;;) {
            std::uint64_t first = next.fetch_add(chunk);
            if (first >= count) return;
            std::uint64_t last = std::min(first + chunk, count);
            for (std::uint64_t i = first; i < last; ++i)
                check_pattern(sample ? list[i] : static_cast<std::uint32_t>(i), sample, t);
        }
    };
    // One thread is the calling one: WebAssembly, built without threads,
    // runs the check so.
    if (threads == 1) {
        worker(per_thread[0]);
    } else {
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < threads; ++i) workers.emplace_back(worker, std::ref(per_thread[i]));
        for (auto& w : workers) w.join();
    }

    totals sum;
    std::feclearexcept(FE_ALL_EXCEPT);
    check_beyond_the_range(sum);
    for (const totals& t : per_thread) {
        sum.patterns += t.patterns;
        sum.reads += t.reads;
        sum.failures += t.failures;
    }
    std::printf("patterns checked: %llu (%s)\n", static_cast<unsigned long long>(sum.patterns),
                all ? "every 32-bit pattern" : "sample");
    std::printf("numbers read: %llu\n", static_cast<unsigned long long>(sum.reads));
    std::printf("wrong: %llu\n", static_cast<unsigned long long>(sum.failures));
    return sum.failures == 0 ? 0 : 1;
}
