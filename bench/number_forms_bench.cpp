// SPDX-License-Identifier: MIT
// The console's number forms against the C and C++ libraries on the same
// values in the same run: writing a real, reading a real and an integer.
// Each benchmark reports ns per value (or per token) as "per_value".
#include <benchmark/benchmark.h>

#include <bit>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "console/real_form.h"
#include "console/streams.h"

namespace {

// Values across the whole range: random bit patterns, the finite ones.
std::vector<float> whole_range() {
    std::mt19937 random(1);
    std::vector<float> values;
    while (values.size() < 4096) {
        float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    return values;
}

// Lengths in inches and prices: 0 to 1000 with up to three decimals, as typed.
std::vector<std::string> typical_texts() {
    std::mt19937 random(2);
    std::vector<std::string> texts;
    for (int i = 0; i < 4096; ++i) {
        int decimals = static_cast<int>(random() % 4);
        int scale = decimals == 0 ? 1 : decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
        auto units = static_cast<long>(random() % (1000L * scale + 1));
        char text[32];
        std::snprintf(text, sizeof text, "%.*f", decimals, static_cast<double>(units) / scale);
        texts.push_back(text);
    }
    return texts;
}

std::vector<float> typical() {
    std::vector<float> values;
    for (const auto& t : typical_texts()) values.push_back(std::strtof(t.c_str(), nullptr));
    return values;
}

// Every float within eight units in the last place of each power of ten,
// where the exponent estimate falls short and the rounding carries.
std::vector<float> near_powers_of_ten() {
    std::vector<float> values;
    for (int n = -45; n <= 38; ++n) {
        float base = std::strtof(("1e" + std::to_string(n)).c_str(), nullptr);
        auto bits = std::bit_cast<std::uint32_t>(base);
        for (std::uint32_t b = bits > 8 ? bits - 8 : 1; b <= bits + 8; ++b) {
            float v = std::bit_cast<float>(b);
            if (std::isfinite(v)) values.push_back(v);
        }
    }
    return values;
}

const std::vector<float>& mix(int which) {
    static const std::vector<float> mixes[3] = {whole_range(), typical(), near_powers_of_ten()};
    return mixes[which];
}
const char* const mix_names[3] = {"whole_range", "inches_and_prices", "near_powers_of_ten"};

void per_value(benchmark::State& state, std::size_t count) {
    state.counters["per_value"] = benchmark::Counter(static_cast<double>(state.iterations() * count),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Format>
void format_each(benchmark::State& state, Format format) {
    const auto& values = mix(static_cast<int>(state.range(0)));
    state.SetLabel(mix_names[state.range(0)]);
    char out[64];
    for (auto _ : state) {
        for (float v : values) {
            benchmark::DoNotOptimize(format(v, out));
            benchmark::ClobberMemory();
        }
    }
    per_value(state, values.size());
}

void Write_console_format_real(benchmark::State& state) {
    format_each(state, [](float v, char* out) { return console::format_real(v, out); });
}
void Write_snprintf_g(benchmark::State& state) {
    format_each(state, [](float v, char* out) { return std::snprintf(out, 64, "%g", static_cast<double>(v)); });
}
void Write_to_chars_general_6(benchmark::State& state) {
    format_each(state,
                [](float v, char* out) { return std::to_chars(out, out + 64, v, std::chars_format::general, 6).ptr; });
}
BENCHMARK(Write_console_format_real)->DenseRange(0, 2);
BENCHMARK(Write_snprintf_g)->DenseRange(0, 2);
BENCHMARK(Write_to_chars_general_6)->DenseRange(0, 2);

// Reals of a given number of significant digits, from min_digits to
// max_digits, the point anywhere among them, scaled into the range.
std::string long_reals(int min_digits, int max_digits, unsigned seed) {
    std::mt19937 random(seed);
    std::string text;
    for (int i = 0; i < 4096; ++i) {
        int digits = min_digits + static_cast<int>(random() % static_cast<unsigned>(max_digits - min_digits + 1));
        int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + (d == 0 ? 1 + random() % 9 : random() % 10));
        }
        int magnitude = static_cast<int>(random() % 76) - 37;  // 10^-37 to 10^38
        text += 'e' + std::to_string(magnitude - point) + ' ';
    }
    return text;
}

// The tokens, separated by blanks as a user types them: the inch and price
// texts, every float of the whole range in its shortest exact form,
// 16-bit integers, and reals of every number of significant digits from 1
// to 130 in bands.
struct digit_band {
    int min_digits, max_digits;
    const char* name;
};
constexpr digit_band digit_bands[] = {{1, 8, "digits_1_to_8"},
                                      {9, 19, "digits_9_to_19"},
                                      {20, 40, "digits_20_to_40"},
                                      {41, 99, "digits_41_to_99"},
                                      {100, 130, "digits_100_to_130"}};
constexpr int band_count = sizeof digit_bands / sizeof digit_bands[0];
constexpr int first_band = 3;

std::string token_text(int which) {
    std::string text;
    if (which == 0) {
        for (const auto& t : typical_texts()) text += t + ' ';
    } else if (which == 1) {
        for (float v : mix(0)) {
            char token[32];
            std::snprintf(token, sizeof token, "%.9g", static_cast<double>(v));
            text += std::string(token) + ' ';
        }
    } else if (which == 2) {
        std::mt19937 random(3);
        for (int i = 0; i < 4096; ++i) text += std::to_string(static_cast<int>(random() % 65536) - 32768) + ' ';
    } else {
        const digit_band& band = digit_bands[which - first_band];
        text = long_reals(band.min_digits, band.max_digits, static_cast<unsigned>(which));
    }
    return text;
}

const std::string& tokens(int which) {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (int i = 0; i < first_band + band_count; ++i) all.push_back(token_text(i));
        return all;
    }();
    return texts[static_cast<std::size_t>(which)];
}
const char* token_name(int which) {
    const char* const names[first_band] = {"inches_and_prices", "whole_range", "integers"};
    return which < first_band ? names[which] : digit_bands[which - first_band].name;
}

template <class Read>
void read_each(benchmark::State& state, int which, Read read) {
    const std::string& text = tokens(which);
    state.SetLabel(token_name(which));
    std::size_t count = 0;
    for (auto _ : state) count += read(text);
    state.counters["per_value"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Through cin as the programs read: an input stream over the text, tied
// to an output stream that holds nothing, so that each read also makes the
// error stop's test and the flush before it.
template <class T>
std::size_t console_reads(const std::string& text) {
    // The benchmark library's own arithmetic is no error of a program's.
    std::feclearexcept(FE_ALL_EXCEPT);
    console::ostream tied(-1);
    console::istream in(text, tied);
    std::size_t n = 0;
    for (;;) {
        T v{};
        in >> v;
        if (in.fail()) return n;
        benchmark::DoNotOptimize(v);
        ++n;
    }
}
std::size_t strtof_reals(const std::string& text) {
    const char* p = text.c_str();
    std::size_t n = 0;
    for (;;) {
        char* end = nullptr;
        float v = std::strtof(p, &end);
        if (end == p) return n;
        benchmark::DoNotOptimize(v);
        p = end;
        ++n;
    }
}
std::size_t strtol_integers(const std::string& text) {
    const char* p = text.c_str();
    std::size_t n = 0;
    for (;;) {
        char* end = nullptr;
        auto v = static_cast<std::int16_t>(std::strtol(p, &end, 0));
        if (end == p) return n;
        benchmark::DoNotOptimize(v);
        p = end;
        ++n;
    }
}
template <class T>
std::size_t from_chars_all(const std::string& text) {
    const char* p = text.data();
    const char* end = p + text.size();
    std::size_t n = 0;
    while (p < end) {
        T v{};
        auto r = std::from_chars(p, end, v);
        if (r.ec != std::errc()) return n;
        benchmark::DoNotOptimize(v);
        p = r.ptr + 1;  // the blank
        ++n;
    }
    return n;
}

void Read_console_read_real(benchmark::State& state) {
    read_each(state, static_cast<int>(state.range(0)), console_reads<float>);
}
void Read_strtof(benchmark::State& state) { read_each(state, static_cast<int>(state.range(0)), strtof_reals); }
void Read_from_chars_float(benchmark::State& state) {
    read_each(state, static_cast<int>(state.range(0)), from_chars_all<float>);
}
void Read_console_read_integer(benchmark::State& state) { read_each(state, 2, console_reads<std::int16_t>); }
void Read_strtol(benchmark::State& state) { read_each(state, 2, strtol_integers); }
void Read_from_chars_int16(benchmark::State& state) { read_each(state, 2, from_chars_all<std::int16_t>); }
// The real mixes: 0 and 1, then the digit bands.
void real_mixes(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1);
    for (int i = 0; i < band_count; ++i) b->Arg(first_band + i);
}
BENCHMARK(Read_console_read_real)->Apply(real_mixes);
BENCHMARK(Read_strtof)->Apply(real_mixes);
BENCHMARK(Read_from_chars_float)->Apply(real_mixes);
BENCHMARK(Read_console_read_integer);
BENCHMARK(Read_strtol);
BENCHMARK(Read_from_chars_int16);

}  // namespace

BENCHMARK_MAIN();
