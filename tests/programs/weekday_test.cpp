// SPDX-License-Identifier: MIT
// The weekday program: the difference as a signed integer, then the order.
#include <gtest/gtest.h>

#include "tests/programs/program_case.h"

namespace program_test {
namespace {

class WeekdayPrograms : public ::testing::TestWithParam<program_case> {};

TEST_P(WeekdayPrograms, Run) { expect_run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, WeekdayPrograms,
                         ::testing::Values(program_case{"difference_and_order", "weekgap", "",
                                                        "Tagesdifferenz = 1\nTag 1 kommt vor Tag2\n"}),
                         case_name);

}  // namespace
}  // namespace program_test
