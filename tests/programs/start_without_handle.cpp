// SPDX-License-Identifier: MIT
// Starts a Windows program with no standard input or no standard output,
// as Windows starts one whose parent has none to give: the program finds
// no handle there. Under wine a closed descriptor 0 or 1 cannot stand for
// this, since wine's own start takes it for a file of its own (its working
// folder), which the program would then read as a folder.
//
//   start_without_handle input|output PROGRAM [ARGUMENT...]
//
// Ends with the program's status.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3 || (std::strcmp(argv[1], "input") != 0 && std::strcmp(argv[1], "output") != 0)) {
        std::fprintf(stderr, "usage: start_without_handle input|output PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const bool without_input = std::strcmp(argv[1], "input") == 0;
    // The tests' paths and arguments hold no quotes: each word quoted is
    // the command line.
    std::string command_line;
    for (int i = 2; i < argc; ++i) {
        if (i > 2) command_line += ' ';
        command_line += '"';
        command_line += argv[i];
        command_line += '"';
    }
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = without_input ? nullptr : ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = without_input ? ::GetStdHandle(STD_OUTPUT_HANDLE) : nullptr;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (::CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                         &process) == 0) {
        std::fprintf(stderr, "start_without_handle: cannot start %s (error %lu)\n", argv[2], ::GetLastError());
        return 126;
    }
    DWORD status = 126;
    if (::WaitForSingleObject(process.hProcess, INFINITE) != WAIT_OBJECT_0 ||
        ::GetExitCodeProcess(process.hProcess, &status) == 0) {
        std::fprintf(stderr, "start_without_handle: cannot wait for %s (error %lu)\n", argv[2], ::GetLastError());
        return 126;
    }
    return static_cast<int>(status);
}
