// SPDX-License-Identifier: MIT
// The console's system calls, through pipes and the null device: the line
// end a text gets, the end of a pipe whose writer has gone, the errors of
// a pipe without reader and of a read on a write end, the messages' texts
// and the program's name. The same expectations on every system, but for
// the line end.
#include "console/platform.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

namespace platform = console::platform;

// On Windows a line break is CR LF, as DOS wrote it; elsewhere LF.
#ifdef _WIN32
constexpr bool line_end_is_cr_lf = true;
#else
constexpr bool line_end_is_cr_lf = false;
#endif

struct pipe_ends {
    int read = -1, write = -1;
};

// Large enough to hold everything a test writes before it reads.
pipe_ends make_pipe() {
    int fds[2] = {-1, -1};
#ifdef _WIN32
    EXPECT_EQ(::_pipe(fds, 1 << 16, _O_BINARY), 0);
#else
    EXPECT_EQ(::pipe(fds), 0);
#endif
    return {fds[0], fds[1]};
}

void close_fd(int fd) {
#ifdef _WIN32
    ::_close(fd);
#else
    ::close(fd);
#endif
}

std::string read_to_end(int fd) {
    std::string text;
    unsigned char buffer[700];
    int error = 0;
    for (long n; (n = platform::read_some(fd, buffer, sizeof buffer, &error)) > 0;)
        text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(n));
    EXPECT_EQ(error, 0);
    return text;
}

// Texts of line breaks and letters, around the sizes of cout's block and
// of the pieces a text is converted in: each line feed arrives as the
// system's line end, nothing else changes.
TEST(Platform, LineBreaksAreTheSystemsLineEnd) {
    const std::size_t sizes[] = {0, 1, 2, 3, 255, 256, 257, 511, 512, 513, 1023, 1024, 1025, 2049, 5000};
    const std::string patterns[] = {"\n", "a\n", "\na\x84", "\r\n", "ab"};
    for (const auto& pattern : patterns) {
        for (std::size_t size : sizes) {
            std::string text, expected;
            while (text.size() < size) text += pattern[text.size() % pattern.size()];
            for (char c : text) expected += c == '\n' && line_end_is_cr_lf ? std::string("\r\n") : std::string(1, c);
            pipe_ends p = make_pipe();
            ASSERT_EQ(platform::write_text(p.write, text.data(), text.size()), 0);
            close_fd(p.write);
            EXPECT_EQ(read_to_end(p.read), expected) << size << " bytes of " << pattern.size() << "-byte pattern";
            close_fd(p.read);
        }
    }
}

// The bytes as they are, on every system: the error stop's last line ends
// in exactly one carriage return and line feed.
TEST(Platform, BytesAreWrittenAsTheyAre) {
    const std::string text = "Abnormal program termination\r\n\n\x84";
    pipe_ends p = make_pipe();
    ASSERT_EQ(platform::write_bytes(p.write, text.data(), text.size()), 0);
    close_fd(p.write);
    EXPECT_EQ(read_to_end(p.read), text);
    close_fd(p.read);
}

TEST(Platform, APipeWhoseWriterHasGoneHasEnded) {
    pipe_ends p = make_pipe();
    ASSERT_EQ(platform::write_text(p.write, "12", 2), 0);
    close_fd(p.write);
    unsigned char buffer[16];
    int error = 0;
    EXPECT_EQ(platform::read_some(p.read, buffer, sizeof buffer, &error), 2);
    EXPECT_EQ(platform::read_some(p.read, buffer, sizeof buffer, &error), 0);
    EXPECT_EQ(platform::read_some(p.read, buffer, sizeof buffer, &error), 0);
    EXPECT_EQ(error, 0);
    close_fd(p.read);
}

// Windows has no SIGPIPE: the write itself reports that the reader is gone.
TEST(Platform, AWriteWithoutReaderIsABrokenPipe) {
#ifndef _WIN32
    auto previous = std::signal(SIGPIPE, SIG_IGN);
#endif
    pipe_ends p = make_pipe();
    close_fd(p.read);
    EXPECT_EQ(platform::write_text(p.write, "5\n", 2), EPIPE);
    close_fd(p.write);
#ifndef _WIN32
    std::signal(SIGPIPE, previous);
#endif
}

TEST(Platform, AReadOfAWriteEndIsABadDescriptor) {
    pipe_ends p = make_pipe();
    unsigned char buffer[16];
    int error = 0;
    EXPECT_EQ(platform::read_some(p.write, buffer, sizeof buffer, &error), -1);
    EXPECT_EQ(error, EBADF);
    close_fd(p.write);
    close_fd(p.read);
}

// Pipes get cout's blocks; the null device, a character device, gets every
// write at once.
TEST(Platform, WhatADescriptorIsConnectedTo) {
    pipe_ends p = make_pipe();
    EXPECT_EQ(platform::device_of(p.read), platform::device::file_or_pipe);
    EXPECT_EQ(platform::device_of(p.write), platform::device::file_or_pipe);
    EXPECT_EQ(platform::close_output(p.write), 0);
    close_fd(p.read);
#ifdef _WIN32
    int null_device = ::_open("NUL", _O_WRONLY | _O_BINARY);
#else
    int null_device = ::open("/dev/null", O_WRONLY);
#endif
    ASSERT_GE(null_device, 0);
    EXPECT_EQ(platform::device_of(null_device), platform::device::character_device);
    EXPECT_EQ(platform::write_text(null_device, "x\n", 2), 0);
    close_fd(null_device);
}

// The messages read the same on every system.
TEST(Platform, ErrorTexts) {
    const struct {
        int error;
        const char* text;
    } texts[] = {
        {EPIPE, "Broken pipe"},     {ENOSPC, "No space left on device"}, {EBADF, "Bad file descriptor"},
        {EISDIR, "Is a directory"}, {EIO, "Input/output error"},
    };
    for (const auto& t : texts) EXPECT_STREQ(platform::error_text(t.error), t.text) << t.error;
}

// Without folder or suffix: unit_tests.exe is "unit_tests".
TEST(Platform, ProgramName) { EXPECT_STREQ(platform::program_name(), "unit_tests"); }

}  // namespace
