// SPDX-License-Identifier: MIT
// The length programs besides distsum: each run's whole output, typed
// input and all the ways it can go wrong.
#include <gtest/gtest.h>

#include "tests/programs/program_case.h"

namespace program_test {
namespace {

// distbuild and distmethods ask for one length, lenshow for two without a
// blank after the colon.
const std::string one_length = "\nGeben Sie Feet ein: Geben Sie Inch ein: ";
// The prompts run together because typed input is not echoed into a pipe, so no line end comes
// between one question and the next. All four appear even when the input ends at once, as the
// no_input row shows.
const std::string two_lengths = "\nGeben Sie Feet ein:Geben Sie Inch ein:\nGeben Sie Feet ein:Geben Sie Inch ein:";

// Here dist1 is the typed length, dist2 is always 11'-6.65" and dist3 is their sum. For 2'-10.5"
// the plain sum is 13'-17.15", which one carry turns into 14'-5.15". The sum is passed in as text
// and not worked out here, so a row that changes dist1 must change dist3 by hand as well.
std::string distbuild_shows(const std::string& dist1, const std::string& dist3) {
    return one_length + "\ndist1 = " + dist1 + "\ndist2 = 11'-6.65\"\ndist3 = " + dist3;
}

// Both lengths are given as they must appear, and no line end follows the second one, so adding
// one would fail every lenshow row.
std::string lenshow_shows(const std::string& d1, const std::string& d2) {
    return two_lengths + "\nd1 = " + d1 + "\nd2 = " + d2;
}

// The roles are the reverse of distbuild: dist1 is the fixed length and dist2 the typed one, and
// no sum is shown.
std::string distmethods_shows(const std::string& dist2) {
    return one_length + "\ndist1 = 11'-6.65\"\ndist2 = " + dist2;
}

// The fixture holds no state, since each row carries its program, input and expected output. The
// instantiations below share it and are told apart by their prefixes.
class DistancePrograms : public ::testing::TestWithParam<program_case> {};

TEST_P(DistancePrograms, Run) { expect_run(GetParam()); }

// The carry is a single step taken from 12 upwards: 5.35 + 6.65 is 12 and becomes 12'-0", while -7
// + 6.65 stays at -0.35 without borrowing a foot. 1e39 is read as the largest float, and adding
// 6.65 or taking 12 away is lost in rounding, so only the feet change, from 11 to 12. In "5.5" the
// feet read stops at the point and ".5" becomes the inches.
INSTANTIATE_TEST_SUITE_P(
    Distbuild, DistancePrograms,
    ::testing::Values(
        program_case{"example", "distbuild", "2\n10.5\n", distbuild_shows("2'-10.5\"", "14'-5.15\"")},
        program_case{"carry_at_exactly_12", "distbuild", "0\n5.35\n", distbuild_shows("0'-5.35\"", "12'-0\"")},
        program_case{"no_carry", "distbuild", "1\n0\n", distbuild_shows("1'-0\"", "12'-6.65\"")},
        program_case{"negative_inches_no_carry_back", "distbuild", "0\n-7\n",
                     distbuild_shows("0'--7\"", "11'--0.35\"")},
        program_case{"largest_inches_do_not_overflow", "distbuild", "0\n1e39\n",
                     distbuild_shows("0'-3.402823e+38\"", "12'-3.402823e+38\"")},
        program_case{"letters_first", "distbuild", "abc\n5\n", distbuild_shows("0'-0\"", "11'-6.65\"")},
        program_case{"no_input", "distbuild", "", distbuild_shows("0'-0\"", "11'-6.65\"")},
        program_case{"ends_after_feet", "distbuild", "2\n", distbuild_shows("2'-0\"", "13'-6.65\"")},
        program_case{"feet_then_point_five", "distbuild", "5.5\n", distbuild_shows("5'-0.5\"", "16'-7.15\"")},
        program_case{"letters_after_inches", "distbuild", "1\n12abc\n", distbuild_shows("1'-12\"", "13'-6.65\"")},
        program_case{"exponent_without_digits", "distbuild", "1\n12.5e\n",
                     distbuild_shows("1'-0\"", "12'-6.65\"")}),
    case_name);

// One failed read makes the later ones fail too. After "12abc" the 12 is kept, but the letters
// stop the second feet read, so the 3 and 4 that follow never arrive and d2 is 0'-0". With "12.5e"
// the inches read itself fails and leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Lenshow, DistancePrograms,
    ::testing::Values(
        program_case{"example", "lenshow", "5\n8.5\n3\n7.25\n", lenshow_shows("5'-8.5\"", "3'-7.25\"")},
        program_case{"inches_in_the_real_form", "lenshow", "0\n0.0001\n0\n123.456\n",
                     lenshow_shows("0'-1e-04\"", "0'-123.456001\"")},
        program_case{"nothing_normalised", "lenshow", "0\n20\n-1\n-3.5\n", lenshow_shows("0'-20\"", "-1'--3.5\"")},
        program_case{"letters_first", "lenshow", "abc\n5\n8.5\n", lenshow_shows("0'-0\"", "0'-0\"")},
        program_case{"no_input", "lenshow", "", lenshow_shows("0'-0\"", "0'-0\"")},
        program_case{"ends_after_first_feet", "lenshow", "5\n", lenshow_shows("5'-0\"", "0'-0\"")},
        program_case{"ends_after_first_inches", "lenshow", "5\n8.5\n", lenshow_shows("5'-8.5\"", "0'-0\"")},
        program_case{"ends_after_second_feet", "lenshow", "5\n8.5\n3", lenshow_shows("5'-8.5\"", "3'-0\"")},
        program_case{"feet_then_point_five", "lenshow", "5.5\n3\n7.25\n", lenshow_shows("5'-0.5\"", "3'-7.25\"")},
        program_case{"letters_after_inches", "lenshow", "1\n12abc\n3\n4\n", lenshow_shows("1'-12\"", "0'-0\"")},
        program_case{"exponent_without_digits", "lenshow", "1\n12.5e\n3\n4\n", lenshow_shows("1'-0\"", "0'-0\"")}),
    case_name);

// 20 inches stay 20 here, because nothing is added and so nothing is carried.
INSTANTIATE_TEST_SUITE_P(
    Distmethods, DistancePrograms,
    ::testing::Values(program_case{"example", "distmethods", "2\n10.5\n", distmethods_shows("2'-10.5\"")},
                      program_case{"inches_shown_as_entered", "distmethods", "0\n20\n", distmethods_shows("0'-20\"")},
                      program_case{"letters_first", "distmethods", "abc\n5\n", distmethods_shows("0'-0\"")},
                      program_case{"no_input", "distmethods", "", distmethods_shows("0'-0\"")},
                      program_case{"ends_after_feet", "distmethods", "2\n", distmethods_shows("2'-0\"")},
                      program_case{"feet_then_point_five", "distmethods", "5.5\n", distmethods_shows("5'-0.5\"")},
                      program_case{"letters_after_inches", "distmethods", "1\n12abc\n", distmethods_shows("1'-12\"")},
                      program_case{"exponent_without_digits", "distmethods", "1\n12.5e\n",
                                   distmethods_shows("1'-0\"")}),
    case_name);

// In a pipe the letters stay the code-page bytes (0x84 for each "ä"); the
// area is the single-precision product, not 135.417 nor 135.41667.
INSTANTIATE_TEST_SUITE_P(Roomsize, DistancePrograms,
                         ::testing::Values(program_case{"area_with_code_page_bytes", "roomsize", "",
                                                        "\nEsszimmerfl\x84"
                                                        "che betr\x84"
                                                        "gt 135.416672 Quadratfuss"}),
                         case_name);

}  // namespace
}  // namespace program_test
