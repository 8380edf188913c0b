// SPDX-License-Identifier: MIT
// Every finite float through the real form: the console's software steps,
// and on x86 the same steps in the hardware's 80-bit long double, compared
// character for character. One digest of all the forms lets runs on other
// machines be compared in a line.
//
//   allfloats --all                   every finite bit pattern (minutes)
//   allfloats --sample                a stride plus the boundaries (seconds)
//   options: --threads N, --expect DIGEST (fails when the digest differs)
//
// The digest is FNV-1a 64 over each form followed by "\n", in increasing
// order of bit pattern. FNV is serial, so the forms are made in parallel
// chunk by chunk and hashed by one thread in chunk order; a chunk's buffer
// is reused once hashed, which keeps memory bounded whatever the count.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cfenv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/real_form.h"
#include "tests/support/reference_form.h"

namespace {

constexpr std::uint64_t fnv_offset_basis = 0xcbf29ce484222325ull;
constexpr std::uint64_t fnv_prime = 0x100000001b3ull;

bool is_finite_pattern(std::uint32_t bits) { return (bits & 0x7f800000u) != 0x7f800000u; }

// The patterns to check, by index: all of them, or a sorted list.
struct pattern_set {
    const std::vector<std::uint32_t>* list = nullptr;  // null: every 32-bit pattern
    std::uint64_t count() const { return list != nullptr ? list->size() : std::uint64_t{1} << 32; }
    std::uint32_t at(std::uint64_t i) const { return list != nullptr ? (*list)[i] : static_cast<std::uint32_t>(i); }
};

void add_neighbours(std::vector<std::uint32_t>& out, std::uint32_t bits, int radius) {
    bits &= 0x7fffffffu;
    for (int d = -radius; d <= radius; ++d) {
        std::int64_t b = static_cast<std::int64_t>(bits) + d;
        if (b < 0 || b > 0x7f7fffff) continue;
        out.push_back(static_cast<std::uint32_t>(b));
        out.push_back(static_cast<std::uint32_t>(b) | 0x80000000u);
    }
}

std::uint32_t nearest_float_bits(double v) { return std::bit_cast<std::uint32_t>(static_cast<float>(v)); }

// Every 4097th pattern, and every pattern within two units in the last
// place of the values where a step of the real form changes its course.
std::vector<std::uint32_t> sample_patterns() {
    std::vector<std::uint32_t> out;
    for (std::uint64_t b = 0; b < (std::uint64_t{1} << 32); b += 4097) out.push_back(static_cast<std::uint32_t>(b));
    // Powers of two: the exponent estimate changes only there, and with it
    // fixed against scientific notation (16777216 is the first 1.677722e+07).
    for (std::uint32_t field = 1; field < 255; ++field) add_neighbours(out, field << 23, 2);
    for (int j = 0; j < 23; ++j) add_neighbours(out, std::uint32_t{1} << j, 2);
    for (int k = -46; k <= 39; ++k) {
        double power = std::pow(10.0, k);
        // m near 1 (the single correction) and near 10 or 20 (the estimate
        // one short), at each power of ten.
        add_neighbours(out, nearest_float_bits(power), 2);
        add_neighbours(out, nearest_float_bits(2 * power), 2);
        // Where the addend carries m past 10: scientific notation rounds at
        // the sixth decimal of m, fixed notation at the sixth decimal of the
        // value itself.
        add_neighbours(out, nearest_float_bits(power * (1 - 5e-7)), 2);
        add_neighbours(out, nearest_float_bits(power - 5e-7), 2);
        // The same one place further right, where m started between 10 and 20.
        add_neighbours(out, nearest_float_bits(power * (1 - 5e-8)), 2);
    }
    // Exact decimal ties of fixed notation: a value whose seventh decimal is
    // exactly 5 is an odd multiple of 1/128 (99999.9921875 is one); 64 of
    // them spread over each binade that holds them.
    for (int binade = -7; binade <= 16; ++binade) {
        double low = std::ldexp(1.0, binade);
        for (int i = 0; i < 64; ++i) {
            double v = low + low * i / 64;
            double tie = (std::floor(v * 64) * 2 + 1) / 128;
            add_neighbours(out, nearest_float_bits(tie), 2);
        }
    }
    out.erase(std::remove_if(out.begin(), out.end(), [](std::uint32_t b) { return !is_finite_pattern(b); }), out.end());
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

constexpr std::uint64_t chunk_size = 1 << 14;

struct chunk_buffer {
    std::vector<char> forms = std::vector<char>(chunk_size * (console::number_form_size + 1));
    std::size_t used = 0;
    std::uint64_t count = 0;
    bool ready = false;
};

struct run_totals {
    std::uint64_t checked = 0;
    std::uint64_t differences = 0;
    std::uint64_t digest = fnv_offset_basis;
};

std::mutex report_mutex;

std::uint64_t fill_chunk(const pattern_set& set, std::uint64_t chunk, chunk_buffer& buffer) {
    std::uint64_t first = chunk * chunk_size;
    std::uint64_t last = std::min(first + chunk_size, set.count());
    char* out = buffer.forms.data();
    std::uint64_t differences = 0;
    buffer.count = 0;
    for (std::uint64_t i = first; i < last; ++i) {
        std::uint32_t bits = set.at(i);
        if (!is_finite_pattern(bits)) continue;
        ++buffer.count;
        float v = std::bit_cast<float>(bits);
        std::size_t length = console::format_real(v, out);
#if REFERENCE_FORM_AVAILABLE
        char expected[32];
        std::size_t expected_length = reference_real_form(v, expected);
        if (expected_length != length || std::memcmp(expected, out, length) != 0) {
            ++differences;
            std::lock_guard<std::mutex> lock(report_mutex);
            std::printf("difference at %08x: %.*s, the long double steps give %.*s\n", bits, static_cast<int>(length),
                        out, static_cast<int>(expected_length), expected);
        }
#endif
        out += length;
        *out++ = '\n';
    }
    buffer.used = static_cast<std::size_t>(out - buffer.forms.data());
    return differences;
}

run_totals check(const pattern_set& set, unsigned thread_count) {
    const std::uint64_t chunks = (set.count() + chunk_size - 1) / chunk_size;
    // Workers may run this many chunks ahead of the hashing.
    const std::uint64_t window = 4 * static_cast<std::uint64_t>(thread_count);
    std::vector<chunk_buffer> buffers(window);
    std::mutex mutex;
    std::condition_variable chunk_ready, slot_free;
    std::uint64_t hashed = 0;
    std::atomic<std::uint64_t> next_chunk{0};
    std::atomic<std::uint64_t> differences{0};

    auto worker = [&] {
        for (;;) {
            std::uint64_t chunk = next_chunk.fetch_add(1);
            if (chunk >= chunks) return;
            chunk_buffer& buffer = buffers[chunk % window];
            {
                std::unique_lock<std::mutex> lock(mutex);
                slot_free.wait(lock, [&] { return chunk < hashed + window; });
            }
            differences += fill_chunk(set, chunk, buffer);
            {
                std::lock_guard<std::mutex> lock(mutex);
                buffer.ready = true;
            }
            chunk_ready.notify_all();
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < thread_count; ++t) workers.emplace_back(worker);

    run_totals totals;
    std::uint64_t h = fnv_offset_basis;
    for (std::uint64_t chunk = 0; chunk < chunks; ++chunk) {
        chunk_buffer& buffer = buffers[chunk % window];
        {
            std::unique_lock<std::mutex> lock(mutex);
            chunk_ready.wait(lock, [&] { return buffer.ready; });
        }
        const char* p = buffer.forms.data();
        const char* end = p + buffer.used;
        for (; p != end; ++p) {
            h ^= static_cast<unsigned char>(*p);
            h *= fnv_prime;
        }
        totals.checked += buffer.count;
        {
            std::lock_guard<std::mutex> lock(mutex);
            buffer.ready = false;
            ++hashed;
        }
        slot_free.notify_all();
    }
    for (auto& t : workers) t.join();
    totals.digest = h;
    totals.differences = differences;
    return totals;
}

[[noreturn]] void usage() {
    std::fprintf(stderr, "usage: allfloats --all|--sample [--threads N] [--expect DIGEST]\n");
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    bool all = false, sample = false;
    // One core is left to the hashing, which every worker waits for.
    unsigned threads = std::max(2u, std::thread::hardware_concurrency()) - 1;
    const char* expected_digest = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--all") {
            all = true;
        } else if (arg == "--sample") {
            sample = true;
        } else if (arg == "--threads" && i + 1 < argc) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (arg == "--expect" && i + 1 < argc) {
            expected_digest = argv[++i];
        } else {
            usage();
        }
    }
    if (all == sample) usage();

    std::vector<std::uint32_t> list;
    pattern_set set;
    if (sample) {
        list = sample_patterns();
        set.list = &list;
    }
    run_totals totals = check(set, threads);

    std::printf("floats checked: %llu (%s)\n", static_cast<unsigned long long>(totals.checked),
                all ? "every finite bit pattern" : "sample");
    if (REFERENCE_FORM_AVAILABLE) {
        std::printf("differences from the long double steps: %llu\n",
                    static_cast<unsigned long long>(totals.differences));
    } else {
        std::printf("long double is not the 80-bit format here: only the digest is compared\n");
    }
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(totals.digest));
    std::printf("digest %s\n", digest);
    // The reference's own arithmetic is no concern of the check.
    std::feclearexcept(FE_ALL_EXCEPT);

    bool ok = totals.differences == 0;
    if (expected_digest != nullptr && std::strcmp(expected_digest, digest) != 0) {
        std::printf("the digest should be %s\n", expected_digest);
        ok = false;
    }
    return ok ? 0 : 1;
}
