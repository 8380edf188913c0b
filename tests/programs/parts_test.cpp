// SPDX-License-Identifier: MIT
// The part-number programs: the price in the real form, the copy whole.
#include <gtest/gtest.h>

#include "tests/programs/program_case.h"

namespace program_test {
namespace {

const std::string part_line = "\nModell 6244, Teil 373, Preis DM 217.550003";

class PartPrograms : public ::testing::TestWithParam<program_case> {};

TEST_P(PartPrograms, Run) { expect_run(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, PartPrograms,
                         ::testing::Values(program_case{"record_and_its_copy", "itemcopy", "", part_line + part_line},
                                           program_case{"set_and_shown", "itemclass", "", part_line}),
                         case_name);

}  // namespace
}  // namespace program_test
