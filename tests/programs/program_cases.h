// SPDX-License-Identifier: MIT
// Every program run the tests know, as plain tables: the input typed, and
// everything the program must give back, byte for byte. The program tests,
// the fault tests and the runs on other platforms all take their cases from
// here, so an expected output is written once.
#pragma once

#include <string>
#include <vector>

namespace program_test {

struct program_case {
    std::string name;  // names the case in the test list: letters, digits, underscores
    std::string program;
    std::string input;
    std::string out;
    std::string err = "";
    int status = 0;
};

// The prompts, as each reading program writes them before its first result.
extern const std::string two_lengths_prompts;           // distsum
extern const std::string two_lengths_prompts_no_blank;  // lenshow: no blank after the colon
extern const std::string one_length_prompts;            // distbuild, distmethods

// A program that reads numbers: a complete input, number by number, and
// what the program writes when the input ends after the first k of them
// (outputs[k], k = 0 to the number count; the last is the complete run).
// Integer numbers here are single digits below 8, so that leading zeros
// (octal) do not change them.
struct reading_program {
    std::string program;
    std::vector<std::string> numbers;
    std::vector<std::string> outputs;
};
const std::vector<reading_program>& reading_programs();

// The numbers from..to-1 of a reading program in turn, each followed by
// `separator`.
std::string numbers(const reading_program& p, std::size_t from, std::size_t to, const std::string& separator = "\n");

// The complete input of a program that reads, none for the others.
std::string ordinary_input(const std::string& program);

// Every case of every program, the "input ends after k numbers" rows of
// each reading program among them.
const std::vector<program_case>& program_cases();

}  // namespace program_test
