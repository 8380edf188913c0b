// SPDX-License-Identifier: MIT
#include "console/byte_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace console {

bool byte_source::refill() {
    if (fd_ < 0 || ended_) {
        ended_ = true;
        return false;
    }
    for (;;) {
        ssize_t n = ::read(fd_, buffer_, sizeof buffer_);
        if (n > 0) {
            next_ = buffer_;
            end_ = buffer_ + n;
            return true;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd_, POLLIN, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        // The end, or a descriptor that cannot be read (closed, a
        // directory): either way no more input comes.
        ended_ = true;
        return false;
    }
}

}  // namespace console
