// SPDX-License-Identifier: MIT
#include "console/streams.h"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/cp437.h"
#include "console/error_stop.h"
#include "console/real_form.h"

namespace console {
namespace {

// A failed write must not end in a normal exit with the output silently
// lost: say so once and end with status 1.
[[noreturn]] void stop_on_write_error(int error) {
    const char* reason = std::strerror(error);
    char message[160] = "";
#ifdef __GLIBC__
    std::strcat(message, program_invocation_short_name);
    std::strcat(message, ": ");
#endif
    std::strcat(message, "write error: ");
    std::strncat(message, reason, sizeof message - std::strlen(message) - 2);
    std::strcat(message, "\n");
    ssize_t ignored = ::write(2, message, std::strlen(message));
    (void)ignored;
    ::_exit(1);
}

}  // namespace

constinit ostream cout(1);
constinit istream cin(0, cout);

ostream::~ostream() {
    stop_on_floating_point_error();
    flush();
}

void ostream::pass_on(const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd_, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLOUT, 0};
            ::poll(&p, 1, -1);
        } else {
            stop_on_write_error(n < 0 ? errno : EIO);
        }
    }
}

void ostream::flush() {
    if (used_ == 0) return;
    std::size_t size = used_;
    used_ = 0;
    pass_on(buffer_, size);
}

// Inline, so that a single character (lines are drawn one at a time) or a
// short text becomes a few stores into the buffer.
inline void ostream::write(const char* data, std::size_t size) {
    stop_on_floating_point_error();
    if (mode_ == mode::buffered && size < sizeof buffer_ - used_) {
        std::memcpy(buffer_ + used_, data, size);
        used_ += size;
        return;
    }
    write_through(data, size);
}

void ostream::write_through(const char* data, std::size_t size) {
    if (mode_ == mode::unknown) {
        struct stat st;
        bool device = ::fstat(fd_, &st) == 0 && S_ISCHR(st.st_mode);
        mode_ = !device ? mode::buffered : ::isatty(fd_) ? mode::unbuffered_utf8 : mode::unbuffered;
    }
    if (mode_ == mode::buffered) {
        while (size > 0) {
            std::size_t room = sizeof buffer_ - used_;
            std::size_t n = size < room ? size : room;
            std::memcpy(buffer_ + used_, data, n);
            used_ += n;
            data += n;
            size -= n;
            if (used_ == sizeof buffer_) flush();
        }
        return;
    }
    if (mode_ == mode::unbuffered) {
        pass_on(data, size);
        return;
    }
    // A terminal today expects UTF-8: the code-page letters are shown as
    // such, passed on in one piece as the write they belong to.
    char converted[3 * 64];
    while (size > 0) {
        std::size_t used = 0;
        while (size > 0 && used + 3 <= sizeof converted) {
            auto byte = static_cast<unsigned char>(*data++);
            --size;
            if (byte < 0x80) {
                converted[used++] = static_cast<char>(byte);
            } else {
                for (const char* u = cp437_upper_half_utf8[byte - 0x80]; *u != '\0'; ++u) converted[used++] = *u;
            }
        }
        pass_on(converted, used);
    }
}

ostream& ostream::operator<<(const char* text) {
    write(text, std::strlen(text));
    return *this;
}

ostream& ostream::operator<<(char c) {
    write(&c, 1);
    return *this;
}

ostream& ostream::operator<<(std::int16_t value) {
    char form[number_form_size];
    write(form, format_integer(value, form));
    return *this;
}

ostream& ostream::operator<<(float value) {
    // An overflow may have left an infinity, which has no real form: the
    // stop comes before the formatting, not only before the write.
    stop_on_floating_point_error();
    char form[number_form_size];
    write(form, format_real(value, form));
    return *this;
}

ostream& endl(ostream& out) {
    out << '\n';
    out.flush();
    return out;
}

bool istream::start_read() {
    stop_on_floating_point_error();
    tied_->flush();
    return !failed_;
}

istream& istream::operator>>(std::int16_t& target) {
    if (start_read() && !read_integer(source_, target)) failed_ = true;
    return *this;
}

istream& istream::operator>>(float& target) {
    if (start_read() && !read_real(source_, target)) failed_ = true;
    return *this;
}

}  // namespace console
