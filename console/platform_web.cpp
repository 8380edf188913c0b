// SPDX-License-Identifier: MIT
// The console's system side in a web page (WebAssembly): standard input,
// output and error are the page's terminal. A read waits for a line that
// the page hands over, the program's stack unwound meanwhile so that the
// page stays responsive; the terminal's echo, line editing and line ends
// are the page's, as they are a terminal driver's on other systems. The
// terminal gets UTF-8, error texts are the C library's.
#include <emscripten.h>

#include <cstdlib>
#include <cstring>

#include "console/cp437.h"
#include "console/platform.h"

// The page's side: Module.terminal is the object that the page gives the
// program when it starts it.
EM_JS(void, page_write, (int fd, const char* data, int size),
      { Module.terminal.write(fd, HEAPU8.slice(data, data + size)); });
EM_ASYNC_JS(int, page_read, (unsigned char* buffer, int size), {
    const line = await Module.terminal.read(size);
    HEAPU8.set(line, buffer);
    return line.length;
});
EM_JS(void, page_program_name, (char* name, int size), { stringToUTF8(Module.terminal.programName, name, size); });

// After main has returned the page calls this to end the run as the C
// runtime ends it: the destructors, cout's checked end of the run among
// them, and then the status.
extern "C" EMSCRIPTEN_KEEPALIVE void console_exit(int status) { std::exit(status); }

namespace console::platform {

device device_of(int fd) { return fd <= 2 ? device::terminal : device::file_or_pipe; }

int write_bytes(int fd, const char* data, std::size_t size) {
    if (size > 0) page_write(fd, data, static_cast<int>(size));
    return 0;
}

// The page's terminal turns a line feed into CR LF, as a terminal driver does.
int write_text(int fd, const char* data, std::size_t size) { return write_bytes(fd, data, size); }

int write_to_terminal(int fd, const char* data, std::size_t size) { return write_as_utf8(fd, data, size, write_text); }

// A terminal here takes UTF-8 as it is.
int write_utf8_text(int fd, const char* data, std::size_t size) { return write_text(fd, data, size); }

// The page hands over one line at a time, its line end included, or
// nothing at the end of the input; never more than size bytes.
long read_some(int fd, unsigned char* buffer, std::size_t size, int*) {
    if (fd != 0) return 0;
    return page_read(buffer, size > 0x10000 ? 0x10000 : static_cast<int>(size));
}

int close_output(int) { return 0; }

const char* program_name() {
    static char name[64];
    if (name[0] == '\0') page_program_name(name, sizeof name);
    return name;
}

const char* error_text(int error) { return std::strerror(error); }

// Nothing is drawn before the program waits for input or ends.
const bool terminal_output_waits = true;

void end_process(int status) { std::_Exit(status); }

}  // namespace console::platform
