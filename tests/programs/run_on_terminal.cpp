// SPDX-License-Identifier: MIT
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tests/programs/run_program.h"

namespace program_test {
namespace {

// Reads what the terminal shows until `text` appears past `from`, the
// program ends, or time runs out; true when the text appeared.
bool read_until(int master, std::string& screen, std::size_t from, const std::string& text, int seconds, bool* ended) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (screen.find(text, from) == std::string::npos) {
        if (*ended) return false;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{master, POLLIN, 0};
        int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        char buffer[4096];
        ssize_t r = ::read(master, buffer, sizeof buffer);
        if (r > 0) {
            screen.append(buffer, static_cast<std::size_t>(r));
        } else if (r < 0 && errno == EINTR) {
            continue;
        } else {
            *ended = true;  // EIO: the program has ended and closed the terminal
        }
    }
    return true;
}

}  // namespace

terminal_result run_on_terminal(const std::string& name, const std::vector<terminal_step>& steps,
                                int patience_seconds) {
    terminal_result result;
    program_command command(name);
    int master = -1;
    termios settings{};
    ::cfmakeraw(&settings);
    settings.c_oflag |= OPOST | ONLCR;  // the terminal's usual line ends, no echo
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    settings.c_iflag |= ICRNL;
    settings.c_lflag |= ICANON;
    // Wine's console, where a Windows program runs, edits and echoes the
    // typed line itself, as a Windows console does, and takes the carriage
    // return that the Enter key sends: it gets every byte as typed.
    if (programs_for_windows()) {
        settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
        settings.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    }
    pid_t pid = ::forkpty(&master, nullptr, &settings, nullptr);
    if (pid < 0) return result;
    if (pid == 0) {
        // A terminal today expects UTF-8, and says so: wine's console,
        // where a Windows program runs, writes its characters in the
        // terminal's encoding.
        ::setenv("LC_ALL", "C.UTF-8", 1);
        ::execvp(command.argv()[0], command.argv());
        std::perror(command.argv()[0]);
        ::_exit(127);
    }
    bool ended = false;
    result.every_step_seen = true;
    std::size_t from = 0;
    for (const auto& step : steps) {
        if (!read_until(master, result.screen, from, step.shown, patience_seconds, &ended)) {
            result.every_step_seen = false;
            break;
        }
        from = result.screen.find(step.shown, from) + step.shown.size();
        if (!step.typed.empty()) {
            ssize_t w = ::write(master, step.typed.data(), step.typed.size());
            (void)w;
        }
    }
    // Whatever else it shows, until it ends.
    read_until(master, result.screen, result.screen.size(), std::string(1, '\0'), patience_seconds, &ended);
    int status = 0;
    if (!ended) ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    ::close(master);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace program_test
