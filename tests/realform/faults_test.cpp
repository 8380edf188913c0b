// SPDX-License-Identifier: MIT
// realform in bad surroundings: lines of a hundred megabytes, an endless
// line of NUL bytes under an address-space limit, a non-blocking input and
// output, a storm of signals that interrupt every read and write, a read
// error in the middle of a line, and a terminal as its input.
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

// A piece of the input, written after the pause before it; `repeat` times
// over for a large input made as it is written.
struct piece {
    std::string text;
    unsigned long repeat = 1;
    milliseconds pause{0};
};

struct surroundings {
    std::vector<std::string> arguments;
    std::vector<piece> input;
    bool input_nonblocking = false;
    bool output_nonblocking = false;
    // How long the output is left unread at the start: the pipe fills.
    milliseconds output_unread{0};
    // An address-space limit in bytes; 0 for none.
    unsigned long memory_limit = 0;
    // SIGUSR1 sent this often for the whole run; 0 for none.
    std::chrono::microseconds signal_every{0};
    bool interrupted_build = false;
};

struct run_result {
    std::string out;
    std::string err;
    int status = -1;  // or 128 + the signal that ended the run
    long max_rss_kib = 0;
    double cpu_seconds = 0;
};

double seconds_of(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The run's status and its resources, once it has ended.
void wait_for(pid_t pid, run_result& result) {
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {}
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.max_rss_kib = usage.ru_maxrss;
    result.cpu_seconds = seconds_of(usage.ru_utime) + seconds_of(usage.ru_stime);
}

// Reads what is there of a descriptor; false once it has ended.
bool collect(int fd, std::string& into) {
    char buffer[65536];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) into.append(buffer, static_cast<std::size_t>(n));
    return n > 0 || (n < 0 && (errno == EINTR || errno == EAGAIN));
}

run_result run(const surroundings& s) {
    int in[2], out[2], err[2];
    EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
    // The flag belongs to the pipe's open end, which the run shares.
    if (s.input_nonblocking) ::fcntl(in[0], F_SETFL, O_NONBLOCK);
    if (s.output_nonblocking) ::fcntl(out[1], F_SETFL, O_NONBLOCK);
    std::vector<std::string> words = {s.interrupted_build ? REALFORM_INTERRUPTED : REALFORM};
    words.insert(words.end(), s.arguments.begin(), s.arguments.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // The signals are held back from the run until it has installed its
    // handler, which lets them in: the run inherits the mask.
    sigset_t held, before;
    sigemptyset(&held);
    sigaddset(&held, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &held, &before);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        if (s.memory_limit != 0) {
            rlimit limit{s.memory_limit, s.memory_limit};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);

    // The input is written by a thread of its own, in its pieces and
    // pauses; the signals come from another.
    std::thread feeder([&] {
        for (const piece& p : s.input) {
            std::this_thread::sleep_for(p.pause);
            for (unsigned long i = 0; i < p.repeat; ++i) {
                std::size_t done = 0;
                while (done < p.text.size()) {
                    ssize_t n = ::write(in[1], p.text.data() + done, p.text.size() - done);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) break;  // the run has stopped reading
                    done += static_cast<std::size_t>(n);
                }
            }
        }
        ::close(in[1]);
    });
    bool running = true;
    std::thread storm;
    if (s.signal_every.count() > 0) {
        storm = std::thread([&] {
            while (__atomic_load_n(&running, __ATOMIC_SEQ_CST)) {
                ::kill(pid, SIGUSR1);
                std::this_thread::sleep_for(s.signal_every);
            }
        });
    }
    std::this_thread::sleep_for(s.output_unread);
    run_result result;
    bool out_open = true, err_open = true;
    while (out_open || err_open) {
        pollfd fds[2] = {{out_open ? out[0] : -1, POLLIN, 0}, {err_open ? err[0] : -1, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[0].revents != 0) out_open = collect(out[0], result.out);
        if (fds[1].revents != 0) err_open = collect(err[0], result.err);
    }
    feeder.join();
    ::close(out[0]);
    ::close(err[0]);
    wait_for(pid, result);
    __atomic_store_n(&running, false, __ATOMIC_SEQ_CST);
    if (storm.joinable()) storm.join();
    return result;
}

run_result run_with_input(const std::string& input, std::vector<std::string> arguments = {}) {
    surroundings s;
    s.arguments = std::move(arguments);
    s.input = {{input}};
    return run(s);
}

// The peak of an ordinary run, with which the others are compared: it
// holds the test's own memory that the fork copied.
long ordinary_peak_kib() {
    static long peak = run_with_input("217.55\n").max_rss_kib;
    return peak;
}

// A run that stops reading must not end the test: its writes fail instead.
struct ignore_sigpipe {
    ignore_sigpipe() { ::signal(SIGPIPE, SIG_IGN); }
} const ignoring_sigpipe;

// Memory that a huge input may take beyond an ordinary run.
constexpr long memory_margin_kib = 4096;

bool sanitized() {
#ifdef REALFORM_SANITIZED
    return true;
#else
    return false;
#endif
}

// A line of a hundred million digits, and one of a hundred million blanks
// before a number: each read through in constant memory, quoted by its
// start and its end.
TEST(RealformFaults, AHundredMegabyteLineInConstantMemory) {
    const std::string block(1 << 20, '7');
    struct long_line {
        std::vector<piece> input;
        std::vector<std::string> said;
    } cases[] = {
        {{{block, 100}, {"\n"}},
         {"\"777777777777777777777777\"...\"777777777777777777777777\"", "(104857600 bytes)",
          "lies beyond the range of a float; the largest float is", "Printed    3.402823e+38"}},
        {{{std::string(1 << 20, ' '), 100}, {"5.5 12\n"}},
         {"(104857606 bytes)", "leaves \" 12\" for the next read", "Printed    5.5"}},
    };
    for (const auto& c : cases) {
        surroundings s;
        s.input = c.input;
        run_result r = run(s);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        for (const auto& text : c.said) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
        EXPECT_LE(r.max_rss_kib, ordinary_peak_kib() + memory_margin_kib);
        if (!sanitized()) {
            EXPECT_LE(r.max_rss_kib, 16 * 1024);
        }
    }
}

// Two hundred megabytes of NUL bytes without a line end, as from
// /dev/zero, under an address-space limit far below them: no number, said
// so, and the run ends as any other.
TEST(RealformFaults, NulBytesWithoutEndUnderAnAddressSpaceLimit) {
    if (sanitized()) GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space at start";
    surroundings s;
    s.input = {{std::string(1 << 20, '\0'), 200}};
    s.memory_limit = 64ul << 20;
    run_result r = run(s);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("(209715200 bytes) as a real"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("No number"), std::string::npos) << r.out;
}

// An input and an output left non-blocking by whoever started the run:
// the reads and the writes wait for the pipe, without spinning, and the
// run gives what it gives in a plain pipe.
TEST(RealformFaults, ANonBlockingInputAndOutputAreWaitedFor) {
    std::string lines;
    for (int i = 0; i < 60; ++i) lines += "217.55\n6.5\n";
    const run_result plain = run_with_input("217.55\n6.5\n" + lines);
    ASSERT_EQ(plain.status, 0);
    ASSERT_GT(plain.out.size(), 65536u) << "the output must overfill a pipe";

    surroundings s;
    s.input = {
        {"21"}, {"7.55\n6.", 1, milliseconds(150)}, {"5\n", 1, milliseconds(150)}, {lines, 1, milliseconds(150)}};
    s.input_nonblocking = true;
    s.output_nonblocking = true;
    s.output_unread = milliseconds(900);
    run_result r = run(s);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == plain.out) << r.out.size() << " bytes, not " << plain.out.size();
    // A run that spun would have used most of its second.
    EXPECT_LT(r.cpu_seconds, 0.4);
}

// Signals that interrupt every read and write they land in: each is done
// again, and nothing is lost or doubled.
TEST(RealformFaults, ASignalStormInterruptsNothing) {
    std::string lines;
    for (int i = 0; i < 40; ++i) lines += "217.55\n0.0001\n";
    const run_result plain = run_with_input(lines);
    ASSERT_EQ(plain.status, 0);
    surroundings s;
    s.interrupted_build = true;
    for (int i = 0; i < 40; ++i) {
        s.input.push_back({"217.5", 1, milliseconds(5)});
        s.input.push_back({"5\n0.0001\n", 1, milliseconds(5)});
    }
    s.output_unread = milliseconds(300);
    s.signal_every = std::chrono::microseconds(100);
    run_result r = run(s);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == plain.out) << r.out.size() << " bytes, not " << plain.out.size();
}

// realform on a pseudo-terminal: the descriptor of its other side, and the
// run's output and errors through pipes.
struct on_terminal {
    int terminal = -1;
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};

on_terminal start_on_terminal(bool raw) {
    on_terminal t;
    int other = -1;
    EXPECT_EQ(::openpty(&t.terminal, &other, nullptr, nullptr, nullptr), 0);
    if (raw) {
        termios mode{};
        ::tcgetattr(other, &mode);
        ::cfmakeraw(&mode);
        ::tcsetattr(other, TCSANOW, &mode);
    }
    int out[2], err[2];
    EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
    EXPECT_EQ(::pipe2(err, O_CLOEXEC), 0);
    t.pid = ::fork();
    if (t.pid == 0) {
        // Not the run's controlling terminal: closing its other side reads
        // as an error, and sends no hang-up.
        ::dup2(other, 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(other);
        ::close(t.terminal);
        ::execl(REALFORM, REALFORM, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(other);
    ::close(out[1]);
    ::close(err[1]);
    t.out = out[0];
    t.err = err[0];
    return t;
}

// Waits until the output holds the text, or 20 seconds have gone.
bool wait_until_shown(int fd, std::string& out, const std::string& text) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (out.find(text) == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (std::chrono::steady_clock::now() > deadline || ::poll(&p, 1, 200) < 0) return false;
        if (p.revents != 0 && !collect(fd, out)) return false;
    }
    return true;
}

run_result finish_on_terminal(on_terminal& t, std::string out) {
    run_result r;
    r.out = std::move(out);
    while (collect(t.out, r.out)) {}
    while (collect(t.err, r.err)) {}
    ::close(t.out);
    ::close(t.err);
    wait_for(t.pid, r);
    return r;
}

// A read that fails in the middle of a line (the terminal's other side
// gone: EIO) ends the run at once with the reason: the lines before it are
// explained, nothing of the broken line is, and nothing is read after it.
TEST(RealformFaults, AReadErrorInTheMiddleOfALineEndsTheRun) {
    on_terminal t = start_on_terminal(true);
    ASSERT_EQ(::write(t.terminal, "6.5\n", 4), 4);
    std::string out;
    ASSERT_TRUE(wait_until_shown(t.out, out, "Printed    6.5\n")) << out;
    ASSERT_EQ(::write(t.terminal, "123456", 6), 6);
    std::this_thread::sleep_for(milliseconds(200));
    ::close(t.terminal);
    run_result r = finish_on_terminal(t, out);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, run_with_input("6.5\n").out);
    EXPECT_EQ(r.out.find("123456"), std::string::npos) << r.out;
    const std::string reason = "realform: read error: Input/output error\n";
    ASSERT_GE(r.err.size(), reason.size()) << r.err;
    EXPECT_EQ(r.err.substr(r.err.size() - reason.size()), reason) << r.err;
}

// Started on a terminal without a number, realform says what to type,
// once, on standard error.
TEST(RealformFaults, OnATerminalItSaysWhatToType) {
    on_terminal t = start_on_terminal(false);
    ASSERT_EQ(::write(t.terminal, "217.55\n\x04", 8), 8);
    std::string out;
    ASSERT_TRUE(wait_until_shown(t.out, out, "Printed    217.550003\n")) << out;
    run_result r = finish_on_terminal(t, out);
    ::close(t.terminal);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "realform: type a number and press Enter; Ctrl-D ends\n");
    EXPECT_EQ(r.out, run_with_input("217.55\n").out);
}

}  // namespace
