// SPDX-License-Identifier: MIT
// What the console needs of the operating system, behind one small
// interface: each system has its own source (platform_posix.cpp,
// platform_windows.cpp, platform_web.cpp), and nothing else in the console
// layer calls the system directly.
#pragma once

#include <cstddef>

namespace console::platform {

// What a descriptor is connected to. A terminal or other character device
// gets every write at once; files and pipes get blocks.
enum class device { file_or_pipe, character_device, terminal };
device device_of(int fd);

// Writes all of the bytes as they are, retrying what the system takes in
// parts or interrupts. Returns 0, or the error number (an errno value) of
// the write that failed.
int write_bytes(int fd, const char* data, std::size_t size);

// As write_bytes, with each line break written as the system's text line
// end: a line feed, or on Windows a carriage return and a line feed.
int write_text(int fd, const char* data, std::size_t size);

// As write_text, for a terminal: the code-page-437 bytes are shown as the
// letters they stand for, whatever the terminal expects.
int write_to_terminal(int fd, const char* data, std::size_t size);

// As write_text, for text in UTF-8 (realform's, in the reader's language):
// a terminal shows its letters, whatever it expects; a file or a pipe gets
// the UTF-8 bytes. Each call holds whole characters.
int write_utf8_text(int fd, const char* data, std::size_t size);

// Whether what is written to a terminal is held back until the program
// waits for input, writes endl or ends, as into a pipe, instead of going out
// at once. Where nothing reaches the screen before the program waits anyway
// (a page in a browser), no one sees the difference, and the error stop can
// then drop what was written after the operation that failed.
extern const bool terminal_output_waits;

// Reads what is there, waiting for at least one byte: the count, 0 at the
// end of the input, or -1 with the error number in *error when the input
// cannot be read.
long read_some(int fd, unsigned char* buffer, std::size_t size, int* error);

// Closes the descriptor, so that an error only the close reports (a full
// disk behind a delayed write) is seen: 0, or the error number.
int close_output(int fd);

// The program's own name for its messages, without folders or suffix.
const char* program_name();
// The text of an error number, the same on every system.
const char* error_text(int error);

// Ends the process at once with the status: nothing buffered is written and
// nothing registered to run at exit runs.
[[noreturn]] void end_process(int status);

}  // namespace console::platform
