// SPDX-License-Identifier: MIT
#include "tests/programs/program_cases.h"

namespace program_test {

// The prompts of distsum, with a blank after each colon. The first sum follows the last blank
// directly, since the typed line ends do not show up in the output.
const std::string two_lengths_prompts =
    "\nGeben Sie Feet ein: Geben Sie Inch ein: "
    "\nGeben Sie Feet ein: Geben Sie Inch ein: ";
// The prompts of lenshow, which differ from those above only by the missing blanks. The comparison
// is exact, so the two strings can't stand in for each other.
const std::string two_lengths_prompts_no_blank =
    "\nGeben Sie Feet ein:Geben Sie Inch ein:"
    "\nGeben Sie Feet ein:Geben Sie Inch ein:";
// Asked by distbuild and distmethods, which read a single length.
const std::string one_length_prompts = "\nGeben Sie Feet ein: Geben Sie Inch ein: ";

namespace {

// Goes into the error field of the overflow_stops row, whose output holds the prompts alone. The
// mixed line endings are part of the expected bytes.
const std::string overflow_message = "Floating point error: Overflow.\nAbnormal program termination\r\n";

// The three lengths are separate texts, and d3 is not computed from d1 and d2. A wrong sum
// therefore can't be hidden by the same arithmetic being repeated in the test. Unlike the three
// helpers below, this output ends with a line end.
std::string distsum_shows(const std::string& d1, const std::string& d2, const std::string& d3) {
    return two_lengths_prompts + d1 + " + " + d2 + " = " + d3 + "\n";
}

// The second length is fixed, so only the typed one and the sum vary. With nothing read, dist1 is
// 0'-0" and dist3 equals dist2, 11'-6.65".
std::string distbuild_shows(const std::string& dist1, const std::string& dist3) {
    return one_length_prompts + "\ndist1 = " + dist1 + "\ndist2 = 11'-6.65\"\ndist3 = " + dist3;
}

// Each length is shown as entered, without carrying: 20 inches remain 0'-20".
std::string lenshow_shows(const std::string& d1, const std::string& d2) {
    return two_lengths_prompts_no_blank + "\nd1 = " + d1 + "\nd2 = " + d2;
}

// The fixed length comes first here and the typed one second, the other way round from distbuild.
std::string distmethods_shows(const std::string& dist2) {
    return one_length_prompts + "\ndist1 = 11'-6.65\"\ndist2 = " + dist2;
}

// The length excludes the line end, so line('*', 45) is 46 bytes long.
std::string line(char ch, std::size_t n) { return std::string(n, ch) + "\n"; }

// Starts with a line end and has none after the price, so two copies in a row give exactly the
// output of itemcopy. The price is 217.55 held in single precision and shown with nine digits.
const std::string part_line = "\nModell 6244, Teil 373, Preis DM 217.550003";

// The cases written out; the "input ends" rows are added from the reading
// programs' table.
const std::vector<program_case> written_cases = {
    {"example", "distsum", "5\n8.5\n3\n7.25\n", distsum_shows("5'-8.5\"", "3'-7.25\"", "9'-3.75\"")},
    {"all_on_one_line", "distsum", "5 8.5 3 7.25", distsum_shows("5'-8.5\"", "3'-7.25\"", "9'-3.75\"")},
    {"carry_at_exactly_12", "distsum", "1\n6\n0\n6\n", distsum_shows("1'-6\"", "0'-6\"", "2'-0\"")},
    {"no_carry_below_12", "distsum", "0\n5.999999\n0\n6\n", distsum_shows("0'-5.999999\"", "0'-6\"", "0'-11.999999\"")},
    // 5.9999995 reads as 6 - 2^-21; the exact sum lies halfway below 12 and
    // its rounding to single precision, 12, must be what the carry tests.
    {"sum_rounded_before_the_carry_test", "distsum", "0\n5.9999995\n0\n6\n",
     distsum_shows("0'-6\"", "0'-6\"", "1'-0\"")},
    {"only_one_carry", "distsum", "0\n20\n0\n10\n", distsum_shows("0'-20\"", "0'-10\"", "1'-18\"")},
    {"negative_input", "distsum", "-2\n3\n1\n4\n", distsum_shows("-2'-3\"", "1'-4\"", "-1'-7\"")},
    {"feet_wrap_in_16_bits", "distsum", "32767\n1\n1\n2\n", distsum_shows("32767'-1\"", "1'-2\"", "-32768'-3\"")},
    {"tenths_add_up", "distsum", "0\n0.1\n0\n0.2\n", distsum_shows("0'-0.1\"", "0'-0.2\"", "0'-0.3\"")},
    {"inches_in_the_real_form", "distsum", "0\n123.456\n0\n0.0001\n",
     distsum_shows("0'-123.456001\"", "0'-1e-04\"", "1'-111.4561\"")},
    {"octal_and_hex_feet", "distsum", "010\n1\n0x1A\n2\n", distsum_shows("8'-1\"", "26'-2\"", "34'-3\"")},
    {"beyond_range_is_largest", "distsum", "0\n1e39\n0\n1\n",
     distsum_shows("0'-3.402823e+38\"", "0'-1\"", "1'-3.402823e+38\"")},
    {"long_digits_read_exactly", "distsum", "0\n3.14159265358979323846\n0\n12345678901234567890\n",
     distsum_shows("0'-3.141593\"", "0'-1.234567e+19\"", "1'-1.234567e+19\"")},
    // 12 - 2^-21, exactly halfway between 12 and the float below it, needs
    // all its 23 digits: as it stands it rounds to the even 12 and carries;
    // one unit less in its last digit puts it below the tie, and no carry
    // follows.
    {"halfway_below_12_rounds_to_even", "distsum", "0\n11.999999523162841796875\n0\n0\n",
     distsum_shows("0'-12\"", "0'-0\"", "1'-0\"")},
    {"just_below_halfway_below_12", "distsum", "0\n11.999999523162841796874\n0\n0\n",
     distsum_shows("0'-11.999999\"", "0'-0\"", "0'-11.999999\"")},
    {"overflow_stops", "distsum", "0\n3e38\n0\n3e38\n", two_lengths_prompts, overflow_message, 3},
    {"letters_first", "distsum", "abc\n5\n", distsum_shows("0'-0\"", "0'-0\"", "0'-0\"")},
    {"feet_then_point_five", "distsum", "5.5\n3\n7.25\n", distsum_shows("5'-0.5\"", "3'-7.25\"", "8'-7.75\"")},
    {"letters_after_inches", "distsum", "1\n12abc\n3\n4\n", distsum_shows("1'-12\"", "0'-0\"", "2'-0\"")},
    {"exponent_without_digits", "distsum", "1\n12.5e\n3\n4\n", distsum_shows("1'-0\"", "0'-0\"", "1'-0\"")},
    {"last_number_without_line_end", "distsum", "5\n8.5\n3", distsum_shows("5'-8.5\"", "3'-0\"", "8'-8.5\"")},

    {"example", "distbuild", "2\n10.5\n", distbuild_shows("2'-10.5\"", "14'-5.15\"")},
    {"carry_at_exactly_12", "distbuild", "0\n5.35\n", distbuild_shows("0'-5.35\"", "12'-0\"")},
    {"no_carry", "distbuild", "1\n0\n", distbuild_shows("1'-0\"", "12'-6.65\"")},
    {"negative_inches_no_carry_back", "distbuild", "0\n-7\n", distbuild_shows("0'--7\"", "11'--0.35\"")},
    {"largest_inches_do_not_overflow", "distbuild", "0\n1e39\n",
     distbuild_shows("0'-3.402823e+38\"", "12'-3.402823e+38\"")},
    {"letters_first", "distbuild", "abc\n5\n", distbuild_shows("0'-0\"", "11'-6.65\"")},
    {"feet_then_point_five", "distbuild", "5.5\n", distbuild_shows("5'-0.5\"", "16'-7.15\"")},
    {"letters_after_inches", "distbuild", "1\n12abc\n", distbuild_shows("1'-12\"", "13'-6.65\"")},
    {"exponent_without_digits", "distbuild", "1\n12.5e\n", distbuild_shows("1'-0\"", "12'-6.65\"")},

    {"example", "lenshow", "5\n8.5\n3\n7.25\n", lenshow_shows("5'-8.5\"", "3'-7.25\"")},
    {"inches_in_the_real_form", "lenshow", "0\n0.0001\n0\n123.456\n", lenshow_shows("0'-1e-04\"", "0'-123.456001\"")},
    {"nothing_normalised", "lenshow", "0\n20\n-1\n-3.5\n", lenshow_shows("0'-20\"", "-1'--3.5\"")},
    {"letters_first", "lenshow", "abc\n5\n8.5\n", lenshow_shows("0'-0\"", "0'-0\"")},
    {"feet_then_point_five", "lenshow", "5.5\n3\n7.25\n", lenshow_shows("5'-0.5\"", "3'-7.25\"")},
    {"letters_after_inches", "lenshow", "1\n12abc\n3\n4\n", lenshow_shows("1'-12\"", "0'-0\"")},
    {"exponent_without_digits", "lenshow", "1\n12.5e\n3\n4\n", lenshow_shows("1'-0\"", "0'-0\"")},

    {"example", "distmethods", "2\n10.5\n", distmethods_shows("2'-10.5\"")},
    {"inches_shown_as_entered", "distmethods", "0\n20\n", distmethods_shows("0'-20\"")},
    {"letters_first", "distmethods", "abc\n5\n", distmethods_shows("0'-0\"")},
    {"feet_then_point_five", "distmethods", "5.5\n", distmethods_shows("5'-0.5\"")},
    {"letters_after_inches", "distmethods", "1\n12abc\n", distmethods_shows("1'-12\"")},
    {"exponent_without_digits", "distmethods", "1\n12.5e\n", distmethods_shows("1'-0\"")},

    // In a pipe the letters stay the code-page bytes (0x84 for each "ä");
    // the area is the single-precision product, not 135.417 nor 135.41667.
    {"area_with_code_page_bytes", "roomsize", "",
     "\nEsszimmerfl\x84"
     "che betr\x84"
     "gt 135.416672 Quadratfuss"},

    {"record_and_its_copy", "itemcopy", "", part_line + part_line},
    {"set_and_shown", "itemclass", "", part_line},

    {"difference_and_order", "weekgap", "", "Tagesdifferenz = 1\nTag 1 kommt vor Tag2\n"},

    {"framed_table", "rangechart", "",
     line('-', 43) + "Datentyp  Wertbereich\n" + line('=', 23) +
         "Char      -128 bis 127\n"
         "int       -32768 bis 32767\n"
         "long      -2147483648 bis 2147483647\n" +
         line('-', 43)},
    {"three_lines", "rulelines", "", line('*', 45) + line('=', 45) + line('+', 30)},
};

}  // namespace

// Each row gives a program, its numbers and its outputs, where outputs[k] is the whole output when
// just the first k numbers are read. There must be one more output than numbers: distsum has four
// numbers and five outputs, and outputs[2] shows 5'-8.5" + 0'-0" = 5'-8.5". Tests index outputs up
// to and including the number count, so a row that is one short would be read past its end.
const std::vector<reading_program>& reading_programs() {
    // Built on the first call and then kept, so the returned reference stays valid. The helpers
    // read the prompt strings above, so the first call must not come before this file's own
    // constants are initialised.
    static const std::vector<reading_program> table = {
        {"distsum",
         {"5", "8.5", "3", "7.25"},
         {
             distsum_shows("0'-0\"", "0'-0\"", "0'-0\""),
             distsum_shows("5'-0\"", "0'-0\"", "5'-0\""),
             distsum_shows("5'-8.5\"", "0'-0\"", "5'-8.5\""),
             distsum_shows("5'-8.5\"", "3'-0\"", "8'-8.5\""),
             distsum_shows("5'-8.5\"", "3'-7.25\"", "9'-3.75\""),
         }},
        {"distbuild",
         {"2", "10.5"},
         {
             distbuild_shows("0'-0\"", "11'-6.65\""),
             distbuild_shows("2'-0\"", "13'-6.65\""),
             distbuild_shows("2'-10.5\"", "14'-5.15\""),
         }},
        {"lenshow",
         {"5", "8.5", "3", "7.25"},
         {
             lenshow_shows("0'-0\"", "0'-0\""),
             lenshow_shows("5'-0\"", "0'-0\""),
             lenshow_shows("5'-8.5\"", "0'-0\""),
             lenshow_shows("5'-8.5\"", "3'-0\""),
             lenshow_shows("5'-8.5\"", "3'-7.25\""),
         }},
        {"distmethods",
         {"2", "10.5"},
         {
             distmethods_shows("0'-0\""),
             distmethods_shows("2'-0\""),
             distmethods_shows("2'-10.5\""),
         }},
    };
    return table;
}

// Joins the numbers from index from up to, but not including, to, and puts the separator after
// each one, the last included. For distsum, 1 to 3 with a blank gives "8.5 3 ". Equal bounds give
// an empty string; to must not exceed the number count, as the index is not checked.
std::string numbers(const reading_program& p, std::size_t from, std::size_t to, const std::string& separator) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) s += p.numbers[i] + separator;
    return s;
}

// Finds the program by name and gives all its numbers, which is the input of its last output in
// the table. A name that is not in the table, such as rulelines, gets empty input.
std::string ordinary_input(const std::string& program) {
    for (const auto& p : reading_programs())
        if (program == p.program) return numbers(p, 0, p.numbers.size());
    return "";
}

// Returns the written rows followed by one generated row for each point where the input can end
// early. For distbuild these are input_ends_after_0, with no input at all, and input_ends_after_1,
// with only the feet. A program added to the reading table gets such rows without further work
// here.
const std::vector<program_case>& program_cases() {
    // The lambda runs once, on the first call. It copies written_cases, so that call must also
    // come after this file's constants are initialised.
    static const std::vector<program_case> cases = [] {
        std::vector<program_case> all = written_cases;
        // The inner loop stops before the full count, because the complete input is already
        // covered by each program's written "example" row.
        for (const auto& p : reading_programs())
            for (std::size_t k = 0; k < p.numbers.size(); ++k)
                all.push_back({"input_ends_after_" + std::to_string(k), p.program, numbers(p, 0, k), p.outputs[k]});
        return all;
    }();
    return cases;
}

}  // namespace program_test
