// SPDX-License-Identifier: MIT
// Every program case run natively on a pseudo-terminal as a person types
// it: each line of the input typed only when the program waits for it,
// echoed by the terminal, Ctrl-D where the input ends. Prints the cases as
// JSON for the browser test, each with the keys typed at each wait, the
// screen (everything the terminal showed, echo included) and the status,
// and exits non-zero when a screen is not the case's expected output as a
// terminal shows it. A few runs of line editing follow the cases.
//
// Usage: terminal_screens PROGRAM_DIR
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "tests/programs/program_cases.h"

namespace {

using program_test::program_case;

// The keys that type the input: each line with Enter, a last line without
// its line end with Ctrl-D. After them, each further wait gets Ctrl-D.
std::vector<std::string> keys_for(const std::string& input) {
    std::vector<std::string> keys;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string::npos) {
            keys.push_back(input.substr(start) + "\x04");
            break;
        }
        keys.push_back(input.substr(start, end - start) + "\r");
        start = end + 1;
    }
    return keys;
}

// What the terminal echoes for the keys: Enter as a line break, Ctrl-D not
// at all.
std::string echo_of(const std::string& keys) {
    std::string echo;
    for (char c : keys) {
        if (c == '\r')
            echo += "\r\n";
        else if (c != '\x04')
            echo += c;
    }
    return echo;
}

// The program's output as a terminal shows it: line feeds as CR LF, the
// code-page letters in UTF-8.
std::string as_shown(const std::string& bytes) {
    std::string shown;
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            shown += "\r\n";
        else if (byte >= 0x80) {
            char form[console::utf8_max_size];
            shown.append(form, console::to_utf8(console::cp437_character(byte), form));
        } else
            shown += c;
    }
    return shown;
}

std::string read_proc(pid_t pid, const char* file) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// How many reads the program has finished.
long reads_done(pid_t pid) {
    std::string io = read_proc(pid, "io");
    std::size_t at = io.find("syscr: ");
    return at == std::string::npos ? -1 : std::stol(io.substr(at + 7));
}

// Whether the program is blocked in a read of standard input: /proc names
// the system call it waits in and its first argument.
bool waiting_for_input(pid_t pid) {
    static const std::string read_of_stdin = std::to_string(SYS_read) + " 0x0 ";
    return read_proc(pid, "syscall").rfind(read_of_stdin, 0) == 0;
}

void drain(int master, std::string& screen) {
    char buffer[4096];
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0) return;
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) return;
        screen.append(buffer, static_cast<std::size_t>(n));
    }
}

struct screen_run {
    std::vector<std::string> typed;  // the keys typed at each wait
    std::string screen;
    int status = -1;
    bool finished = false;
};

// Runs the program, typing the keys in turn, one entry at each wait.
screen_run run_typed(const std::string& program_dir, const std::string& program, const std::vector<std::string>& keys) {
    screen_run run;
    std::string path = program_dir + "/" + program;
    int master = -1;
    pid_t pid = ::forkpty(&master, nullptr, nullptr, nullptr);
    if (pid < 0) return run;
    if (pid == 0) {
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        std::perror(path.c_str());
        ::_exit(127);
    }
    std::size_t next_key = 0;
    long reads_before = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int status = 0;
    for (;;) {
        drain(master, run.screen);
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            run.finished = true;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        // A new wait: the read for the keys typed last has returned, and the
        // program is in the next one.
        if (reads_done(pid) >= reads_before && waiting_for_input(pid)) {
            std::string k = next_key < keys.size() ? keys[next_key++] : std::string("\x04");
            reads_before = reads_done(pid) + 1;
            run.typed.push_back(k);
            ssize_t written = ::write(master, k.data(), k.size());
            (void)written;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // After the end, what is still on its way to the terminal.
    for (;;) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) break;
        char buffer[4096];
        ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) break;
        run.screen.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(master);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

std::string json_string(const std::string& s) {
    std::string j = "\"";
    for (char c : s) {
        auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            j += '\\';
            j += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            j += escaped;
        } else {
            j += c;  // UTF-8 passes as it is
        }
    }
    return j + "\"";
}

// The line editing, which no case of the table types: the terminal's own
// screens for Backspace, Ctrl-W and Ctrl-U, the keys given for each wait;
// and the screens that the page's own editing keys must draw.
struct editing_case {
    std::string program;
    std::string name;
    std::vector<std::string> keys;
};
const editing_case editing_cases[] = {
    {"distsum",
     "backspace",
     {"\x7f"
      "57\x7f\r",
      "8.x\x7f"
      "5\r",
      "\x04"}},
    {"distsum",
     "erase_word",
     {"12 34\x17"
      "5\x17"
      "6\r",
      "-7 .. \x17\x17"
      "3\r",
      "8.25\x17"
      "5\r"}},
    {"distsum",
     "kill_line",
     {"999\x15"
      "5\r",
      "1.5 x\x15"
      "8.5\r",
      "\x15\x04"}},
    // The lines that the page's cursor keys and history make (the browser
    // test presses them), typed here as they end up: a native terminal's
    // line mode has neither.
    {"distsum", "cursor_keys", {"518\r", "8.50\r", "3\r", "7.25\r"}},
    {"distsum", "history", {"5\r", "5\r", "3\r", "3\r"}},
};

void print_run(std::ostringstream& json, bool first, const std::string& program, const std::string& name,
               const screen_run& run) {
    json << (first ? "" : ",\n") << "{\"program\":" << json_string(program) << ",\"name\":" << json_string(name)
         << ",\"keys\":[";
    for (std::size_t i = 0; i < run.typed.size(); ++i) json << (i == 0 ? "" : ",") << json_string(run.typed[i]);
    json << "],\"screen\":" << json_string(run.screen) << ",\"status\":" << run.status << "}";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: terminal_screens PROGRAM_DIR\n");
        return 2;
    }
    int wrong = 0;
    std::ostringstream json;
    json << "[\n";
    bool first = true;
    for (const program_case& c : program_test::program_cases()) {
        screen_run run = run_typed(argv[1], c.program, keys_for(c.input));
        // The screen without the echo must be the case's output and error
        // as the terminal shows them, and the status the case's.
        std::string without_echo = run.screen;
        bool echo_found = true;
        std::size_t at = 0;
        for (const std::string& k : run.typed) {
            std::string echo = echo_of(k);
            std::size_t found = without_echo.find(echo, at);
            if (found == std::string::npos) {
                echo_found = false;
                break;
            }
            without_echo.erase(found, echo.size());
            at = found;
        }
        if (!run.finished || !echo_found || without_echo != as_shown(c.out) + as_shown(c.err) ||
            run.status != c.status) {
            std::fprintf(stderr, "%s %s: the terminal showed %s, status %d\n", c.program.c_str(), c.name.c_str(),
                         json_string(run.screen).c_str(), run.status);
            ++wrong;
        }
        print_run(json, first, c.program, c.name, run);
        first = false;
    }
    for (const editing_case& c : editing_cases) {
        screen_run run = run_typed(argv[1], c.program, c.keys);
        if (!run.finished || run.status != 0) {
            std::fprintf(stderr, "%s %s: the terminal showed %s, status %d\n", c.program.c_str(), c.name.c_str(),
                         json_string(run.screen).c_str(), run.status);
            ++wrong;
        }
        print_run(json, first, c.program, c.name, run);
    }
    json << "\n]\n";
    std::fputs(json.str().c_str(), stdout);
    std::fflush(stdout);
    return wrong == 0 ? 0 : 1;
}
