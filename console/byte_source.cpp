// SPDX-License-Identifier: MIT
// The byte source's buffer, refilled from its descriptor: what one read of
// the system brings, up to 4096 bytes, or the end of the input; or the
// next of the pieces it is handed.
#include "console/byte_source.h"

#include "console/platform.h"

namespace console {

bool byte_source::refill() {
    if (pieces_ != nullptr && !ended_) {
        earlier_ = taken();
        const unsigned char* start = nullptr;
        const unsigned char* end = nullptr;
        ended_ = !pieces_->next(start, end);
        start_ = next_ = ended_ ? nullptr : start;
        end_ = ended_ ? nullptr : end;
        return !ended_;
    }
    if (fd_ < 0 || ended_) {
        ended_ = true;
        return false;
    }
    long n = platform::read_some(fd_, buffer_, sizeof buffer_, &read_error_);
    if (n > 0) {
        earlier_ = taken();
        start_ = next_ = buffer_;
        end_ = buffer_ + n;
        return true;
    }
    // The end, or input that cannot be read (a closed descriptor, a
    // directory): either way no more comes, and read_error_ tells which.
    ended_ = true;
    return false;
}

}  // namespace console
