// SPDX-License-Identifier: MIT
// Windows programs on a console: under wine, a program on a pseudo-terminal
// gets a console of wine's own, so the programs' console path (every write
// at once through WriteConsoleW, the code page's letters as characters,
// Ctrl-Z ending the input) is reached. That console redraws the screen with
// escape sequences and cursor moves, and echoes what is typed as a console
// does: what is compared is the screen as a terminal shows it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/programs/run_program.h"

namespace program_test {
namespace {

// The text a terminal shows after receiving `bytes`: the lines without
// their trailing blanks, joined by "\n", empty lines at the end left out.
// Only what the console sends is followed: printable characters (a UTF-8
// sequence is one cell), carriage return, line feed, backspace, cursor
// forward, cursor position, erasing the line or the screen; any other
// control sequence changes nothing shown.
std::string shown_text(const std::string& bytes) {
    std::vector<std::vector<std::string>> lines(1);
    std::size_t row = 0, column = 0;
    auto cell = [&]() -> std::string& {
        if (lines.size() <= row) lines.resize(row + 1);
        auto& line = lines[row];
        if (line.size() <= column) line.resize(column + 1, " ");
        return line[column];
    };
    for (std::size_t i = 0; i < bytes.size();) {
        auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
            if (end == bytes.size()) break;
            std::string parameters = bytes.substr(i + 2, end - i - 2);
            int n = parameters.empty() || parameters[0] == '?' ? 0 : std::atoi(parameters.c_str());
            switch (bytes[end]) {
                case 'C':
                    column += n > 0 ? n : 1;
                    break;
                case 'H':
                case 'f': {
                    std::size_t semicolon = parameters.find(';');
                    row = n > 0 ? n - 1 : 0;
                    int col = semicolon == std::string::npos ? 1 : std::atoi(parameters.c_str() + semicolon + 1);
                    column = col > 0 ? col - 1 : 0;
                    break;
                }
                case 'K':
                    if (row < lines.size() && column < lines[row].size()) lines[row].resize(column);
                    break;
                case 'J':
                    if (n == 2) lines.assign(1, {});
                    break;
                default:
                    break;
            }
            i = end + 1;
        } else if (c == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == ']') {
            // A window title, up to BEL or ESC backslash.
            std::size_t end = bytes.find_first_of("\x07\x1b", i + 2);
            i = end == std::string::npos ? bytes.size() : end + (bytes[end] == '\x07' ? 1 : 2);
        } else if (c == '\r') {
            column = 0;
            ++i;
        } else if (c == '\n') {
            ++row;
            ++i;
        } else if (c == '\b') {
            if (column > 0) --column;
            ++i;
        } else if (c < 0x20 || c == 0x7f) {
            ++i;
        } else {
            std::size_t size = c < 0xc0 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
            cell() = bytes.substr(i, size);
            ++column;
            i += size;
        }
    }
    std::string text;
    std::size_t used = lines.size();
    auto blank = [](const std::vector<std::string>& line) {
        for (const auto& s : line)
            if (s != " ") return false;
        return true;
    };
    while (used > 0 && blank(lines[used - 1])) --used;
    for (std::size_t r = 0; r < used; ++r) {
        std::string line;
        for (const auto& s : lines[r]) line += s;
        line.erase(line.find_last_not_of(' ') + 1);
        text += (r > 0 ? "\n" : "") + line;
    }
    return text;
}

struct console_run {
    const char* name;
    std::string program;
    std::vector<terminal_step> steps;
    std::string shown;
};

// The typed numbers are echoed behind their prompts, as a console does;
// each step's prompt is on the screen before anything is typed for it. The
// code-page letters come to the console as characters (UTF-16), whatever
// its code page, and to the terminal behind it as UTF-8: never as the
// code-page byte 0x84.
TEST(WindowsConsole, Runs) {
    const console_run runs[] = {
        {"the README's run",
         "distsum",
         {{"Geben Sie Feet ein:", "5\r"},
          {"Geben Sie Inch ein:", "8.5\r"},
          {"Geben Sie Feet ein:", "3\r"},
          {"Geben Sie Inch ein:", "7.25\r"}},
         "\nGeben Sie Feet ein: 5\nGeben Sie Inch ein: 8.5\n"
         "\nGeben Sie Feet ein: 3\nGeben Sie Inch ein: 7.25\n"
         "5'-8.5\" + 3'-7.25\" = 9'-3.75\""},
        // Ctrl-Z typed on the console ends the input, as on DOS: the reads
        // after it fail, and the program prints what it has.
        {"Ctrl-Z ends the input",
         "distsum",
         {{"Geben Sie Feet ein:", "5\r"}, {"Geben Sie Inch ein:", "8.5\r"}, {"Geben Sie Feet ein:", "\x1a\r"}},
         "\nGeben Sie Feet ein: 5\nGeben Sie Inch ein: 8.5\n"
         "\nGeben Sie Feet ein: ^Z\nGeben Sie Inch ein: "
         "5'-8.5\" + 0'-0\" = 5'-8.5\""},
        // What comes before a Ctrl-Z on the same line is still read.
        {"numbers before Ctrl-Z",
         "distsum",
         {{"Geben Sie Feet ein:", "5 8.5 3\x1a\r"}},
         "\nGeben Sie Feet ein: 5 8.5 3^Z\nGeben Sie Inch ein:"
         "\nGeben Sie Feet ein: Geben Sie Inch ein: "
         "5'-8.5\" + 3'-0\" = 8'-8.5\""},
        {"the letters of the code page",
         "roomsize",
         {},
         "\nEsszimmerfl\xC3\xA4"
         "che betr\xC3\xA4"
         "gt 135.416672 Quadratfuss"},
    };
    for (const auto& run : runs) {
        terminal_result r = run_on_terminal(run.program, run.steps);
        EXPECT_TRUE(r.every_step_seen) << run.name << ":\n" << r.screen;
        EXPECT_EQ(shown_text(r.screen), run.shown) << run.name;
        EXPECT_EQ(r.screen.find('\x84'), std::string::npos) << run.name;
        EXPECT_EQ(r.status, 0) << run.name;
    }
}

// realform in German on the console: its UTF-8 goes to the console as
// characters (WriteConsoleW), and the terminal behind it shows the letters,
// the prompt's on standard error too; the number keeps its decimal point.
TEST(WindowsConsole, RealformInGerman) {
    // C.UTF-8, which the terminal's run sets, is no language: LANGUAGE
    // chooses, as gettext lets it.
    ::setenv("LANGUAGE", "de", 1);
    terminal_result r = run_on_terminal("realform", {{"Strg-Z", "217.55\r"}, {"Ausgabeform", "\x1a\r"}});
    ::unsetenv("LANGUAGE");
    std::string shown = shown_text(r.screen);
    EXPECT_TRUE(r.every_step_seen) << r.screen;
    EXPECT_NE(shown.find("Geben Sie eine Zahl ein und dr\xC3\xBC"
                         "cken Sie die Eingabetaste"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("217.55 passt nicht genau in einen float; der n\xC3\xA4"
                         "chstgelegene float-Wert ist"),
              std::string::npos)
        << shown;
    EXPECT_EQ(r.status, 0) << shown;
}

}  // namespace
}  // namespace program_test
