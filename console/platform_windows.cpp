// SPDX-License-Identifier: MIT
// The console's system calls on Windows. A line break goes out as CR LF,
// the text line end that DOS wrote; a console gets its letters through the
// wide-character call, so that they show whatever its code page; the
// system's error codes become the errno values, and texts, that Linux
// gives for the same faults.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <errno.h>
#include <io.h>

#include <cstring>

#include "console/cp437.h"
#include "console/platform.h"

namespace console::platform {
namespace {

// The standard handles are asked of the system, which knows when there is
// none; any other descriptor (the tests' pipes) comes from the C library.
HANDLE handle_of(int fd) {
    HANDLE h = fd == 0   ? ::GetStdHandle(STD_INPUT_HANDLE)
               : fd == 1 ? ::GetStdHandle(STD_OUTPUT_HANDLE)
               : fd == 2 ? ::GetStdHandle(STD_ERROR_HANDLE)
               : fd > 2  ? reinterpret_cast<HANDLE>(::_get_osfhandle(fd))
                         : INVALID_HANDLE_VALUE;
    return h == nullptr ? INVALID_HANDLE_VALUE : h;
}

bool is_console(HANDLE h) {
    DWORD mode = 0;
    return h != INVALID_HANDLE_VALUE && ::GetConsoleMode(h, &mode) != 0;
}

int errno_of(DWORD error) {
    switch (error) {
        case ERROR_BROKEN_PIPE:  // the reader has closed its end
        case ERROR_NO_DATA:      // the pipe is being closed
        case ERROR_PIPE_NOT_CONNECTED:
            return EPIPE;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        // A handle without the right to read or write is what Linux calls
        // a bad descriptor for that operation.
        case ERROR_INVALID_HANDLE:
        case ERROR_ACCESS_DENIED:
            return EBADF;
        // What reading or writing a folder gives.
        case ERROR_INVALID_FUNCTION:
        case ERROR_DIRECTORY:
            return EISDIR;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        default:
            return EIO;
    }
}

int write_all(HANDLE h, const char* data, std::size_t size) {
    if (h == INVALID_HANDLE_VALUE) return EBADF;
    while (size > 0) {
        DWORD written = 0;
        if (::WriteFile(h, data, static_cast<DWORD>(size), &written, nullptr) == 0) return errno_of(::GetLastError());
        if (written == 0) return EIO;
        data += written;
        size -= written;
    }
    return 0;
}

int write_all(HANDLE h, const wchar_t* units, DWORD count) {
    while (count > 0) {
        DWORD written = 0;
        if (::WriteConsoleW(h, units, count, &written, nullptr) == 0) return errno_of(::GetLastError());
        if (written == 0) return EIO;
        units += written;
        count -= written;
    }
    return 0;
}

// Ctrl-Z typed on the console ends the input, as on DOS; nothing is read
// after it.
bool console_input_ended = false;

}  // namespace

device device_of(int fd) {
    HANDLE h = handle_of(fd);
    if (is_console(h)) return device::terminal;
    // The NUL device is a character device too.
    return h != INVALID_HANDLE_VALUE && ::GetFileType(h) == FILE_TYPE_CHAR ? device::character_device
                                                                           : device::file_or_pipe;
}

int write_bytes(int fd, const char* data, std::size_t size) { return write_all(handle_of(fd), data, size); }

// Each line feed becomes CR LF in a piece large enough for a whole block
// of cout's buffer, so that a block still goes out in one write.
int write_text(int fd, const char* data, std::size_t size) {
    HANDLE h = handle_of(fd);
    char converted[2 * 512];
    while (size > 0) {
        std::size_t used = 0;
        while (size > 0 && used + 2 <= sizeof converted) {
            char c = *data++;
            --size;
            if (c == '\n') converted[used++] = '\r';
            converted[used++] = c;
        }
        if (int error = write_all(h, converted, used); error != 0) return error;
    }
    return 0;
}

// A console takes UTF-16 whatever its code page: each code-page byte is
// given as the character it stands for.
int write_to_terminal(int fd, const char* data, std::size_t size) {
    HANDLE h = handle_of(fd);
    if (h == INVALID_HANDLE_VALUE) return EBADF;
    wchar_t converted[2 * 256];
    while (size > 0) {
        DWORD used = 0;
        while (size > 0 && used + 2 <= sizeof converted / sizeof converted[0]) {
            auto byte = static_cast<unsigned char>(*data++);
            --size;
            if (byte == '\n') converted[used++] = L'\r';
            converted[used++] = static_cast<wchar_t>(cp437_character(byte));
        }
        if (int error = write_all(h, converted, used); error != 0) return error;
    }
    return 0;
}

// A console takes UTF-16, so the UTF-8 is converted a piece of whole
// characters at a time; a file or a pipe gets the bytes, with CR LF.
int write_utf8_text(int fd, const char* data, std::size_t size) {
    HANDLE h = handle_of(fd);
    if (!is_console(h)) return write_text(fd, data, size);
    constexpr std::size_t piece_bytes = 512;
    wchar_t characters[piece_bytes];
    wchar_t converted[2 * piece_bytes];
    while (size > 0) {
        std::size_t piece = size < piece_bytes ? size : piece_bytes;
        // Never through a character: its bytes after the first are 10xxxxxx.
        while (piece < size && piece > piece_bytes - 4 && (static_cast<unsigned char>(data[piece]) & 0xc0) == 0x80)
            --piece;
        int count = ::MultiByteToWideChar(CP_UTF8, 0, data, static_cast<int>(piece), characters, piece_bytes);
        if (count <= 0) return errno_of(::GetLastError());
        DWORD used = 0;
        for (int i = 0; i < count; ++i) {
            if (characters[i] == L'\n') converted[used++] = L'\r';
            converted[used++] = characters[i];
        }
        if (int error = write_all(h, converted, used); error != 0) return error;
        data += piece;
        size -= piece;
    }
    return 0;
}

long read_some(int fd, unsigned char* buffer, std::size_t size, int* error) {
    HANDLE h = handle_of(fd);
    if (h == INVALID_HANDLE_VALUE) {
        *error = EBADF;
        return -1;
    }
    bool console = is_console(h);
    if (console && console_input_ended) return 0;
    DWORD wanted = size < (DWORD{1} << 30) ? static_cast<DWORD>(size) : DWORD{1} << 30;
    for (;;) {
        DWORD got = 0;
        if (::ReadFile(h, buffer, wanted, &got, nullptr) != 0) {
            if (console) {
                if (const void* z = std::memchr(buffer, 0x1A, got); z != nullptr) {
                    console_input_ended = true;
                    got = static_cast<DWORD>(static_cast<const unsigned char*>(z) - buffer);
                }
            }
            return static_cast<long>(got);
        }
        DWORD failure = ::GetLastError();
        // A pipe whose writer has gone has simply ended.
        if (failure == ERROR_BROKEN_PIPE || failure == ERROR_HANDLE_EOF) return 0;
        // A pipe left non-blocking by whoever started the program is waited
        // on, never taken for the end.
        if (failure == ERROR_NO_DATA) {
            ::Sleep(1);
            continue;
        }
        *error = errno_of(failure);
        return -1;
    }
}

// Closing the handle reports what a delayed write could only report then.
int close_output(int fd) {
    HANDLE h = handle_of(fd);
    if (h == INVALID_HANDLE_VALUE) return EBADF;
    if (fd > 2) return ::_close(fd) == 0 ? 0 : errno;
    return ::CloseHandle(h) != 0 ? 0 : errno_of(::GetLastError());
}

const char* program_name() {
    static char name[64];
    if (name[0] == '\0') {
        char path[MAX_PATH + 1] = "";
        DWORD n = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        path[n < MAX_PATH ? n : MAX_PATH] = '\0';
        const char* base = path;
        for (const char* p = path; *p != '\0'; ++p)
            if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
        std::size_t length = std::strlen(base);
        if (length > 4 && ::_stricmp(base + length - 4, ".exe") == 0) length -= 4;
        if (length == 0) {
            base = "program";
            length = 7;
        }
        std::memcpy(name, base, length < sizeof name - 1 ? length : sizeof name - 1);
    }
    return name;
}

// The texts Linux gives, so that a message reads the same everywhere.
const char* error_text(int error) {
    switch (error) {
        case EPIPE:
            return "Broken pipe";
        case ENOSPC:
            return "No space left on device";
        case EBADF:
            return "Bad file descriptor";
        case EISDIR:
            return "Is a directory";
        case EROFS:
            return "Read-only file system";
        case ENOMEM:
            return "Cannot allocate memory";
        case EINVAL:
            return "Invalid argument";
        case EIO:
            return "Input/output error";
        default:
            return std::strerror(error);
    }
}

const bool terminal_output_waits = false;

// Nothing runs after this: no C library exit code, no static destructor,
// not even in a library's detach routine.
void end_process(int status) {
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(status));
    ::ExitProcess(static_cast<UINT>(status));
}

}  // namespace console::platform
