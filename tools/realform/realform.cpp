// SPDX-License-Identifier: MIT
// realform: numbers explained the way the programs read and print them.
//
// The ten programs read no command line; this is a command-line tool
// beside them. It reads and writes through the console's own system side,
// so that it waits and retries as the programs do, and like them it checks
// that what it wrote reached its destination.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"
#include "tools/realform/explain.h"
#include "tools/realform/input_lines.h"
#include "tools/realform/lines.h"
#include "tools/realform/translation.h"

namespace {

using console::platform::error_text;
using realform::said;
using realform::translated;

const char* usage_line() {
    return translated("Usage: realform [-i|--integer] [-b|--bits] [--brief] [-w N|--width N] [--] [NUMBER...]");
}

const char* help_text() {
    return translated(
        "Explains each NUMBER the way the ten programs read and print it: first the\n"
        "plain answer (the value stored, why it prints as it does, what %g and the\n"
        "shortest form give), then after a blank line each step: what the reading\n"
        "rules take of the text, the float they store, and each step of the\n"
        "six-decimal real form that decides the digits printed. Without a NUMBER,\n"
        "each line of standard input is explained.\n"
        "\n"
        "  -i, --integer  read every text by the integer reading rule instead\n"
        "  -b, --bits     take every text as the bits of a value a program holds:\n"
        "                 0xHHHHHHHH for a float, 0xHHHH with --integer\n"
        "      --brief    the plain answer alone\n"
        "  -w, --width N  lines of at most N columns, 40 to 1000 (80 unless given)\n"
        "      --help     show this help and exit\n"
        "      --version  show the version and exit\n"
        "      --         end the options: every word after it is a number\n"
        "\n"
        "A word that begins with \"-\" and a digit or a point is a number, not an\n"
        "option: realform -3.5.\n"
        "\n"
        "Exit status: 0 when every text held a number, 1 when one did not or when\n"
        "reading or writing failed, 2 for an unknown option or a wrong width.\n");
}

// A text of the command line or of the input in a message, escaped as the
// explanations quote it: no byte of it can move the cursor or clear the
// terminal.
std::string escaped(std::string_view text) {
    std::string q = realform::quoted(text);
    for (char& c : q)
        if (c == realform::unbroken_blank) c = ' ';
    return q;
}

// A message for a person on standard error, after the command's name. One
// try: if standard error cannot take it, the status still tells.
void tell(const std::string& message) {
    std::string line = "realform: " + message + "\n";
    console::platform::write_text(2, line.data(), line.size());
}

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

struct options {
    bool as_integer = false;
    bool as_bits = false;
    bool brief = false;
    bool help = false;
    bool version = false;
    std::size_t width = realform::line_width;
    std::vector<std::string_view> numbers;
};

// The options and the numbers of the command line; false, after saying
// why, for an unknown option or a wrong width.
bool parse_options(int argc, char** argv, options& chosen) {
    bool options_ended = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view word = argv[i];
        if (options_ended || !is_option(word)) {
            chosen.numbers.push_back(word);
        } else if (word == "--") {
            options_ended = true;
        } else if (word == "-i" || word == "--integer") {
            chosen.as_integer = true;
        } else if (word == "-b" || word == "--bits") {
            chosen.as_bits = true;
        } else if (word == "--brief") {
            chosen.brief = true;
        } else if (word == "-w" || word == "--width" || word.starts_with("--width=")) {
            std::string_view value;
            if (word.starts_with("--width=")) {
                value = word.substr(8);
            } else if (i + 1 < argc) {
                value = argv[++i];
            }
            chosen.width = width_of(value);
            if (chosen.width == 0) {
                tell(said(translated("the width must be a number from %s to %s, not %s"),
                          {std::to_string(realform::narrowest_line_width), std::to_string(widest_line_width),
                           escaped(value)}) +
                     "\n" + usage_line());
                return false;
            }
        } else if (word == "--help") {
            chosen.help = true;
        } else if (word == "--version") {
            chosen.version = true;
        } else {
            tell(said(translated("unknown option %s"), {escaped(word)}) + "\n" + usage_line());
            return false;
        }
    }
    return true;
}

// Standard output, written until the first failure, whose error number
// is kept for the message.
class output {
public:
    void write(std::string_view text) {
        if (error_ == 0 && !text.empty()) error_ = console::platform::write_text(1, text.data(), text.size());
    }
    // Closes standard output; false when anything failed.
    bool close() {
        int error = console::platform::close_output(1);
        if (error_ == 0) error_ = error;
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
        tell(said(translated("write error: %s"), {error_text(out.error())}));
        return 1;
    }
    return status;
}

// The value of hexadecimal bits, "0x" and at most `digits` digits; false
// when the text is none.
bool bits_of(std::string_view text, int digits, std::uint32_t& bits) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    if (text.empty() || text.size() > static_cast<std::size_t>(digits)) return false;
    bits = 0;
    for (char c : text) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
        if (digit < 0) return false;
        bits = bits * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
}

// Explains each text in turn and writes the explanations, a blank line
// between two; the status of the run so far.
class explainer {
public:
    explainer(const options& chosen, output& out) : chosen_(chosen), out_(out) {}

    // The explanation of a text read as a number, not yet written.
    realform::explanation of(realform::text_source& text) const {
        return chosen_.as_integer ? realform::explain_integer(text, chosen_.width)
                                  : realform::explain_real(text, chosen_.width);
    }

    void explain(std::string_view text) {
        if (!chosen_.as_bits) {
            realform::explanation e = chosen_.as_integer ? realform::explain_integer(text, chosen_.width)
                                                         : realform::explain_real(text, chosen_.width);
            write(e);
            return;
        }
        std::uint32_t bits = 0;
        if (!bits_of(text, chosen_.as_integer ? 4 : 8, bits)) {
            tell(said(chosen_.as_integer ? translated("not the bits of a 16-bit integer (0xHHHH): %s")
                                         : translated("not the bits of a float (0xHHHHHHHH): %s"),
                      {escaped(text)}));
            status_ = 1;
            return;
        }
        write(chosen_.as_integer ? realform::explain_integer_bits(static_cast<std::uint16_t>(bits), chosen_.width)
                                 : realform::explain_float_bits(bits, chosen_.width));
    }

    int status() const { return status_; }

    void write(const realform::explanation& e) {
        std::string text = first_ ? "" : "\n";
        first_ = false;
        text += chosen_.brief ? e.answer() : std::string_view(e.text);
        out_.write(text);
        if (!e.read) status_ = 1;
    }

private:
    const options& chosen_;
    output& out_;
    bool first_ = true;
    int status_ = 0;
};

// Each line of standard input explained; a read that fails ends the run
// at once, and nothing of the line it broke is explained.
int explain_input(const options& chosen, output& out) {
    if (console::platform::device_of(0) == console::platform::device::terminal) {
#ifdef _WIN32
        tell(translated("type a number and press Enter; Ctrl-Z and Enter end"));
#else
        tell(translated("type a number and press Enter; Ctrl-D ends"));
#endif
    }
    explainer explaining(chosen, out);
    realform::input_lines input(0);
    while (out.error() == 0 && input.next_line()) {
        if (chosen.as_bits) {
            // A bit pattern is short: a longer line is named by its start.
            realform::text_sample whole, took, left;
            input.split(0, whole, took, left);
            if (input.read_error() != 0) break;
            explaining.explain(whole.start());
            continue;
        }
        realform::explanation e = explaining.of(input);
        if (input.read_error() != 0) break;
        explaining.write(e);
    }
    if (input.read_error() != 0) {
        finish(out, 1);
        tell(said(translated("read error: %s"), {error_text(input.read_error())}));
        return 1;
    }
    return finish(out, explaining.status());
}

// Every buffer is bounded, so memory runs out only when the system has
// next to none: then the run ends with a message of its own, never with
// the text of a C++ exception.
void out_of_memory() {
    const char* message = translated("realform: out of memory\n");
    console::platform::write_text(2, message, std::strlen(message));
    console::platform::end_process(1);
}

}  // namespace

int main(int argc, char** argv) {
    std::set_new_handler(out_of_memory);
    options chosen;
    if (!parse_options(argc, argv, chosen)) return 2;
    output out;
    if (chosen.help) {
        out.write(std::string(usage_line()) + "\n" + help_text());
        return finish(out, 0);
    }
    if (chosen.version) {
        out.write("realform (" REALFORM_PACKAGE ") " REALFORM_VERSION "\n");
        return finish(out, 0);
    }
    if (chosen.numbers.empty()) return explain_input(chosen, out);
    explainer explaining(chosen, out);
    for (std::string_view text : chosen.numbers) explaining.explain(text);
    return finish(out, explaining.status());
}
