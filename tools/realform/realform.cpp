// SPDX-License-Identifier: MIT
// realform: numbers explained the way the programs read and print them.
//
// The ten programs read no command line; this is a command-line tool
// beside them, written with the standard C library's streams. Like the
// programs it checks that what it wrote reached its destination.
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tools/realform/explain.h"

namespace {

constexpr const char* usage_line = "Usage: realform [-i|--integer] [-w N|--width N] [--] [NUMBER...]";

constexpr const char* help_text =
    "Explains each NUMBER the way the ten programs read and print it: what the\n"
    "reading rules take of the text, the float they store, and each step of the\n"
    "six-decimal real form that decides the digits printed. Without a NUMBER,\n"
    "each line of standard input is explained.\n"
    "\n"
    "  -i, --integer  read every text by the integer reading rule instead\n"
    "  -w, --width N  lines of at most N columns, 40 to 1000 (80 unless given)\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "      --         end the options: every word after it is a number\n"
    "\n"
    "A word that begins with \"-\" and a digit or a point is a number, not an\n"
    "option: realform -3.5.\n"
    "\n"
    "Exit status: 0 when every text held a number, 1 when one did not or when\n"
    "reading or writing failed, 2 for an unknown option or a wrong width.\n";

// "-3.5" and "-.5" are numbers a learner types; "-" alone is a text too.
bool is_option(std::string_view word) {
    if (word.size() < 2 || word[0] != '-') return false;
    return !(word[1] == '.' || (word[1] >= '0' && word[1] <= '9'));
}

// The widest lines that --width takes.
constexpr std::size_t widest_line_width = 1000;

// The columns of a --width: a whole number from the narrowest width an
// explanation takes to the widest; 0 when the word is none.
std::size_t width_of(std::string_view word) {
    if (word.empty() || word.size() > 4) return 0;
    std::size_t width = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return 0;
        width = width * 10 + static_cast<std::size_t>(c - '0');
    }
    return width >= realform::narrowest_line_width && width <= widest_line_width ? width : 0;
}

// Standard output, written until the first failure, whose error number
// is kept for the message.
class output {
public:
    void write(std::string_view text) {
        if (error_ != 0 || text.empty()) return;
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) error_ = errno != 0 ? errno : EIO;
    }
    // Flushes and closes standard output; false when anything failed.
    bool close() {
        if (error_ == 0 && std::fflush(stdout) != 0) error_ = errno != 0 ? errno : EIO;
        if (std::fclose(stdout) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
        return error_ == 0;
    }
    int error() const { return error_; }

private:
    int error_ = 0;
};

// Ends the run: status 1 with the message when the output did not reach
// its destination.
int finish(output& out, int status) {
    if (!out.close()) {
        std::fprintf(stderr, "realform: write error: %s\n", std::strerror(out.error()));
        return 1;
    }
    return status;
}

// One line of standard input without its line end (a carriage return
// before the line feed goes too); false at the end of the input.
bool read_line(std::string& line) {
    line.clear();
    int c = std::getc(stdin);
    if (c == EOF) return false;
    for (; c != EOF && c != '\n'; c = std::getc(stdin)) line += static_cast<char>(c);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    output out;
    bool as_integer = false;
    bool help = false;
    bool version = false;
    bool options_ended = false;
    std::size_t width = realform::line_width;
    std::vector<std::string_view> numbers;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (options_ended || !is_option(word)) {
            numbers.push_back(word);
        } else if (word == "--") {
            options_ended = true;
        } else if (word == "-i" || word == "--integer") {
            as_integer = true;
        } else if (word == "-w" || word == "--width" || word.starts_with("--width=")) {
            std::string_view value;
            if (word.starts_with("--width=")) {
                value = word.substr(8);
            } else if (i + 1 < argc) {
                value = argv[++i];
            }
            width = width_of(value);
            if (width == 0) {
                std::fprintf(stderr, "realform: the width must be a number from %d to %d, not \"%.*s\"\n%s\n",
                             static_cast<int>(realform::narrowest_line_width), static_cast<int>(widest_line_width),
                             static_cast<int>(value.size()), value.data(), usage_line);
                return 2;
            }
        } else if (word == "--help") {
            help = true;
        } else if (word == "--version") {
            version = true;
        } else {
            std::fprintf(stderr, "realform: unknown option %.*s\n%s\n", static_cast<int>(word.size()), word.data(),
                         usage_line);
            return 2;
        }
    }
    if (help) {
        out.write(usage_line);
        out.write("\n");
        out.write(help_text);
        return finish(out, 0);
    }
    if (version) {
        out.write("realform (" REALFORM_PACKAGE ") " REALFORM_VERSION "\n");
        return finish(out, 0);
    }

    int status = 0;
    bool first = true;
    auto explain = [&](std::string_view text) {
        realform::explanation e =
            as_integer ? realform::explain_integer(text, width) : realform::explain_real(text, width);
        if (!first) out.write("\n");
        first = false;
        out.write(e.text);
        if (!e.read) status = 1;
    };
    if (!numbers.empty()) {
        for (std::string_view text : numbers) explain(text);
        return finish(out, status);
    }
#ifdef _WIN32
    // Every byte of the input as it is: a Ctrl-Z is a byte of a line, and
    // read_line drops the carriage returns.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::string line;
    while (out.error() == 0 && read_line(line)) explain(line);
    if (std::ferror(stdin)) {
        int read_error = errno;
        finish(out, 1);
        std::fprintf(stderr, "realform: read error: %s\n", std::strerror(read_error));
        return 1;
    }
    return finish(out, status);
}
