// SPDX-License-Identifier: MIT
// Every program run of the tables, byte for byte: standard output,
// standard error and the exit status.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/programs/built_programs.h"
#include "tests/programs/program_cases.h"
#include "tests/programs/run_program.h"

namespace program_test {

void PrintTo(const program_case& c, std::ostream* os) { *os << c.program << '/' << c.name; }

namespace {

std::vector<program_case> built_cases() {
    std::vector<program_case> built;
    for (const auto& c : program_cases())
        if (is_built(c.program)) built.push_back(c);
    return built;
}

class ProgramRuns : public ::testing::TestWithParam<program_case> {};

TEST_P(ProgramRuns, Run) {
    const program_case& c = GetParam();
    run_result r = run_program(c.program, c.input);
    EXPECT_EQ(r.out, as_written(c.out));
    EXPECT_EQ(r.err, as_written(c.err));
    EXPECT_EQ(r.status, c.status);
}

INSTANTIATE_TEST_SUITE_P(Tables, ProgramRuns, ::testing::ValuesIn(built_cases()),
                         [](const ::testing::TestParamInfo<program_case>& info) {
                             return info.param.program + "_" + info.param.name;
                         });

// A listed program without a case would go untested, and a case of a
// program that is not listed would be skipped without a word.
TEST(ProgramCases, NameEveryListedProgramAndNoOther) {
    std::vector<std::string> built = built_programs();
    for (const auto& program : built) {
        bool has_case = false;
        for (const auto& c : program_cases()) has_case = has_case || c.program == program;
        EXPECT_TRUE(has_case) << program << " has no case in program_cases.cpp";
    }
    for (const auto& c : program_cases()) EXPECT_TRUE(is_built(c.program)) << c.program << " is not a listed program";
}

}  // namespace
}  // namespace program_test
