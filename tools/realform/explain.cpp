// SPDX-License-Identifier: MIT
// The explanation: the plain answer first, then the reading, the value
// stored and each step of the real form, one function for each.
#include "tools/realform/explain.h"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/bit_cast.h"
#include "console/reading.h"
#include "console/real_form.h"
#include "tools/realform/exact_decimal.h"
#include "tools/realform/lines.h"
#include "tools/realform/translation.h"

namespace realform {
namespace {

constexpr int P = console::real_form_precision;

std::string number(std::int64_t value) { return std::to_string(value); }

// The labels stand in the first column, as wide as the widest of them and
// two blanks: a translation may make them longer.
std::size_t label_column() {
    std::size_t widest = 0;
    for (const char* label :
         {translated("Reading"), translated("Stored"), translated("Real form"), translated("Printed")})
        widest = std::max(widest, std::strlen(label));
    return widest + 2;
}

// The plain answer and the steps, written apart and joined at the end.
struct explanation_lines {
    explicit explanation_lines(std::size_t width)
        : answer(std::max(width, narrowest_line_width), label_column()),
          steps(std::max(width, narrowest_line_width), label_column()) {}

    explanation finish(bool read) {
        explanation e;
        e.text = answer.take();
        e.answer_size = e.text.size();
        e.text += '\n';
        e.text += steps.take();
        e.read = read;
        return e;
    }

    lines answer;
    lines steps;
};

// A text held in memory, handed to the reading in one piece.
class text_in_memory final : public text_source {
public:
    explicit text_in_memory(std::string_view text) : text_(text) {}

    bool next(const unsigned char*& start, const unsigned char*& end) override {
        if (handed_ || text_.empty()) return false;
        handed_ = true;
        start = reinterpret_cast<const unsigned char*>(text_.data());
        end = start + text_.size();
        return true;
    }

    void split(std::uint64_t taken, text_sample& whole, text_sample& took, text_sample& left) override {
        whole.add(text_);
        took.add(text_.substr(0, static_cast<std::size_t>(taken)));
        left.add(text_.substr(static_cast<std::size_t>(taken)));
    }

private:
    std::string_view text_;
    bool handed_ = false;
};

// What a read took of the text and what it left; `read` tells whether it
// found a number, after which the rest is there for the next read.
std::string taken_and_left(const text_sample& took, const text_sample& left, bool read) {
    if (left.size() == 0) {
        return took.size() == 0 ? translated("takes nothing: the text is empty")
                                : said(translated("takes %s, the whole text"), {quoted(took)});
    }
    std::string rest =
        said(read ? translated("leaves %s for the next read") : translated("leaves %s unread"), {quoted(left)});
    if (took.size() == 0) return said(translated("takes nothing, %s"), {rest});
    return said(translated("takes %s, %s"), {quoted(took), rest});
}

// A text in which the reading rule found no number, and why.
explanation no_number(explanation_lines& out, const std::string& taken, const char* why) {
    out.answer.heading(said(translated("No number: %s."), {why}));
    out.answer.heading(translated("Nothing is stored: the read fails, and every later read of a run stores nothing."));
    out.steps.add(translated("Reading"), taken);
    out.steps.add(said(translated("no number: %s"), {why}));
    out.steps.add(translated("Stored"),
                  translated("nothing: the read fails, and every later read of a run stores nothing either"));
    return out.finish(false);
}

std::string hexadecimal(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%0*x", digits, static_cast<unsigned>(value));
    return text;
}

std::string digit_count(const exact_decimal& value) {
    auto n = static_cast<std::int64_t>(value.digits.size());
    return said(n == 1 ? translated("%s digit") : translated("%s digits"), {number(n)});
}

// An exact value and how many significant digits write it exactly.
std::string exactly(const exact_decimal& value) {
    std::string text = plain_text(value);
    if (value.digits.empty()) return text;
    return said(translated("%s (exact in %s)"), {text, digit_count(value)});
}

// A value of the steps: what it is and how many digits write it exactly,
// then the digits on a line of their own.
void add_exact(lines& out, const std::string& what, const console::extended& value) {
    exact_decimal exact = exact_value(value);
    out.add(said(translated("%s, exact in %s:"), {what, digit_count(exact)}));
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

// The words under the Stored label, in a column as wide as the widest.
std::string sublabel(const char* word) {
    std::size_t widest = 0;
    for (const char* w : {translated("value"), translated("below"), translated("above")})
        widest = std::max(widest, columns_of(w));
    std::string text = word;
    text.append(widest + 3 - columns_of(word), ' ');
    return text;
}

// The sign, the exponent and the fraction of a float's bits.
std::string fields_of(std::uint32_t bits) {
    std::string sign = (bits >> 31) != 0 ? "-" : "+";
    auto field = static_cast<int>((bits >> 23) & 0xff);
    std::uint32_t fraction = bits & 0x7f'ffff;
    std::string fields;
    if (field == 0xff) {
        fields = fraction == 0 ? translated("exponent field 255, fraction 0: an infinity")
                               : said(translated("exponent field 255, fraction %s: not a number (a NaN)"),
                                      {hexadecimal(fraction, 6)});
    } else if (field != 0) {
        fields = said(translated("exponent %s (field %s), fraction %s"),
                      {number(field - 127), number(field), hexadecimal(fraction, 6)});
    } else if (fraction != 0) {
        fields = said(translated("exponent field 0: a denormal, %s * 2^-149"), {hexadecimal(fraction, 6)});
    } else {
        fields = translated("exponent field 0, fraction 0: a zero");
    }
    return said(translated("bits %s: sign %s, %s"), {hexadecimal(bits, 8), sign, fields});
}

// The stored value's fields, its exact value and, for a number read, its
// neighbours.
void explain_stored(float value, bool with_neighbours, lines& out) {
    out.add(translated("Stored"), fields_of(console::bit_cast<std::uint32_t>(value)));
    out.add(sublabel(translated("value")) + exactly(exact_value(value)));
    if (!with_neighbours) return;
    float next;
    out.add(sublabel(translated("below")) +
            (neighbour(value, false, next) ? plain_text(exact_value(next))
                                           : std::string(translated("none: the next step, -2^128, is no float"))));
    out.add(sublabel(translated("above")) + (neighbour(value, true, next)
                                                 ? plain_text(exact_value(next))
                                                 : std::string(translated("none: the next step, 2^128, is no float"))));
}

// Where the number typed lies between the stored value and its neighbour
// on that side, worked out exactly.
void explain_nearest(const console::decimal_number& typed, float value, lines& out) {
    std::int64_t top = typed.exponent + typed.count;
    if (typed.sticky) {
        out.add(said(translated("the reading kept the first %s digits; those after them tell only that the number "
                                "lies above what was kept, and the float nearest to it is stored"),
                     {number(typed.count)}));
        return;
    }
    if (top < -60) {
        out.add(translated("the number lies far below half the smallest denormal, 2^-150: it reads as 0"));
        return;
    }
    exact_decimal t = exact_value(typed);
    exact_decimal v = exact_value(value);
    int side = compare(t, v);
    if (side == 0) {
        out.add(translated("the number is the stored value exactly"));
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
    const char* where = !is_float ? (upward ? translated("the number lies %s above it and %s below 2^128")
                                            : translated("the number lies %s below it and %s above -2^128"))
                        : upward  ? translated("the number lies %s above it and %s below the float above")
                                  : translated("the number lies %s below it and %s above the float below");
    int nearer = compare(to_value, to_next);
    const char* verdict = nearer < 0 ? translated("the stored value is nearer")
                          : nearer == 0
                              ? translated("halfway, and the tie goes to the even fraction, the stored value's")
                              : translated("the other is nearer");
    out.add(said(translated("%s: %s"), {said(where, {plain_text(to_value), plain_text(to_next)}), verdict}));
}

// The number that the real reading gathered, and how the float was found.
void explain_gathered(const std::string& taken, const console::decimal_number& typed,
                      const console::single_reading& found, lines& out) {
    if (typed.count == 0) {
        out.add(translated("Reading"),
                said(translated("%s: no significant digit, a zero with the sign typed"), {taken}));
        return;
    }
    std::string digits;
    for (int i = 0; i < typed.count; ++i) digits += static_cast<char>('0' + typed.digits[i]);
    std::string gathered =
        said(translated("%s: %s%s * 10^%s"), {taken, typed.negative ? "-" : "", digits, number(typed.exponent)});
    if (typed.sticky) gathered = said(translated("%s and more digits, not all 0"), {gathered});
    if (found.how == console::single_from_decimal::largest_value) {
        out.add(translated("Reading"), said(translated("%s, beyond the range"), {gathered}));
        out.add(
            translated("the largest float is about 3.4028235e38; from halfway to 2^128 on, rounding to nearest "
                       "would give infinity, and the reading rules store the largest float instead, with the "
                       "sign typed"));
    } else {
        out.add(translated("Reading"), gathered);
    }
}

std::string power_of_ten(std::int32_t n) { return "10^" + number(n); }

// The first line of a step of the real form begins with the step's name.
std::string step(const char* name, const std::string& text) { return said(translated("%s: %s"), {name, text}); }

// The estimate: b, e from it, 10^|e| and m.
void explain_estimate(const console::real_form_steps::estimate_step& s, lines& out) {
    const std::int32_t magnitude = s.e < 0 ? -s.e : s.e;
    std::string first = said(translated("b = %s, e = %s * 2466 / 8192 = %s"), {number(s.b), number(s.b), number(s.e)});
    if (s.b < 0 && (s.b * 2466) % 8192 != 0) first = said(translated("%s (toward zero)"), {first});
    first = step(translated("estimate"), first);
    if (s.e == 0) {
        out.add(said(translated("%s, so m is the value"), {first}));
        return;
    }
    exact_decimal p = exact_value(s.power_of_ten);
    bool exact = p.digits == "1" && p.exponent == magnitude;
    out.add(said(exact ? translated("%s, %s = %s (exact)") : translated("%s, %s = %s (not exactly %s)"),
                 {first, power_of_ten(magnitude), plain_text(p), power_of_ten(magnitude)}));
    add_exact(out,
              said(s.e > 0 ? translated("m = value / %s") : translated("m = value * %s"), {power_of_ten(magnitude)}),
              s.m);
}

// Why e chose scientific notation: it lies outside -4 to the precision.
std::string scientific_because(std::int32_t e) {
    return e > P ? said(translated("scientific notation, as e = %s > %s"), {number(e), number(P)})
                 : said(translated("scientific notation, as e = %s < -4"), {number(e)});
}

// The correction of an m below 1, and the notation that e then chooses.
void explain_correction_and_notation(const console::real_form_steps::correction_step& s, lines& out) {
    const std::string e = number(s.e);
    std::string notation = s.chosen == console::notation::fixed
                               ? said(translated("fixed notation, as -4 <= e = %s <= %s"), {e, number(P)})
                               : scientific_because(s.e);
    const char* name = translated("correction and notation");
    if (s.m_below_one) {
        add_exact(out, step(name, said(translated("m < 1: m * 10, e = %s"), {e})), s.m);
        out.add(notation);
    } else if (s.m >= console::extended(10)) {
        out.add(step(name, translated("m >= 10, as the estimate fell one short: only m < 1 is corrected")));
        out.add(notation);
    } else {
        out.add(step(name, said(translated("1 <= m < 10, no correction; %s"), {notation})));
    }
}

// The rounding addend, m with it, and the carry past 10.
void explain_addend(const console::real_form_steps& s, lines& out) {
    const auto& a = s.addend;
    std::string k = s.correction.chosen == console::notation::fixed
                        ? said(translated("k = e + %s = %s"), {number(P), number(a.k)})
                        : said(translated("k = %s"), {number(a.k)});
    add_exact(out, step(translated("addend"), said(translated("%s: add the double nearest 0.5e-%s"), {k, number(a.k)})),
              a.addend);
    add_exact(out, translated("m + addend"), a.m_plus_addend);
    if (a.m_above_ten) {
        add_exact(out, said(translated("m > 10: m / 10, e = %s"), {number(a.e)}), a.m);
    } else {
        out.add(translated("m <= 10: no carry"));
    }
}

// The printed digits as the exact decimal they stand for, and the stored
// value rounded correctly to the same place.
struct printed_and_exact {
    exact_decimal printed;
    exact_decimal rounded;
    bool tie;  // the stored value lies halfway between two such digits
};

// The digits cut from m, as they are printed.
std::string digits_cut(const console::real_form_steps& s) {
    return std::string(s.digits.cut, static_cast<std::size_t>(s.digits.count));
}

printed_and_exact printed_against_exact(float value, const console::real_form_steps& s) {
    const std::int64_t last_place = s.correction.chosen == console::notation::fixed ? -P : s.addend.e - P;
    exact_decimal exact = exact_value(value);
    exact_decimal printed = decimal_of(digits_cut(s), last_place, s.negative);
    exact_decimal beyond = difference(exact, printed);
    beyond.negative = false;
    bool tie = compare(beyond, decimal_of("5", last_place - 1)) == 0;
    return {printed, rounded(exact, last_place), tie};
}

// The digits cut from m, and what the stored value correctly rounded at
// the same place would give where that differs.
void explain_digits(float value, const console::real_form_steps& s, lines& out) {
    const std::int32_t e = s.addend.e;
    bool fixed = s.correction.chosen == console::notation::fixed;
    std::string cut = said(
        fixed ? translated("e + 1 + %s = %s digits cut from m: %s") : translated("1 + %s = %s digits cut from m: %s"),
        {number(P), number(s.digits.count), digits_cut(s)});
    if (fixed && e < -1) cut = said(translated("%s, after %s zero decimals"), {cut, number(-e - 1)});
    out.add(step(translated("digits"), cut));
    printed_and_exact check = printed_against_exact(value, s);
    if (compare(check.printed, check.rounded) != 0) {
        out.add(said(translated("cut, not rounded: the stored value correctly rounded there is %s"),
                     {plain_text(check.rounded)}));
    }
}

// The characters printed, as the console lays the steps out.
std::string real_form_of(const console::real_form_steps& steps) {
    char form[console::number_form_size];
    return std::string(form, console::lay_out_real_form(steps, form));
}

// The trailing zeros of the decimals, which the layout removes.
int trailing_zeros(const console::real_form_steps& s) { return P - s.layout.decimals_kept; }

// The form laid out: the trailing zeros of the decimals removed, and the
// point with them when none is left.
void explain_layout(const console::real_form_steps& s, lines& out) {
    const int zeros = trailing_zeros(s);
    const std::string removed(static_cast<std::size_t>(zeros), '0');
    std::string removal = zeros == 0   ? translated("no trailing zero to remove")
                          : zeros == P ? said(translated("the trailing zeros %s and the point removed"), {removed})
                                       : said(translated("the trailing zeros %s removed"), {removed});
    std::string text = step(translated("layout"), said(translated("%s, %s"), {real_form_of(s), removal}));
    if (s.negative) text = said(translated("%s, \"-\" in front"), {text});
    out.add(text);
}

// Each step of the real form, from the console's record of them.
void explain_real_form(float value, const console::real_form_steps& s, lines& out) {
    if (s.is_zero) {
        out.add(translated("Real form"), translated("zero prints 0 whatever its sign, without any of the steps"));
        return;
    }
    out.add(translated("Real form"), translated("each step in the extended real, every result rounded to 64 bits"));
    explain_estimate(s.estimate, out);
    explain_correction_and_notation(s.correction, out);
    explain_addend(s, out);
    explain_digits(value, s, out);
    explain_layout(s, out);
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
    out.add(translated("Printed"), real_form_of(steps));
    out.add(
        said(translated("%%g: %s; the shortest that reads back: %s"), {general_form(value, P), shortest_form(value)}));
}

// What a read took, without the blanks before the number (its start alone
// where it was too long to keep whole).
std::string_view without_blanks(const text_sample& took) {
    std::string_view text = took.start();
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t\n\v\f\r")));
    return text;
}

// The number as the read took it, for the plain answer: a long one by its
// start alone.
std::string number_read(const text_sample& took) {
    std::string_view text = without_blanks(took);
    const std::size_t longest = 24;
    if (took.whole() && text.size() <= longest) return std::string(text);
    return std::string(text.substr(0, longest - 4)) + "...";
}

// A read that stopped before the end of the text, in a sentence of its own;
// none where it took the whole text.
std::string stopped_early(const std::string& number, const text_sample& left) {
    if (left.size() == 0) return "";
    return said(translated("The read takes %s and leaves %s for the next read."), {number, quoted(left)}) + " ";
}

// Why the digits printed are not the stored value correctly rounded; ""
// where they are.
std::string printed_because(float value, const console::real_form_steps& s) {
    printed_and_exact check = printed_against_exact(value, s);
    if (compare(check.printed, check.rounded) == 0) return "";
    if (s.correction.m >= console::extended(10))
        return translated(", the last digit cut as the estimate fell one short");
    return check.tie ? translated(", not rounded up as the addend, a double, misses the tie")
                     : translated(", the digits cut as the extended precision falls just short");
}

// How the stored value is written: the notation, the digits printed, why
// they are so where that is not plain, the zeros dropped; and what today's
// cout would print instead.
std::string how_written(float value, const console::real_form_steps& s) {
    std::string today = said(translated("today's `cout` would print %s"), {general_form(value, P)});
    if (s.is_zero) return std::string(translated("Zero is written 0, whatever its sign")) + "; " + today + ".";
    const auto& c = s.correction;
    const char* notation = c.chosen == console::notation::fixed ? translated("With six decimals it is written %s")
                           : c.e > P ? translated("From 10^7 on it is written in scientific notation, %s")
                                     : translated("Below 10^-4 it is written in scientific notation, %s");
    std::string written = said(notation, {real_form_of(s)}) + printed_because(value, s);
    const int zeros = trailing_zeros(s);
    if (zeros == P) written += translated(" (zeros and point dropped)");
    if (zeros > 0 && zeros < P) written += translated(" (zeros at the end dropped)");
    return written + "; " + today + ".";
}

// The plain answer for a float, in one paragraph: first whether the value
// was held exactly or which float was kept instead (`held`, already said),
// then how that value is written and what today's cout would print.
void answer_for_float(const std::string& held, float value, const console::real_form_steps& steps, lines& out) {
    out.heading(held + " " + how_written(value, steps));
}

// What the reading rules kept of a real read: the value itself, the nearest
// float, or the largest float beyond the range.
std::string held_as_float(const std::string& number, const console::decimal_number& typed,
                          const console::single_reading& found) {
    const std::string value = plain_text(exact_value(found.value));
    if (found.how == console::single_from_decimal::largest_value)
        return said(translated("%s lies beyond the range of a float; the largest float is kept, %s."), {number, value});
    if (found.how == console::single_from_decimal::zero)
        return said(translated("A float holds %s exactly: a zero with the sign typed."), {number});
    if (!typed.sticky && compare(exact_value(typed), exact_value(found.value)) == 0)
        return said(translated("A float holds %s exactly."), {number});
    return said(translated("%s does not fit a float exactly; the nearest float is %s."), {number, value});
}

// The value of the digits an integer read took, held at a bound above every
// 16-bit value so that a long text cannot overflow it.
std::int64_t integer_typed(std::string_view number) {
    const std::int64_t bound = std::int64_t{1} << 20;
    bool negative = !number.empty() && number[0] == '-';
    if (!number.empty() && (number[0] == '-' || number[0] == '+')) number.remove_prefix(1);
    int base = 10;
    if (number.size() > 1 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) {
        base = 16;
        number.remove_prefix(2);
    } else if (number.size() > 1 && number[0] == '0') {
        base = 8;
    }
    std::int64_t value = 0;
    for (char c : number) {
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c - 'A' + 10;
        value = std::min(bound, value * base + digit);
    }
    return negative ? -value : value;
}

// The plain answer for an integer: `held` says whether the value was held
// exactly, then how it is written.
void answer_for_integer(const std::string& held, std::int16_t value, lines& out) {
    char form[console::number_form_size];
    std::string printed(form, console::format_integer(value, form));
    out.heading(held + " " + said(translated("It is written in decimal, with a \"-\" when negative: %s."), {printed}));
}

std::string integer_and_bits(std::int16_t value) {
    return said(translated("%s (bits %s)"), {number(value), hexadecimal(static_cast<std::uint16_t>(value), 4)});
}

void explain_integer_printed(std::int16_t value, lines& out) {
    char form[console::number_form_size];
    out.add(translated("Printed"), std::string(form, console::format_integer(value, form)));
}

// What a reading rule made of a text: whether it found a number, and what
// it took and left, said.
struct text_read {
    bool found;
    std::string taken;
    text_sample took;
    text_sample left;
};

// The text read by a reading rule into `typed`, and the heading of the
// steps that names it (`heading` holds a %s for the text).
template <typename Number>
text_read read_text(text_source& source, bool (*read_number)(console::byte_source&, Number&), Number& typed,
                    const char* heading, lines& steps) {
    console::byte_source in(source);
    bool found = read_number(in, typed);
    text_sample whole, took, left;
    source.split(in.taken(), whole, took, left);
    steps.heading(said(heading, {quoted(whole)}));
    return {found, taken_and_left(took, left, found), took, left};
}

}  // namespace

explanation explain_real(text_source& source, std::size_t width) {
    explanation_lines out(width);
    console::decimal_number typed;
    auto [read, taken, took, left] =
        read_text(source, console::read_decimal_number, typed, translated("%s as a real"), out.steps);
    if (!read) {
        return no_number(out, taken,
                         typed.any_digit ? translated("the exponent mark is followed by no digit")
                                         : translated("a real needs a digit before or after its point"));
    }
    console::single_reading found = console::to_single(typed);
    explain_gathered(taken, typed, found, out.steps);
    explain_stored(found.value, found.how != console::single_from_decimal::zero, out.steps);
    if (found.how == console::single_from_decimal::nearest) explain_nearest(typed, found.value, out.steps);
    console::real_form_steps steps = console::real_form_steps_of(found.value);
    explain_real_form(found.value, steps, out.steps);
    explain_printed(found.value, steps, out.steps);

    const std::string number = number_read(took);
    answer_for_float(stopped_early(number, left) + held_as_float(number, typed, found), found.value, steps, out.answer);
    return out.finish(true);
}

explanation explain_real(std::string_view text, std::size_t width) {
    text_in_memory source(text);
    return explain_real(source, width);
}

explanation explain_integer(text_source& source, std::size_t width) {
    explanation_lines out(width);
    console::integer_number typed;
    auto [read, taken, took, left] =
        read_text(source, console::read_integer_number, typed, translated("%s as an integer"), out.steps);
    if (!read) return no_number(out, taken, translated("an integer begins with a digit, after blanks and a sign"));
    out.steps.add(translated("Reading"), taken);
    using kind = console::integer_number::kind;
    std::string digits = said(translated("digits, in a 32-bit value that wraps around: %s = %s"),
                              {hexadecimal(typed.digits_value, 8), number(typed.digits_value)});
    switch (typed.base) {
        case kind::lone_zero:
            out.steps.add(translated("a 0 that no octal digit and no x follows: the number 0"));
            break;
        case kind::octal:
            out.steps.add(said(translated("a 0 and an octal digit begin an octal number; its %s"), {digits}));
            break;
        case kind::hexadecimal:
            out.steps.add(said(translated("0x begins a hexadecimal number; its %s"), {digits}));
            break;
        case kind::decimal:
            out.steps.add(said(translated("a decimal number; its %s"), {digits}));
            break;
    }
    if (typed.negative)
        out.steps.add(said(translated("negated after the \"-\": %s"), {hexadecimal(0u - typed.digits_value, 8)}));
    std::int16_t value = typed.value();
    out.steps.add(translated("Stored"), said(translated("the low 16 bits, %s, as a 16-bit integer: %s"),
                                             {hexadecimal(static_cast<std::uint16_t>(value), 4), number(value)}));
    explain_integer_printed(value, out.steps);
    const std::string number = number_read(took);
    // A long text is judged by the reading's own 32-bit digits.
    const std::int64_t typed_value =
        took.whole() ? integer_typed(without_blanks(took))
                     : (typed.negative ? -std::int64_t{typed.digits_value} : std::int64_t{typed.digits_value});
    const std::string held =
        typed_value == value
            ? said(translated("A 16-bit integer holds %s exactly."), {integer_and_bits(value)})
            : said(translated("%s does not fit a 16-bit integer, which holds -32768 to 32767; its low 16 bits are "
                              "kept, %s."),
                   {number, integer_and_bits(value)});
    answer_for_integer(stopped_early(number, left) + held, value, out.answer);
    return out.finish(true);
}

explanation explain_integer(std::string_view text, std::size_t width) {
    text_in_memory source(text);
    return explain_integer(source, width);
}

explanation explain_float_bits(std::uint32_t bits, std::size_t width) {
    explanation_lines out(width);
    const std::string named = hexadecimal(bits, 8);
    out.steps.heading(said(translated("The float with the bits %s"), {named}));
    if ((bits & 0x7f80'0000) == 0x7f80'0000) {
        // No real form: the arithmetic that makes one raises a
        // floating-point error, and the error stop comes before any write.
        const bool is_nan = (bits & 0x7f'ffff) != 0;
        out.answer.heading(said(is_nan ? translated("The bits %s hold no number (a NaN), which has no real form.")
                                       : translated("The bits %s hold an infinity, which has no real form."),
                                {named}));
        out.answer.heading(
            translated("No program prints it: the operation that makes one stops the program with a floating-point "
                       "error first."));
        out.steps.add(translated("Stored"), fields_of(bits));
        return out.finish(true);
    }
    const float value = console::bit_cast<float>(bits);
    explain_stored(value, true, out.steps);
    console::real_form_steps steps = console::real_form_steps_of(value);
    explain_real_form(value, steps, out.steps);
    explain_printed(value, steps, out.steps);
    answer_for_float(
        said(translated("The float with the bits %s is %s exactly."), {named, plain_text(exact_value(value))}), value,
        steps, out.answer);
    return out.finish(true);
}

explanation explain_integer_bits(std::uint16_t bits, std::size_t width) {
    explanation_lines out(width);
    const auto value = static_cast<std::int16_t>(bits);
    out.steps.heading(said(translated("The 16-bit integer with the bits %s"), {hexadecimal(bits, 4)}));
    out.steps.add(translated("Stored"),
                  said(bits >= 0x8000 ? translated("%s, as a 16-bit integer: %s, the bits minus 65536")
                                      : translated("%s, as a 16-bit integer: %s"),
                       {hexadecimal(bits, 4), number(value)}));
    explain_integer_printed(value, out.steps);
    answer_for_integer(
        said(translated("The 16-bit integer with the bits %s is %s."), {hexadecimal(bits, 4), number(value)}), value,
        out.answer);
    return out.finish(true);
}

}  // namespace realform
