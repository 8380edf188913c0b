// SPDX-License-Identifier: MIT
// realform built once more with a handler for SIGUSR1 installed, before
// main, without SA_RESTART: every such signal that lands in a read or a
// write interrupts it (EINTR), as it would in a program that handles
// signals. The faults test sends a storm of them, held back until the
// handler is there.
#include <csignal>

namespace {

void take_the_signal(int) {}

struct interrupting_handler {
    interrupting_handler() {
        struct sigaction action {};
        action.sa_handler = take_the_signal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(SIGUSR1, &action, nullptr);
        // The test holds them back until now.
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGUSR1);
        sigprocmask(SIG_UNBLOCK, &signals, nullptr);
    }
} const installed;

}  // namespace
