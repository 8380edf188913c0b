// SPDX-License-Identifier: MIT
// What a run gets when its input or its surroundings are bad: binary bytes,
// endless lines and numbers, input that ends anywhere or cannot be read,
// output that cannot be written, a floating-point error with output still
// buffered. The reading programs are a table; the output faults take every
// program the build made.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/built_programs.h"
#include "tests/programs/program_cases.h"
#include "tests/programs/run_program.h"

namespace program_test {

void PrintTo(const reading_program& p, std::ostream* os) { *os << p.program; }

namespace {

bool is_real(const std::string& number) { return number.find('.') != std::string::npos; }

void expect_output(const run_result& r, const std::string& out, const std::string& what) {
    EXPECT_EQ(r.out, as_written(out)) << what;
    EXPECT_EQ(r.err, "") << what;
    EXPECT_EQ(r.status, 0) << what;
}

class ReadingFaults : public ::testing::TestWithParam<reading_program> {
protected:
    const reading_program& p = GetParam();
    std::size_t count = GetParam().numbers.size();
};

// The input may end after any number, with or without its line end; the
// reads after it fail and the program prints what it has.
TEST_P(ReadingFaults, InputEndsAfterEveryNumber) {
    for (std::size_t k = 0; k <= count; ++k) {
        expect_output(run_program(p.program, numbers(p, 0, k)), p.outputs[k], "ends after " + std::to_string(k));
        if (k > 0) {
            std::string without_line_end = numbers(p, 0, k - 1) + p.numbers[k - 1];
            expect_output(run_program(p.program, without_line_end), p.outputs[k], without_line_end);
        }
    }
}

// Input that cannot be read is taken as its end, so the whole output is
// written; then the run says why and ends with status 1, never 0.
TEST_P(ReadingFaults, InputThatCannotBeReadIsAnError) {
    struct unreadable {
        input_from source;
        const char* reason;
    };
    const unreadable sources[] = {
        {input_from::closed, "Bad file descriptor"},
        {input_from::directory, "Is a directory"},
        {input_from::write_only, "Bad file descriptor"},
    };
    for (const auto& u : sources) {
        run_options options;
        options.stdin_from = u.source;
        run_result r = run_program(p.program, "", options);
        EXPECT_EQ(r.out, as_written(p.outputs[0])) << u.reason;
        EXPECT_EQ(r.err, as_written(p.program + ": read error: " + u.reason + "\n"));
        EXPECT_EQ(r.status, 1) << u.reason;
    }
}

// A byte that is neither white space nor part of a number fails the read
// that meets it, NUL and Ctrl-Z included: the run is the one whose input
// ends there.
TEST_P(ReadingFaults, BinaryBytesFailTheReadThatMeetsThem) {
    const char bytes[] = {'\0', '\x01', '\x1a', '\x7f', '\x80', '\xff'};
    for (std::size_t k = 0; k < count; ++k) {
        for (char byte : bytes) {
            std::string rest(1, byte);
            rest += numbers(p, k, count);
            std::string what =
                "byte " + std::to_string(static_cast<unsigned char>(byte)) + " after " + std::to_string(k);
            expect_output(run_program(p.program, numbers(p, 0, k) + rest), p.outputs[k], what + ", own line");
            if (k > 0) {
                std::string right_after = numbers(p, 0, k - 1) + p.numbers[k - 1] + rest;
                expect_output(run_program(p.program, right_after), p.outputs[k], what + ", right after the number");
            }
        }
    }
}

// Lines are not tied to reads: all numbers on one line of several MiB,
// blanks and tabs between them, nothing after the last.
TEST_P(ReadingFaults, AVeryLongLine) {
    std::string blanks;
    for (int i = 0; i < 1 << 20; ++i) blanks += i % 7 == 0 ? '\t' : ' ';
    std::string line = blanks;
    for (const auto& n : p.numbers) line += n + blanks;
    expect_output(run_program(p.program, line), p.outputs[count], "one long line");
}

// The 32-bit wrap of the integer reading, for the value of `digits` given
// as a short decimal number of the same low 16 bits.
std::string wrapped_integer(char digit, unsigned long length) {
    std::uint32_t value = 0;
    for (unsigned long i = 0; i < length; ++i) value = value * 10 + static_cast<std::uint32_t>(digit - '0');
    return std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(value)));
}

// Huge inputs are fed as a small block repeated, so that the test process
// stays small: the memory it holds when it forks counts in the program's peak.
constexpr unsigned long block = 10'000, blocks = 1'000;
// Memory beyond an ordinary run's peak that a run with a huge input may use.
constexpr long memory_margin_kib = 4096;

// Ten million digits in the place of each number: zeros before it, zeros
// after a real's point, and ten million significant digits, which give
// the 32-bit wrap for an integer and the largest value for a real. Each
// run must give the output of the short number it stands for, in about
// the memory of an ordinary run.
TEST_P(ReadingFaults, TenMillionDigits) {
    run_result ordinary = run_program(p.program, numbers(p, 0, count));
    expect_output(ordinary, p.outputs[count], "ordinary run");
    std::string block_of_zeros(block, '0');
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& n = p.numbers[i];
        std::string before = numbers(p, 0, i), after = "\n";
        after += numbers(p, i + 1, count);
        struct long_form {
            std::string head, middle, tail, short_form;
        };
        std::vector<long_form> forms = {{"", block_of_zeros, n, n}};
        if (is_real(n)) {
            forms.push_back({n, block_of_zeros, "", n});
            forms.push_back({"1", std::string(block, '5'), "", "1e39"});
        } else {
            forms.push_back({"", std::string(block, '7'), "", wrapped_integer('7', block * blocks)});
        }
        for (const auto& f : forms) {
            std::string what =
                "number " + std::to_string(i) + " as " + f.head + "<10 million " + f.middle[0] + ">" + f.tail;
            run_result r = run_program_streamed(p.program, before + f.head, f.middle, blocks, f.tail + after);
            run_result expected = run_program(p.program, before + f.short_form + after);
            EXPECT_EQ(r.out, expected.out) << what;
            EXPECT_EQ(r.err, expected.err) << what;
            EXPECT_EQ(r.status, expected.status) << what;
            EXPECT_LE(r.max_rss_kib, ordinary.max_rss_kib + memory_margin_kib) << what;
        }
    }
}

// A gigabyte of white space before the first number: read through in
// constant memory, then the ordinary run. The time is reported, not
// asserted: it grows with the input, as docs/performance.md shows.
TEST_P(ReadingFaults, AGigabyteOfBlanks) {
    run_result ordinary = run_program(p.program, numbers(p, 0, count));
    std::string blanks;
    const char white[] = {' ', '\t', '\n', '\v', '\f', '\r'};
    for (int i = 0; i < 1 << 16; ++i) blanks += white[i % 6];
    auto start = std::chrono::steady_clock::now();
    run_result r = run_program_streamed(p.program, "", blanks, 1 << 14, numbers(p, 0, count));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    expect_output(r, p.outputs[count], "a gigabyte of blanks");
    EXPECT_LE(r.max_rss_kib, ordinary.max_rss_kib + memory_margin_kib);
    std::printf("[ figures  ] %s: 1 GiB of blanks in %.2f s, peak memory %ld KiB (ordinary run %ld KiB)\n",
                p.program.c_str(), seconds, r.max_rss_kib, ordinary.max_rss_kib);
}

// Only the programs of this build; the others join as they are added.
std::vector<reading_program> built_reading_programs() {
    std::vector<reading_program> built;
    for (const auto& p : reading_programs())
        if (is_built(p.program)) built.push_back(p);
    return built;
}

INSTANTIATE_TEST_SUITE_P(Programs, ReadingFaults, ::testing::ValuesIn(built_reading_programs()),
                         [](const ::testing::TestParamInfo<reading_program>& info) { return info.param.program; });

// A number of a hundred million digits is read in constant memory: the
// program runs under an address-space limit far below the input's size.
TEST(InputSize, AHugeNumberIsReadUnderAnAddressSpaceLimit) {
    if (programs_sanitized()) GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space at start";
    if (programs_emulated())
        GTEST_SKIP() << "the emulator (qemu-user, wine) reserves address space of its own at start";
    run_options options;
    options.memory_limit = 64ul << 20;
    run_result r = run_program_streamed("distsum", "1 ", std::string(65536, '5'), 1600, " 1 2\n", options);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, as_written("\nGeben Sie Feet ein: Geben Sie Inch ein: \nGeben Sie Feet ein: Geben Sie Inch ein: "
                                "1'-3.402823e+38\" + 1'-2\" = 3'-3.402823e+38\"\n"));
}

struct output_fault {
    const char* what;
    output_to target;
    bool sigpipe_ignored;
    const char* reason;  // of the write error; null where SIGPIPE may end the run instead
};

// A lost write never ends in status 0, and a reader that quits early never
// leaves the program hanging: it ends by SIGPIPE, or with status 1 where
// SIGPIPE is ignored.
TEST(OutputFaults, EveryProgramEndsWithAnErrorWhenItsOutputIsLost) {
    const output_fault faults[] = {
        {"a full device", output_to::full_device, false, "No space left on device"},
        {"a closed descriptor", output_to::closed, false, "Bad file descriptor"},
        {"a directory", output_to::directory, false, "Bad file descriptor"},
        {"a reader that quit", output_to::reader_gone, true, "Broken pipe"},
        {"a reader that quit, SIGPIPE by default", output_to::reader_gone, false, nullptr},
    };
    std::vector<std::string> programs = built_programs();
    ASSERT_FALSE(programs.empty());
    for (const auto& program : programs) {
        for (const auto& f : faults) {
            run_options options;
            options.stdout_to = f.target;
            options.sigpipe_ignored = f.sigpipe_ignored;
            options.time_limit_seconds = 60;
            run_result r = run_program(program, ordinary_input(program), options);
            std::string what = program + ", " + f.what;
            if (f.reason == nullptr && r.status == 128 + SIGPIPE) {
                EXPECT_EQ(r.err, "") << what;
                continue;
            }
            EXPECT_EQ(r.status, 1) << what;
            EXPECT_EQ(r.err,
                      as_written(program + ": write error: " + (f.reason != nullptr ? f.reason : "Broken pipe") + "\n"))
                << what;
        }
    }
}

// realform reads and writes through the programs' own system side: the
// same reasons, with status 1, on every system.
TEST(RealformFaults, TheReasonsOfThePrograms) {
    struct realform_fault {
        const char* what;
        input_from source;
        output_to target;
        const char* message;
    };
    const realform_fault faults[] = {
        {"standard input closed", input_from::closed, output_to::pipe, "read error: Bad file descriptor"},
        {"a directory as input", input_from::directory, output_to::pipe, "read error: Is a directory"},
        {"input open for writing only", input_from::write_only, output_to::pipe, "read error: Bad file descriptor"},
        {"a full device", input_from::pipe, output_to::full_device, "write error: No space left on device"},
        {"standard output closed", input_from::pipe, output_to::closed, "write error: Bad file descriptor"},
        {"a directory as output", input_from::pipe, output_to::directory, "write error: Bad file descriptor"},
        {"a reader that quit", input_from::pipe, output_to::reader_gone, "write error: Broken pipe"},
    };
    for (const auto& f : faults) {
        run_options options;
        options.stdin_from = f.source;
        options.stdout_to = f.target;
        options.sigpipe_ignored = true;
        options.time_limit_seconds = 60;
        run_result r = run_program("realform", "217.55\n", options);
        EXPECT_EQ(r.err, as_written(std::string("realform: ") + f.message + "\n")) << f.what;
        EXPECT_EQ(r.status, 1) << f.what;
    }
}

struct error_stop_case {
    const char* input;
    std::string err;
    int status;
};

// The floating-point error stop drops what cout still holds: nothing of the
// buffer appears, the message is exact, the status 3. The hardware's sticky
// flags are tested, so this holds without traps on every processor.
TEST(ErrorStop, BufferedOutputIsDropped) {
    const std::string tail = ".\nAbnormal program termination\r\n";
    const error_stop_case cases[] = {
        {"1", "Floating point error: Overflow" + tail, 3},
        {"2", "Floating point error: Divide by 0" + tail, 3},
        {"3", "Floating point error: Domain" + tail, 3},
        {"0", "", 0},
    };
    for (const auto& c : cases) {
        run_result r = run_program("buffered_error_stop", c.input);
        EXPECT_EQ(r.out, c.status == 0 ? "still in the buffer 1" : "") << c.input;
        EXPECT_EQ(r.err, as_written(c.err)) << c.input;
        EXPECT_EQ(r.status, c.status) << c.input;
    }
}

}  // namespace
}  // namespace program_test
