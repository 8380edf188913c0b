// SPDX-License-Identifier: MIT
// The console's system calls on Linux and other POSIX systems: a terminal
// gets UTF-8, error texts are the C library's.
#include <errno.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "console/cp437.h"
#include "console/platform.h"

namespace console::platform {

device device_of(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return device::file_or_pipe;
    return ::isatty(fd) ? device::terminal : device::character_device;
}

// A descriptor left non-blocking by whoever started the program is waited
// on, never spun on or taken for the end.
static void wait_until_ready(int fd, short events) {
    pollfd p{fd, events, 0};
    ::poll(&p, 1, -1);
}

int write_bytes(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            wait_until_ready(fd, POLLOUT);
        } else {
            return n < 0 ? errno : EIO;
        }
    }
    return 0;
}

// The system's text line end is the line feed itself.
int write_text(int fd, const char* data, std::size_t size) { return write_bytes(fd, data, size); }

int write_to_terminal(int fd, const char* data, std::size_t size) { return write_as_utf8(fd, data, size, write_text); }

// A terminal here takes UTF-8 as it is.
int write_utf8_text(int fd, const char* data, std::size_t size) { return write_text(fd, data, size); }

long read_some(int fd, unsigned char* buffer, std::size_t size, int* error) {
    for (;;) {
        ssize_t n = ::read(fd, buffer, size);
        if (n >= 0) return static_cast<long>(n);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            wait_until_ready(fd, POLLIN);
            continue;
        }
        *error = errno;
        return -1;
    }
}

int close_output(int fd) {
    // After EINTR the descriptor is gone on Linux: retrying could close
    // another, and the data reached the system before the signal.
    if (::close(fd) == 0 || errno == EINTR) return 0;
    return errno;
}

const char* program_name() {
#if defined(__GLIBC__)
    return program_invocation_short_name;
#else
    static char name[64];
    if (name[0] == '\0') {
        char path[256];
        ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
        const char* base = "program";
        if (n > 0) {
            path[n] = '\0';
            const char* slash = std::strrchr(path, '/');
            base = slash != nullptr ? slash + 1 : path;
        }
        std::strncpy(name, base, sizeof name - 1);
    }
    return name;
#endif
}

const char* error_text(int error) { return std::strerror(error); }

const bool terminal_output_waits = false;

void end_process(int status) { ::_exit(status); }

}  // namespace console::platform
