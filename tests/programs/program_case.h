// SPDX-License-Identifier: MIT
// A table row for a program run: the input typed, and everything the
// program must give back, byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/programs/run_program.h"

namespace program_test {

struct program_case {
    const char* name;  // names the case in the test list: letters, digits, underscores
    const char* program;
    std::string input;
    std::string out;
    std::string err = "";
    int status = 0;
};

inline void PrintTo(const program_case& c, std::ostream* os) { *os << c.program << '/' << c.name; }

inline std::string case_name(const ::testing::TestParamInfo<program_case>& info) {
    return std::string(info.param.program) + "_" + info.param.name;
}

inline void expect_run(const program_case& c) {
    run_result r = run_program(c.program, c.input);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, c.status);
}

}  // namespace program_test
