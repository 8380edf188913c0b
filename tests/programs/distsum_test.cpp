// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "tests/programs/program_case.h"

namespace program_test {
namespace {

// Expected at the start of every row's output, including the overflow row, where the run stops
// before any sum is printed.
const std::string prompts =
    "\nGeben Sie Feet ein: Geben Sie Inch ein: "
    "\nGeben Sie Feet ein: Geben Sie Inch ein: ";
// This is expected on standard error, apart from the prompts. Its first line ends in a bare line
// feed and its second in a carriage return and line feed; expect_run compares the bytes as they
// are, so the two endings must stay different.
const std::string overflow_message = "Floating point error: Overflow.\nAbnormal program termination\r\n";

// A suite of its own, so that the distsum rows can be selected by the suite name.
class Distsum : public ::testing::TestWithParam<program_case> {};

TEST_P(Distsum, Run) { expect_run(GetParam()); }

// Feet and inches are added separately, then 12 or more inches give up 12 once: 20 + 10 is 30,
// shown as 1'-18" and not 2'-6". Feet are 16 bits wide, so 32767 + 1 becomes -32768, and a prefix
// sets their base: 010 is 8 and 0x1A is 26, which makes 34. 3e38 + 3e38 exceeds the largest float,
// about 3.4e38, so that run ends with status 3, whereas a typed 1e39 is merely cut to the largest
// value.
INSTANTIATE_TEST_SUITE_P(
    Cases, Distsum,
    ::testing::Values(
        program_case{"example", "distsum", "5\n8.5\n3\n7.25\n", prompts + "5'-8.5\" + 3'-7.25\" = 9'-3.75\"\n"},
        program_case{"all_on_one_line", "distsum", "5 8.5 3 7.25", prompts + "5'-8.5\" + 3'-7.25\" = 9'-3.75\"\n"},
        program_case{"carry_at_exactly_12", "distsum", "1\n6\n0\n6\n", prompts + "1'-6\" + 0'-6\" = 2'-0\"\n"},
        program_case{"no_carry_below_12", "distsum", "0\n5.999999\n0\n6\n",
                     prompts + "0'-5.999999\" + 0'-6\" = 0'-11.999999\"\n"},
        // 5.9999995 reads as 6 - 2^-21; the exact sum lies halfway below 12 and
        // its rounding to single precision, 12, must be what the carry tests.
        program_case{"sum_rounded_before_the_carry_test", "distsum", "0\n5.9999995\n0\n6\n",
                     prompts + "0'-6\" + 0'-6\" = 1'-0\"\n"},
        program_case{"only_one_carry", "distsum", "0\n20\n0\n10\n", prompts + "0'-20\" + 0'-10\" = 1'-18\"\n"},
        program_case{"negative_input", "distsum", "-2\n3\n1\n4\n", prompts + "-2'-3\" + 1'-4\" = -1'-7\"\n"},
        program_case{"feet_wrap_in_16_bits", "distsum", "32767\n1\n1\n2\n",
                     prompts + "32767'-1\" + 1'-2\" = -32768'-3\"\n"},
        program_case{"tenths_add_up", "distsum", "0\n0.1\n0\n0.2\n", prompts + "0'-0.1\" + 0'-0.2\" = 0'-0.3\"\n"},
        program_case{"inches_in_the_real_form", "distsum", "0\n123.456\n0\n0.0001\n",
                     prompts + "0'-123.456001\" + 0'-1e-04\" = 1'-111.4561\"\n"},
        program_case{"octal_and_hex_feet", "distsum", "010\n1\n0x1A\n2\n", prompts + "8'-1\" + 26'-2\" = 34'-3\"\n"},
        program_case{"beyond_range_is_largest", "distsum", "0\n1e39\n0\n1\n",
                     prompts + "0'-3.402823e+38\" + 0'-1\" = 1'-3.402823e+38\"\n"},
        program_case{"overflow_stops", "distsum", "0\n3e38\n0\n3e38\n", prompts, overflow_message, 3},
        program_case{"letters_first", "distsum", "abc\n5\n", prompts + "0'-0\" + 0'-0\" = 0'-0\"\n"},
        program_case{"feet_then_point_five", "distsum", "5.5\n3\n7.25\n",
                     prompts + "5'-0.5\" + 3'-7.25\" = 8'-7.75\"\n"},
        program_case{"letters_after_inches", "distsum", "1\n12abc\n3\n4\n", prompts + "1'-12\" + 0'-0\" = 2'-0\"\n"},
        program_case{"exponent_without_digits", "distsum", "1\n12.5e\n3\n4\n", prompts + "1'-0\" + 0'-0\" = 1'-0\"\n"},
        program_case{"no_input", "distsum", "", prompts + "0'-0\" + 0'-0\" = 0'-0\"\n"},
        program_case{"ends_after_first_feet", "distsum", "5\n", prompts + "5'-0\" + 0'-0\" = 5'-0\"\n"},
        program_case{"ends_after_first_inches", "distsum", "5\n8.5\n", prompts + "5'-8.5\" + 0'-0\" = 5'-8.5\"\n"},
        program_case{"ends_after_second_feet", "distsum", "5\n8.5\n3",
                     prompts + "5'-8.5\" + 3'-0\" = 8'-8.5\"\n"}),
    case_name);

}  // namespace
}  // namespace program_test
