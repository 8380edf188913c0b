// SPDX-License-Identifier: MIT
// Runs a program and its floor (a minimal program writing the same bytes)
// in turn, many times, each with the same input file on standard input and
// a pipe on standard output, and prints the median wall time of each and
// the largest resident set size either reached.
//
//     paired_runs RUNS INPUT_FILE PROGRAM FLOOR
//
// Output, one line: the program's median microseconds, the floor's, the
// median of the pairs' ratios, and each one's largest resident set in KiB.
// Alternating the two, pair by pair, spreads whatever else the machine is
// doing evenly over both.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

struct run_cost {
    double microseconds = 0;
    long max_rss_kib = 0;
};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "paired_runs: %s: %s\n", what, std::strerror(errno));
    std::exit(2);
}

run_cost run_once(const char* program, const char* input) {
    int out[2];
    if (pipe(out) != 0) fail("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(program), nullptr};

    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int error = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    if (error != 0) {
        errno = error;
        fail(program);
    }
    close(out[1]);
    char sink[4096];
    while (read(out[0], sink, sizeof sink) > 0) {}
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) fail("wait4");
    auto end = std::chrono::steady_clock::now();
    close(out[0]);
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status)) {
        std::fprintf(stderr, "paired_runs: %s did not end normally\n", program);
        std::exit(2);
    }
    return {std::chrono::duration<double, std::micro>(end - start).count(), usage.ru_maxrss};
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: paired_runs RUNS INPUT_FILE PROGRAM FLOOR\n");
        return 2;
    }
    int runs = std::atoi(argv[1]);
    const char* input = argv[2];
    const char* program = argv[3];
    const char* floor = argv[4];
    // A few runs first, so that both start with the files in the page cache.
    for (int i = 0; i < 10; ++i) {
        run_once(program, input);
        run_once(floor, input);
    }
    std::vector<double> program_times, floor_times, ratios;
    long program_rss = 0, floor_rss = 0;
    for (int i = 0; i < runs; ++i) {
        // Which goes first alternates too.
        bool program_first = i % 2 == 0;
        run_cost first = run_once(program_first ? program : floor, input);
        run_cost second = run_once(program_first ? floor : program, input);
        const run_cost& p = program_first ? first : second;
        const run_cost& f = program_first ? second : first;
        program_times.push_back(p.microseconds);
        floor_times.push_back(f.microseconds);
        ratios.push_back(p.microseconds / f.microseconds);
        program_rss = std::max(program_rss, p.max_rss_kib);
        floor_rss = std::max(floor_rss, f.max_rss_kib);
    }
    std::printf("%.1f %.1f %.3f %ld %ld\n", median(program_times), median(floor_times), median(ratios), program_rss,
                floor_rss);
    return 0;
}
