// SPDX-License-Identifier: MIT
#include "tools/realform/explain.h"

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "console/bit_cast.h"
#include "console/reading.h"
#include "console/real_form.h"
#include "tools/realform/exact_decimal.h"

namespace realform {
namespace {

constexpr int P = console::real_form_precision;

// The labels stand in the first column; the text begins after them.
constexpr std::size_t label_width = 11;

// A blank that no line break may take, as inside a quoted text: written
// as a blank.
constexpr char unbroken_blank = '\x01';

// The lines of one explanation: a label, the text after it wrapped at its
// blanks onto lines that leave the label's column empty. A word longer
// than a line (the digits of an exact value) is broken where the room
// ends, and goes on at the start of the next line.
class lines {
public:
    explicit lines(std::size_t width) : width_(width < narrowest_line_width ? narrowest_line_width : width) {}
    void heading(const std::string& text) { add_wrapped(text, 0); }
    void add(std::string_view label, const std::string& text) {
        std::string first(label);
        first.resize(label_width, ' ');
        add_wrapped(first + text, label_width);
    }
    // A line more under the last label.
    void add(const std::string& text) { add("", text); }
    // A line under the last label, set in by two more.
    void add_set_in(const std::string& text) {
        constexpr std::size_t indent = label_width + 2;
        add_wrapped(std::string(indent, ' ') + text, indent);
    }
    std::string take() { return std::move(text_); }

private:
    // The text from `indent` on is wrapped; what comes before it is the
    // label, which stands on the first line only.
    void add_wrapped(const std::string& text, std::size_t indent) {
        std::string line = text.substr(0, indent);
        std::size_t used = 0;  // characters after the indent on this line
        const std::size_t room = width_ - indent;
        std::size_t i = indent;
        while (i <= text.size()) {
            std::size_t end = text.find(' ', i);
            if (end == std::string::npos) end = text.size();
            std::size_t word = end - i;
            // A word that fits on a line of its own goes there when it does
            // not fit after the others; a longer one begins where they end.
            if (used > 0 && used + 1 + word > room && (word <= room || used + 2 > room)) {
                finish(line);
                line.assign(indent, ' ');
                used = 0;
            } else if (used > 0) {
                line += ' ';
                ++used;
            }
            while (word > room - used) {
                std::size_t part = room - used;
                line.append(text, i, part);
                finish(line);
                line.assign(indent, ' ');
                used = 0;
                i += part;
                word -= part;
            }
            line.append(text, i, word);
            used += word;
            i = end + 1;
        }
        finish(line);
    }

    void finish(std::string& line) {
        while (!line.empty() && line.back() == ' ') line.pop_back();
        for (char& c : line)
            if (c == unbroken_blank) c = ' ';
        text_ += line;
        text_ += '\n';
    }

    std::size_t width_;
    std::string text_;
};

// The text in quotes as it could be typed again: printable ASCII as it is
// (a quote and a backslash escaped), everything else as \t, \n, \r or \xNN.
// A long text is cut after about 30 characters and its length given.
std::string quoted(std::string_view text) {
    constexpr std::size_t limit = 30;
    std::string q = "\"";
    std::size_t i = 0;
    for (; i < text.size() && q.size() <= limit; ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            q += '\\';
            q += static_cast<char>(c);
        } else if (c == ' ') {
            q += unbroken_blank;
        } else if (c > ' ' && c < 0x7f) {
            q += static_cast<char>(c);
        } else if (c == '\t') {
            q += "\\t";
        } else if (c == '\n') {
            q += "\\n";
        } else if (c == '\r') {
            q += "\\r";
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            q += escaped;
        }
    }
    q += '"';
    if (i < text.size()) q += "... (" + std::to_string(text.size()) + " bytes)";
    return q;
}

// What a read took of the text and what it left; `read` tells whether it
// found a number, after which the rest is there for the next read.
std::string taken_and_left(std::string_view text, std::size_t taken, bool read) {
    std::string_view took = text.substr(0, taken);
    std::string_view rest = text.substr(taken);
    std::string said = took.empty() ? "takes nothing" : "takes " + quoted(took);
    if (rest.empty()) return took.empty() ? "takes nothing: the text is empty" : said + ", the whole text";
    return said + ", leaves " + quoted(rest) + (read ? " for the next read" : " unread");
}

// A text in which the reading rule found no number, and why.
explanation no_number(lines& out, const std::string& taken, const char* why) {
    out.add("Reading", taken);
    out.add(std::string("no number: ") + why);
    out.add("Stored", "nothing: the read fails, and every later read of a run stores nothing either");
    return {out.take(), false};
}

std::string hexadecimal(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, static_cast<unsigned>(value));
    return text;
}

std::string number(std::int64_t value) { return std::to_string(value); }

std::string digit_count(const exact_decimal& value) {
    std::size_t n = value.digits.size();
    return number(static_cast<std::int64_t>(n)) + (n == 1 ? " digit" : " digits");
}

// An exact value and how many significant digits write it exactly.
std::string exactly(const exact_decimal& value) {
    std::string text = plain_text(value);
    if (value.digits.empty()) return text;
    return text + " (exact in " + digit_count(value) + ")";
}

// A value of the steps: what it is and how many digits write it exactly,
// then the digits on a line of their own.
void add_exact(lines& out, const std::string& what, const console::extended& value) {
    exact_decimal exact = exact_value(value);
    out.add(what + ", exact in " + digit_count(exact) + ":");
    out.add_set_in(plain_text(exact));
}

// The float whose bits are one step from those of the value toward minus
// or plus infinity, or none past the largest float.
bool neighbour(float value, bool upward, float& found) {
    std::uint32_t bits = console::bit_cast<std::uint32_t>(value);
    const std::uint32_t sign = 0x8000'0000;
    if ((bits & ~sign) == 0) {
        bits = upward ? 1 : sign | 1;  // the smallest denormal on that side of either zero
    } else if (((bits & sign) == 0) == upward) {
        ++bits;  // away from zero
    } else {
        --bits;
    }
    if ((bits & ~sign) == 0x7f80'0000) return false;
    found = console::bit_cast<float>(bits);
    return true;
}

// What the next step above the largest float would be: 2^128, a power of
// two that no float holds.
exact_decimal past_the_largest(bool negative) {
    return exact_value(console::extended::from_parts(negative, 128, std::uint64_t{1} << 63));
}

// The stored value's fields, its exact value and, for a number read, its
// neighbours.
void explain_stored(float value, bool with_neighbours, lines& out) {
    std::uint32_t bits = console::bit_cast<std::uint32_t>(value);
    std::string sign = (bits >> 31) != 0 ? "-" : "+";
    auto field = static_cast<int>((bits >> 23) & 0xff);
    std::uint32_t fraction = bits & 0x7f'ffff;
    std::string fields = "bits " + hexadecimal(bits, 8) + ": sign " + sign + ", ";
    if (field != 0) {
        fields +=
            "exponent " + number(field - 127) + " (field " + number(field) + "), fraction " + hexadecimal(fraction, 6);
    } else if (fraction != 0) {
        fields += "exponent field 0: a denormal, " + hexadecimal(fraction, 6) + " * 2^-149";
    } else {
        fields += "exponent field 0, fraction 0: a zero";
    }
    out.add("Stored", fields);
    out.add("value   " + exactly(exact_value(value)));
    if (!with_neighbours) return;
    float next;
    out.add("below   " + (neighbour(value, false, next) ? plain_text(exact_value(next))
                                                        : "none: the next step, -2^128, is no float"));
    out.add("above   " +
            (neighbour(value, true, next) ? plain_text(exact_value(next)) : "none: the next step, 2^128, is no float"));
}

// Where the number typed lies between the stored value and its neighbour
// on that side, worked out exactly.
void explain_nearest(const console::decimal_number& typed, float value, lines& out) {
    std::int64_t top = typed.exponent + typed.count;
    if (typed.sticky) {
        out.add("the reading kept the first " + number(typed.count) +
                " digits; those after them tell only that the number lies above what was kept, and the float "
                "nearest to it is stored");
        return;
    }
    if (top < -60) {
        out.add("the number lies far below half the smallest denormal, 2^-150: it reads as 0");
        return;
    }
    exact_decimal t = exact_value(typed);
    exact_decimal v = exact_value(value);
    const std::string name = "the number";
    int side = compare(t, v);
    if (side == 0) {
        out.add(name + " is the stored value exactly");
        return;
    }
    bool upward = side > 0;
    float next;
    bool is_float = neighbour(value, upward, next);
    exact_decimal n = is_float ? exact_value(next) : past_the_largest(value < 0);
    exact_decimal to_value = difference(t, v);
    exact_decimal to_next = difference(n, t);
    to_value.negative = false;
    to_next.negative = false;
    std::string where = upward ? " above it and " : " below it and ";
    std::string other = !is_float ? (upward ? " below 2^128" : " above -2^128")
                        : upward  ? " below the float above"
                                  : " above the float below";
    int nearer = compare(to_value, to_next);
    std::string verdict = nearer < 0    ? ": the stored value is nearer"
                          : nearer == 0 ? ": halfway, and the tie goes to the even fraction, the stored value's"
                                        : ": the other is nearer";
    out.add(name + " lies " + plain_text(to_value) + where + plain_text(to_next) + other + verdict);
}

// The number that the real reading gathered, and how the float was found.
void explain_gathered(const std::string& taken, const console::decimal_number& typed,
                      const console::single_reading& found, lines& out) {
    if (typed.count == 0) {
        out.add("Reading", taken + ": no significant digit, a zero with the sign typed");
        return;
    }
    std::string digits;
    for (int i = 0; i < typed.count; ++i) digits += static_cast<char>('0' + typed.digits[i]);
    std::string gathered =
        taken + ": " + std::string(typed.negative ? "-" : "") + digits + " * 10^" + number(typed.exponent);
    if (typed.sticky) gathered += " and more digits, not all 0";
    if (found.how == console::single_from_decimal::largest_value) {
        out.add("Reading", gathered + ", beyond the range");
        out.add(
            "the largest float is about 3.4028235e38; from halfway to 2^128 on, rounding to nearest "
            "would give infinity, and the reading rules store the largest float instead, with the "
            "sign typed");
    } else {
        out.add("Reading", gathered);
    }
}

std::string power_of_ten(std::int32_t n) { return "10^" + number(n); }

// Each step of the real form, from the console's record of them.
void explain_steps(const console::real_form_steps& s, lines& out) {
    constexpr std::string_view label = "Real form";
    if (s.is_zero) {
        out.add(label, "zero prints 0 whatever its sign, without any of the steps");
        return;
    }
    out.add(label, "each step in the extended real, every result rounded to 64 bits");

    const std::int32_t b = s.binary_exponent;
    const std::int32_t estimate = s.estimate;
    const std::int32_t magnitude = estimate < 0 ? -estimate : estimate;
    std::string first = "b = " + number(b) + ", e = " + number(b) + " * 2466 / 8192 = " + number(estimate);
    if (b < 0 && (b * 2466) % 8192 != 0) first += " (toward zero)";
    if (estimate == 0) {
        out.add(first + ", so m is the value");
    } else {
        exact_decimal p = exact_value(s.power_of_ten);
        bool exact = p.digits == "1" && p.exponent == magnitude;
        out.add(first + ", " + power_of_ten(magnitude) + " = " + plain_text(p) +
                (exact ? " (exact)" : " (not exactly " + power_of_ten(magnitude) + ")"));
        add_exact(out, std::string("m = value ") + (estimate > 0 ? "/ " : "* ") + power_of_ten(magnitude), s.scaled);
    }
    const std::int32_t e = s.exponent;
    bool fixed = s.chosen == console::notation::fixed;
    std::string notation = fixed ? "fixed notation, as -4 <= e = " + number(e) + " <= 6"
                                 : "scientific notation, as e = " + number(e) + (e > P ? " > 6" : " < -4");
    if (s.below_one) {
        add_exact(out, "m < 1: m * 10, e = " + number(e), s.corrected);
        out.add(notation);
    } else if (s.corrected >= console::extended(10)) {
        out.add("m >= 10, as the estimate fell one short: only m < 1 is corrected");
        out.add(notation);
    } else {
        out.add("1 <= m < 10, no correction; " + notation);
    }
    add_exact(out,
              std::string(fixed ? "k = e + 6 = " : "k = ") + number(s.addend_index) + ": add the double nearest 0.5e-" +
                  number(s.addend_index),
              s.addend);
    add_exact(out, "m + addend", s.rounded);

    const std::int32_t shown = s.shown_exponent;
    std::string digits(s.digits, static_cast<std::size_t>(s.digit_count));
    std::string cut = fixed ? "e + 1 + 6 = " : "1 + 6 = ";
    cut += number(s.digit_count) + " digits cut from m: " + digits;
    if (fixed && shown < -1) cut += ", after " + number(-shown - 1) + " zero decimals";
    if (s.above_ten) {
        add_exact(out, "m > 10: m / 10, e = " + number(shown), s.first_digit_m);
        out.add(cut);
    } else {
        out.add("m <= 10: no carry; " + cut);
    }

    // The decimals are the last P digits, or all of them when there are
    // fewer (fixed notation for e < 0, where zeros may come first).
    std::size_t decimals = digits.size() < static_cast<std::size_t>(P) ? digits.size() : static_cast<std::size_t>(P);
    std::size_t zeros = 0;
    while (zeros < decimals && digits[digits.size() - 1 - zeros] == '0') ++zeros;
    char form[console::number_form_size];
    std::string laid_out(form, console::lay_out_real_form(s, form));
    std::string removal = zeros == 0 ? ", no trailing zero to remove"
                          : zeros == static_cast<std::size_t>(P)
                              ? ", the trailing zeros " + std::string(zeros, '0') + " and the point removed"
                              : ", the trailing zeros " + std::string(zeros, '0') + " removed";
    out.add("laid out: " + laid_out + removal + (s.negative ? ", \"-\" in front" : ""));
}

std::string general_form(float value, int precision) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*g", precision, static_cast<double>(value));
    return text;
}

// The shortest %.Ng, N from 1 to 9, that reads back to the same float
// (nine digits always do). Reading back may overflow and sets errno: the
// caller's flags and errno stay as they were.
std::string shortest_form(float value) {
    int saved_errno = errno;
    std::fenv_t environment;
    std::feholdexcept(&environment);
    std::string text;
    for (int n = 1; n <= 9; ++n) {
        text = general_form(value, n);
        float back = std::strtof(text.c_str(), nullptr);
        if (console::bit_cast<std::uint32_t>(back) == console::bit_cast<std::uint32_t>(value)) break;
    }
    std::fesetenv(&environment);
    errno = saved_errno;
    return text;
}

void explain_printed(float value, const console::real_form_steps& steps, lines& out) {
    char form[console::number_form_size];
    out.add("Printed", std::string(form, console::lay_out_real_form(steps, form)));
    out.add("%g: " + general_form(value, 6) + "; the shortest that reads back: " + shortest_form(value));
}

}  // namespace

explanation explain_real(std::string_view text, std::size_t width) {
    lines out(width);
    out.heading(quoted(text) + " as a real");
    console::byte_source in(text);
    console::decimal_number typed;
    bool read = console::read_decimal_number(in, typed);
    std::string taken = taken_and_left(text, static_cast<std::size_t>(in.taken()), read);
    if (!read) {
        return no_number(out, taken,
                         typed.any_digit ? "the exponent mark is followed by no digit"
                                         : "a real needs a digit before or after its point");
    }
    console::single_reading found = console::to_single(typed);
    explain_gathered(taken, typed, found, out);
    explain_stored(found.value, found.how != console::single_from_decimal::zero, out);
    if (found.how == console::single_from_decimal::nearest) explain_nearest(typed, found.value, out);
    console::real_form_steps steps = console::real_form_steps_of(found.value);
    explain_steps(steps, out);
    explain_printed(found.value, steps, out);
    return {out.take(), true};
}

explanation explain_integer(std::string_view text, std::size_t width) {
    lines out(width);
    out.heading(quoted(text) + " as an integer");
    console::byte_source in(text);
    console::integer_number typed;
    bool read = console::read_integer_number(in, typed);
    std::string taken = taken_and_left(text, static_cast<std::size_t>(in.taken()), read);
    if (!read) return no_number(out, taken, "an integer begins with a digit, after blanks and a sign");
    out.add("Reading", taken);
    using kind = console::integer_number::kind;
    std::string digits = " digits, in a 32-bit value that wraps around: " + hexadecimal(typed.digits_value, 8) + " = " +
                         number(typed.digits_value);
    switch (typed.base) {
        case kind::lone_zero:
            out.add("a 0 that no octal digit and no x follows: the number 0");
            break;
        case kind::octal:
            out.add("a 0 and an octal digit begin an octal number; its" + digits);
            break;
        case kind::hexadecimal:
            out.add("0x begins a hexadecimal number; its" + digits);
            break;
        case kind::decimal:
            out.add("a decimal number; its" + digits);
            break;
    }
    if (typed.negative) out.add("negated after the \"-\": " + hexadecimal(0u - typed.digits_value, 8));
    std::int16_t value = typed.value();
    out.add("Stored", "the low 16 bits, " + hexadecimal(static_cast<std::uint16_t>(value), 4) +
                          ", as a 16-bit integer: " + number(value));
    char form[console::number_form_size];
    out.add("Printed", std::string(form, console::format_integer(value, form)));
    return {out.take(), true};
}

}  // namespace realform
