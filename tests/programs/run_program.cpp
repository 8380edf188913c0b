#include "tests/programs/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace program_test {

std::string program_path(const std::string& name) { return std::string(PROGRAM_DIR) + "/" + name; }

namespace {

struct input_feed {
    const std::string& head;
    const std::string& middle;
    unsigned long count;
    const std::string& tail;

    // The piece at the current position, or an empty one at the end.
    std::size_t piece = 0, offset = 0;
    unsigned long repeat = 0;
    bool next(const char** data, std::size_t* size) {
        for (;;) {
            const std::string* s = piece == 0 ? &head : piece == 1 ? &middle : piece == 2 ? &tail : nullptr;
            if (s == nullptr) return false;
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
    check(::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0 && ::pipe2(err, O_CLOEXEC) == 0, "pipe");
    std::string path = program_path(name);
    pid_t pid = ::fork();
    check(pid >= 0, "fork");
    if (pid == 0) {
        ::signal(SIGPIPE, SIG_DFL);
        switch (options.stdin_from) {
            case input_from::pipe: ::dup2(in[0], 0); break;
            case input_from::closed: ::close(0); break;
            case input_from::directory: {
                int fd = ::open("/", O_RDONLY | O_DIRECTORY);
                ::dup2(fd, 0);
                break;
            }
        }
        switch (options.stdout_to) {
            case output_to::pipe: ::dup2(out[1], 1); break;
            case output_to::full_device: {
                int fd = ::open("/dev/full", O_WRONLY);
                ::dup2(fd, 1);
                break;
            }
            case output_to::closed: ::close(1); break;
        }
        ::dup2(err[1], 2);
        if (options.memory_limit != 0) {
            rlimit limit{options.memory_limit, options.memory_limit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        std::perror(path.c_str());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    if (options.stdin_from != input_from::pipe) {
        ::close(in[1]);
        in[1] = -1;
    } else {
        ::fcntl(in[1], F_SETFL, O_NONBLOCK);
    }
    run_result result;
    int out_fd = out[0], err_fd = err[0];
    while (out_fd >= 0 || err_fd >= 0) {
        pollfd fds[3];
        int n = 0;
        if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
        if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
        if (in[1] >= 0) fds[n++] = {in[1], POLLOUT, 0};
        if (::poll(fds, n, -1) < 0) {
            check(errno == EINTR, "poll");
            continue;
        }
        for (int i = 0; i < n; ++i) {
            if (fds[i].revents == 0) continue;
            if (fds[i].fd == in[1]) {
                const char* data = nullptr;
                std::size_t size = 0;
                bool more = feed.next(&data, &size);
                ssize_t w = more ? ::write(in[1], data, size < 65536 ? size : 65536) : 0;
                if (w > 0) feed.consumed(static_cast<std::size_t>(w));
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
    if (in[1] >= 0) ::close(in[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) check(errno == EINTR, "waitpid");
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

struct ignore_sigpipe {
    ignore_sigpipe() { ::signal(SIGPIPE, SIG_IGN); }
} const ignoring_sigpipe;

}  // namespace

run_result run_program(const std::string& name, const std::string& input, const run_options& options) {
    static const std::string none;
    input_feed feed{input, none, 0, none};
    return run(name, feed, options);
}

run_result run_program_streamed(const std::string& name, const std::string& head, const std::string& middle,
                                unsigned long count, const std::string& tail, const run_options& options) {
    input_feed feed{head, middle, count, tail};
    return run(name, feed, options);
}

}  // namespace program_test
