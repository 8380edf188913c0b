// Runs a built program as a user would, with a given standard input, and
// collects everything it gives back.
#pragma once

#include <string>
#include <vector>

namespace program_test {

enum class output_to { pipe, full_device, closed };
enum class input_from { pipe, closed, directory };

struct run_options {
    output_to stdout_to = output_to::pipe;
    input_from stdin_from = input_from::pipe;
    // An address-space limit for the program, in bytes; 0 for none.
    unsigned long memory_limit = 0;
};

struct run_result {
    std::string out;
    std::string err;
    // The exit status, or 128 + the signal that ended the program.
    int status = -1;
};

// The full path of a built program.
std::string program_path(const std::string& name);

// Input is fed while output is collected, so neither side can block the
// other however large they are.
run_result run_program(const std::string& name, const std::string& input, const run_options& options = {});

// Input that is too large to keep in memory, made as it is written: the
// pieces in turn, `middle` repeated `count` times between head and tail.
run_result run_program_streamed(const std::string& name, const std::string& head, const std::string& middle,
                                unsigned long count, const std::string& tail, const run_options& options = {});

}  // namespace program_test

namespace program_test {

// One step of a conversation on a terminal: wait until the screen shows
// `shown`, then type `typed`.
struct terminal_step {
    std::string shown;
    std::string typed;
};

struct terminal_result {
    // Everything the terminal received, with its own line ends ("\r\n"); the
    // typed input is not echoed.
    std::string screen;
    // Whether each step's text was there before anything was typed for it.
    bool every_step_seen = false;
    int status = -1;
};

// Runs the program on a pseudo-terminal as a person would use it, giving
// up on a step after `patience_seconds` so that a program that never shows
// its prompt fails the test instead of hanging it.
terminal_result run_on_terminal(const std::string& name, const std::vector<terminal_step>& steps,
                                int patience_seconds = 20);

}  // namespace program_test
