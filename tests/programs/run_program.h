// SPDX-License-Identifier: MIT
// Runs a built program as a user would, with a given standard input, and
// collects everything it gives back.
#pragma once

#include <string>
#include <vector>

namespace program_test {

// reader_gone: a pipe whose reader has quit before the program writes;
// directory: a folder, open for reading as a folder only can be.
enum class output_to { pipe, full_device, closed, reader_gone, directory };
// write_only: a descriptor open for writing alone, which every read refuses.
enum class input_from { pipe, closed, directory, write_only };

struct run_options {
    output_to stdout_to = output_to::pipe;
    input_from stdin_from = input_from::pipe;
    // An address-space limit for the program, in bytes; 0 for none.
    unsigned long memory_limit = 0;
    // The program inherits SIGPIPE ignored instead of its default action.
    bool sigpipe_ignored = false;
    // A program still running after this many seconds is killed (status
    // 128 + SIGKILL), so that a hang fails the test instead of stopping it;
    // 0 for no limit.
    int time_limit_seconds = 0;
};

struct run_result {
    std::string out;
    std::string err;
    // The exit status, or 128 + the signal that ended the program.
    int status = -1;
    // The program's peak resident memory in KiB, as wait4 reports it. It
    // includes the copy of the test process that the fork made before the
    // exec, a constant baseline: compare runs with each other.
    long max_rss_kib = 0;
};

// The full path of a built program (NAME.exe for Windows).
std::string program_path(const std::string& name);

// Whether the programs under test are Windows programs (run here under
// wine): their line end is CR LF, and some surroundings of a run cannot be
// made for them.
bool programs_for_windows();

// The text as the programs under test write it. Where their line end is
// CR LF, each line feed comes as CR LF, but for one that already follows a
// carriage return: the error stop ends its last line so everywhere.
std::string as_written(const std::string& text);

// Whether the programs run under an emulator (a cross build's, such as
// qemu-user or wine) or are built with AddressSanitizer: both reserve
// address space of their own, so an address-space limit on the program
// cannot work there.
bool programs_emulated();
bool programs_sanitized();

// The command that runs the program: the emulator's words, then its path.
// It is made before a fork, so that the child only calls the system until
// it execs. A Windows program whose standard input or output is to be
// closed is started by start_without_handle, which gives it none
// ("input" or "output"): under wine a closed descriptor would reach it as
// wine's working folder.
class program_command {
public:
    explicit program_command(const std::string& name, const char* handle_left_out = nullptr);
    char* const* argv() { return pointers_.data(); }

private:
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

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
