// SPDX-License-Identifier: MIT
// realform: numbers explained the way the programs read and print them.
//
// The ten programs read no command line; this is a command-line tool
// beside them. It reads and writes through the console's own system side,
// so that it waits and retries as the programs do, and like them it checks
// that what it wrote reached its destination.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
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
using realform::translated;

const char* usage_line() {
    return translated("Usage: realform [-i|--integer] [-b|--bits] [--brief] [-w N|--width N] [--] [NUMBER...]");
}

const char* help_text() {
    return translated(
        "Explains each NUMBER the way the ten programs read and print it: first the\n"
        "plain answer (whether the value was held exactly, how it is written, what\n"
        "today's cout would print), then after a blank line each step: what the\n"
        "reading rules take of the text, the float they store, and each step of the\n"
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

// A message for a person on standard error: the command's name, the
// format with its blanks filled, then a line end, in one write where it
// fits the room. It takes no memory, so that memory running out can be
// told too. One try: if standard error cannot take it, the status still
// tells.
class message {
public:
    message(const char* format, std::initializer_list<std::string_view> words) {
        add("realform: ");
        realform::fill_in(format, words, [this](std::string_view piece) { add(piece); });
    }
    message(const message&) = delete;
    message& operator=(const message&) = delete;
    ~message() {
        add("\n");
        pass_on();
    }

    void add(std::string_view text) {
        while (!text.empty()) {
            std::size_t size = std::min(text.size(), sizeof room_ - used_);
            // The room is passed on with whole characters only, so that a
            // letter of a translation is never written in two halves (a
            // character of UTF-8 takes at most four bytes).
            for (int back = 0;
                 back < 3 && size > 0 && size < text.size() && realform::continues_a_character(text[size]); ++back)
                --size;
            if (size == 0) {
                pass_on();
                continue;
            }
            std::copy_n(text.data(), size, room_ + used_);
            used_ += size;
            text.remove_prefix(size);
            if (used_ == sizeof room_) pass_on();
        }
    }

private:
    void pass_on() {
        console::platform::write_utf8_text(2, room_, used_);
        used_ = 0;
    }

    char room_[1024];
    std::size_t used_ = 0;
};

void tell(const char* format, std::initializer_list<std::string_view> words = {}) { message told(format, words); }

// A wrong command line, told with the usage after it; always false.
bool refuse(const char* format, std::initializer_list<std::string_view> words) {
    message told(format, words);
    told.add("\n");
    told.add(usage_line());
    return false;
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
    const char* end = word.data() + word.size();
    std::size_t width = 0;
    auto [stop, error] = std::from_chars(word.data(), end, width);
    if (error != std::errc() || stop != end) return 0;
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
                return refuse(translated("the width must be a number from %s to %s, not %s"),
                              {std::to_string(realform::narrowest_line_width), std::to_string(widest_line_width),
                               escaped(value)});
            }
        } else if (word == "--help") {
            chosen.help = true;
        } else if (word == "--version") {
            chosen.version = true;
        } else {
            return refuse(translated("unknown option %s"), {escaped(word)});
        }
    }
    return true;
}

// Standard output and the end of the run, in one place, as the console's
// standard_streams ends a program's run: the checked close, each fault
// told, the status chosen.
class standard_output {
public:
    // Each text goes out at once, so that an explanation shows as soon as
    // it is made; after a write that failed nothing more is written.
    void write(std::string_view text) {
        if (write_error_ == 0 && !text.empty())
            write_error_ = console::platform::write_utf8_text(1, text.data(), text.size());
    }
    bool arrives() const { return write_error_ == 0; }

    // A text that held no number: the run goes on and ends with status 1.
    void text_refused() { status_ = 1; }
    // The input could not be read: the run ends after what it explained.
    void read_failed(int error) { read_error_ = error; }
    // Memory ran out: the run ends at once.
    [[noreturn]] void memory_ran_out() {
        memory_ran_out_ = true;
        console::platform::end_process(end());
    }

    // Ends the run: nothing waits in a buffer, so closing standard output
    // is what shows that every write arrived. Then each fault is told, and
    // any of them makes the status 1.
    int end() {
        int close_error = console::platform::close_output(1);
        if (write_error_ == 0) write_error_ = close_error;
        if (write_error_ != 0) tell(translated("write error: %s"), {error_text(write_error_)});
        if (read_error_ != 0) tell(translated("read error: %s"), {error_text(read_error_)});
        if (memory_ran_out_) tell(translated("out of memory"));
        return write_error_ != 0 || read_error_ != 0 || memory_ran_out_ ? 1 : status_;
    }

private:
    int write_error_ = 0;
    int read_error_ = 0;
    bool memory_ran_out_ = false;
    int status_ = 0;
};

// The one standard output, there for the end that memory running out
// makes too.
constinit standard_output output;

// The value of hexadecimal bits, "0x" and at most `digits` digits; false
// when the text is none.
bool bits_of(std::string_view text, std::size_t digits, std::uint32_t& bits) {
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    if (text.empty() || text.size() > digits) return false;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, bits, 16);
    return error == std::errc() && stop == end;
}

// Explains each text in turn and writes the explanations, a blank line
// between two.
class explainer {
public:
    explainer(const options& chosen, standard_output& out) : chosen_(chosen), out_(out) {}

    // The explanation of a text read as a number, not yet written.
    template <typename Text>
    realform::explanation of(Text& text) const {
        return chosen_.as_integer ? realform::explain_integer(text, chosen_.width)
                                  : realform::explain_real(text, chosen_.width);
    }

    void explain(std::string_view text) {
        if (!chosen_.as_bits) {
            write(of(text));
            return;
        }
        std::uint32_t bits = 0;
        if (!bits_of(text, chosen_.as_integer ? 4 : 8, bits)) {
            tell(chosen_.as_integer ? translated("not the bits of a 16-bit integer (0xHHHH): %s")
                                    : translated("not the bits of a float (0xHHHHHHHH): %s"),
                 {escaped(text)});
            out_.text_refused();
            return;
        }
        write(chosen_.as_integer ? realform::explain_integer_bits(static_cast<std::uint16_t>(bits), chosen_.width)
                                 : realform::explain_float_bits(bits, chosen_.width));
    }

    void write(const realform::explanation& e) {
        std::string text = first_ ? "" : "\n";
        first_ = false;
        text += chosen_.brief ? e.answer() : std::string_view(e.text);
        out_.write(text);
        if (!e.read) out_.text_refused();
    }

private:
    const options& chosen_;
    standard_output& out_;
    bool first_ = true;
};

// Each line of standard input explained; a read that fails ends the run
// at once, and nothing of the line it broke is explained.
void explain_input(const options& chosen, standard_output& out) {
    if (console::platform::device_of(0) == console::platform::device::terminal) {
#ifdef _WIN32
        tell(translated("type a number and press Enter; Ctrl-Z and Enter end"));
#else
        tell(translated("type a number and press Enter; Ctrl-D ends"));
#endif
    }
    explainer explaining(chosen, out);
    realform::input_lines input(0);
    while (out.arrives() && input.next_line()) {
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
    if (input.read_error() != 0) out.read_failed(input.read_error());
}

// Every buffer is bounded, so memory runs out only when the system has
// next to none: then the run ends with a message of its own, never with
// the text of a C++ exception.
void out_of_memory() { output.memory_ran_out(); }

}  // namespace

int main(int argc, char** argv) {
    std::set_new_handler(out_of_memory);
    realform::use_readers_language();
    options chosen;
    // A wrong command line ends the run before it writes anything.
    if (!parse_options(argc, argv, chosen)) return 2;
    if (chosen.help) {
        output.write(std::string(usage_line()) + "\n" + help_text());
    } else if (chosen.version) {
        output.write("realform (" REALFORM_PACKAGE ") " REALFORM_VERSION "\n");
    } else if (chosen.numbers.empty()) {
        explain_input(chosen, output);
    } else {
        explainer explaining(chosen, output);
        for (std::string_view text : chosen.numbers) explaining.explain(text);
    }
    return output.end();
}
