// SPDX-License-Identifier: MIT
// The character-line programs: every line of exactly its length.
#include <gtest/gtest.h>

#include "tests/programs/program_case.h"

namespace program_test {
namespace {

// The count comes first in this string constructor; swapped arguments would still compile and give
// the wrong length and character.
std::string line(char ch, std::size_t n) { return std::string(n, ch) + "\n"; }

class LinePrograms : public ::testing::TestWithParam<program_case> {};

TEST_P(LinePrograms, Run) { expect_run(GetParam()); }

// The '=' rule is 23 long although the heading above it has 21 characters, so its length can't be
// derived from the heading. The last rule of rulelines is 30 long, not 45.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePrograms,
    ::testing::Values(program_case{"framed_table", "rangechart", "",
                                   line('-', 43) + "Datentyp  Wertbereich\n" + line('=', 23) +
                                       "Char      -128 bis 127\n"
                                       "int       -32768 bis 32767\n"
                                       "long      -2147483648 bis 2147483647\n" +
                                       line('-', 43)},
                      program_case{"three_lines", "rulelines", "", line('*', 45) + line('=', 45) + line('+', 30)}),
    case_name);

}  // namespace
}  // namespace program_test
