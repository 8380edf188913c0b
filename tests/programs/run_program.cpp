// SPDX-License-Identifier: MIT
#include "tests/programs/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "program_emulator.h"

namespace program_test {

#ifndef PROGRAM_SUFFIX
#define PROGRAM_SUFFIX ""
#endif

std::string program_path(const std::string& name) { return std::string(PROGRAM_DIR) + "/" + name + PROGRAM_SUFFIX; }

bool programs_for_windows() {
#ifdef PROGRAMS_FOR_WINDOWS
    return true;
#else
    return false;
#endif
}

std::string as_written(const std::string& text) {
#ifdef PROGRAMS_WRITE_CR_LF
    std::string written;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The look back is into the input, not the result, so a carriage return added here never
        // counts as one already there: "a\nb\r\n" becomes "a\r\nb\r\n", and "\n\n" becomes
        // "\r\n\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) written += '\r';
        written += text[i];
    }
    return written;
#else
    return text;
#endif
}

namespace {

// The command that starts the programs, word by word (a word may hold a
// blank); empty where they run as they are. Made on first use, so that a
// command made while the tests' tables are made finds it.
const std::vector<std::string>& emulator_words() {
    static const std::vector<std::string> words{PROGRAM_EMULATOR_WORDS};
    return words;
}

}  // namespace

bool programs_emulated() { return !emulator_words().empty(); }

bool programs_sanitized() {
#ifdef PROGRAMS_SANITIZED
    return true;
#else
    return false;
#endif
}

program_command::program_command(const std::string& name, const char* handle_left_out) {
    words_ = emulator_words();
    if (handle_left_out != nullptr) {
        words_.push_back(program_path("start_without_handle"));
        words_.push_back(handle_left_out);
    }
    words_.push_back(program_path(name));
    // The pointers are taken only once words_ is complete: a later push_back could move the
    // strings and leave them dangling. The null pointer behind them ends the list, as execvp
    // requires.
    for (auto& w : words_) pointers_.push_back(w.data());
    pointers_.push_back(nullptr);
}

namespace {

// Walks through head, middle and tail with piece as its state: 0, 1, 2, then 3 for the end. With
// head "a", middle "bc", count 2 and tail "d" it gives "a", "bc", "bc", "d". It holds references
// only, so the strings must outlive it, and a copy costs little and keeps its own position.
struct input_feed {
    const std::string& head;
    const std::string& middle;
    unsigned long count;
    const std::string& tail;

    // The piece at the current position, or an empty one at the end.
    std::size_t piece = 0, offset = 0;
    unsigned long repeat = 0;
    // Offers what is left of the current piece without moving on; only consumed() moves. After a
    // partial write the next call therefore offers the unwritten rest.
    bool next(const char** data, std::size_t* size) {
        for (;;) {
            const std::string* s = piece == 0 ? &head : piece == 1 ? &middle : piece == 2 ? &tail : nullptr;
            if (s == nullptr) return false;
            // Tested before the middle is offered, so a count of 0 leaves it out altogether.
            if (piece == 1 && repeat >= count) {
                piece = 2;
                offset = 0;
                continue;
            }
            if (offset < s->size()) {
                *data = s->data() + offset;
                *size = s->size() - offset;
                return true;
            }
            // Reached when a piece is used up or was empty from the start: the loop goes on to the
            // next one, so a true result comes with at least one byte.
            offset = 0;
            if (piece == 1) {
                ++repeat;
            } else {
                ++piece;
            }
        }
    }
    void consumed(std::size_t n) { offset += n; }
};

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

run_result run(const std::string& name, input_feed& feed, const run_options& options) {
    int in[2], out[2], err[2];
    // Close-on-exec keeps the pipes' own descriptors out of the program, which gets only the
    // copies dup2 makes. If it inherited the write end of its own input, it would never see that
    // input end.
    check(::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0 && ::pipe2(err, O_CLOEXEC) == 0, "pipe");
    const char* handle_left_out = nullptr;
    if (programs_for_windows() && options.stdin_from == input_from::closed) handle_left_out = "input";
    if (programs_for_windows() && options.stdout_to == output_to::closed) handle_left_out = "output";
    program_command command(name, handle_left_out);
    pid_t pid = ::fork();
    check(pid >= 0, "fork");
    // The child sets SIGPIPE either way, because an ignored signal stays ignored across fork and
    // exec and the test process ignores it.
    if (pid == 0) {
        ::signal(SIGPIPE, options.sigpipe_ignored ? SIG_IGN : SIG_DFL);
        switch (options.stdin_from) {
            case input_from::pipe:
                ::dup2(in[0], 0);
                break;
            case input_from::closed:
                ::close(0);
                break;
            case input_from::directory:
                ::dup2(::open("/", O_RDONLY | O_DIRECTORY), 0);
                break;
            case input_from::write_only:
                ::dup2(::open("/dev/null", O_WRONLY), 0);
                break;
        }
        switch (options.stdout_to) {
            case output_to::pipe:
                ::dup2(out[1], 1);
                break;
            case output_to::full_device:
                ::dup2(::open("/dev/full", O_WRONLY), 1);
                break;
            case output_to::closed:
                ::close(1);
                break;
            case output_to::directory:
                ::dup2(::open("/", O_RDONLY | O_DIRECTORY), 1);
                break;
            // The read end is closed before the program starts, so its very first write raises
            // SIGPIPE, or fails with EPIPE where the signal is ignored.
            case output_to::reader_gone: {
                int gone[2];
                if (::pipe(gone) != 0) ::_exit(126);
                ::close(gone[0]);
                ::dup2(gone[1], 1);
                ::close(gone[1]);
                break;
            }
        }
        ::dup2(err[1], 2);
        if (options.memory_limit != 0) {
            rlimit limit{options.memory_limit, options.memory_limit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execvp(command.argv()[0], command.argv());
        // execvp returns only on failure. Descriptor 2 is already the error pipe, so the reason
        // arrives in result.err, with status 127.
        std::perror(command.argv()[0]);
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (options.stdin_from != input_from::pipe) {
        ::close(in[1]);
        // From here on -1 means that there is no input left to feed; the loop and the close after
        // it test for that.
        in[1] = -1;
    } else {
        ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    }
    run_result result;
    int out_fd = out[0], err_fd = err[0];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.time_limit_seconds);
    bool killed = false;
    // Runs until both output pipes report their end, which they can do only because the parent has
    // closed its own copies of the write ends.
    while (out_fd >= 0 || err_fd >= 0) {
        int wait_ms = -1;
        // After the kill the wait has no limit again: the loop just collects what is still in the
        // pipes until they end.
        if (options.time_limit_seconds > 0 && !killed) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                ::kill(pid, SIGKILL);
                killed = true;
            } else {
                wait_ms = static_cast<int>(left.count());
            }
        }
        pollfd fds[3];
        int n = 0;
        if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
        if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
        // The input is polled only while it is open for feeding. An idle pipe with room is always
        // ready for writing and would make the loop spin.
        if (in[1] >= 0) fds[n++] = {in[1], POLLOUT, 0};
        // A timeout returns 0 with no events set, so the loop below skips every entry and the next
        // round finds the deadline passed.
        if (::poll(fds, n, wait_ms) < 0) {
            check(errno == EINTR, "poll");
            continue;
        }
        for (int i = 0; i < n; ++i) {
            // Any event counts, not just the one asked for: a hang-up without data must still
            // reach read, which returns 0 and closes the descriptor.
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == in[1]) {
                const char* data = nullptr;
                std::size_t size = 0;
                bool more = feed.next(&data, &size);
                // The descriptor is non-blocking, so this writes what fits and returns. A blocking
                // write of a large piece could wait for a program that is itself waiting for its
                // output to be read.
                ssize_t w = more ? ::write(in[1], data, size < 65536 ? size : 65536) : 0;
                if (w > 0) feed.consumed(static_cast<std::size_t>(w));
                // Closing gives the program its end of input. An error such as EPIPE, from a
                // program that has stopped reading, ends the feeding without failing the run;
                // EAGAIN and EINTR leave the piece for a later round.
                if (!more || (w < 0 && errno != EAGAIN && errno != EINTR)) {
                    ::close(in[1]);
                    in[1] = -1;
                }
                continue;
            }
            char buffer[65536];
            ssize_t r = ::read(fds[i].fd, buffer, sizeof buffer);
            if (r > 0) {
                (fds[i].fd == out_fd ? result.out : result.err).append(buffer, static_cast<std::size_t>(r));
            } else if (r == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                (fds[i].fd == out_fd ? out_fd : err_fd) = -1;
            }
        }
    }
    // Still open if the program closed its outputs before taking all its input. It is closed
    // before the wait, as a program still reading would otherwise never end.
    if (in[1] >= 0) ::close(in[1]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) check(errno == EINTR, "wait4");
    // A program killed at the time limit gives 128 + 9 = 137.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.max_rss_kib = usage.ru_maxrss;
    return result;
}

// Wine now and then fails to start a program under load: the run ends
// with status 1 and gives back nothing at all, which no run of a program
// does (each failure it reports says why on standard error). Such a run
// under an emulator is started once more; a program that really ends so
// does it again, and the test sees it.
run_result run_started(const std::string& name, const input_feed& feed, const run_options& options) {
    // run uses up the feed it is given, so each start gets a fresh copy and begins at the head
    // again.
    input_feed first = feed;
    run_result r = run(name, first, options);
    if (programs_emulated() && r.status == 1 && r.out.empty() && r.err.empty()) {
        std::printf("[ restart  ] %s gave back nothing, status 1: started once more\n", name.c_str());
        input_feed again = feed;
        r = run(name, again, options);
    }
    return r;
}

// The constructor runs before main. Without it, writing to a program that has already quit would
// kill the test process instead of returning EPIPE.
struct ignore_sigpipe {
    ignore_sigpipe() { ::signal(SIGPIPE, SIG_IGN); }
} const ignoring_sigpipe;

}  // namespace

run_result run_program(const std::string& name, const std::string& input, const run_options& options) {
    static const std::string none;
    input_feed feed{input, none, 0, none};
    return run_started(name, feed, options);
}

run_result run_program_streamed(const std::string& name, const std::string& head, const std::string& middle,
                                unsigned long count, const std::string& tail, const run_options& options) {
    // One write carries at most one piece, so a longer middle with a smaller count needs fewer
    // system calls for the same input.
    input_feed feed{head, middle, count, tail};
    return run_started(name, feed, options);
}

}  // namespace program_test
