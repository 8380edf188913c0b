#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Self-check of the model against the worked values and edge cases of the
number forms, the reading rules and the distance programs.

    python3 tests/oracle/test_model.py

Exit status is non-zero when a check fails.
"""

import math
import os
import random
import re
import struct
import sys
import unittest
from fractions import Fraction

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model as M  # noqa: E402

TWO = Fraction(2)
MIN_DENORMAL = 2.0**-149


def f32(text):
    """The single value nearest to the decimal text."""
    v = M.single_of_decimal(text)
    assert v is not None, text
    return v


# (decimal text whose nearest single is printed, characters written)
REAL_FORM_CASES = [
    ("6.5", "6.5"),
    ("6.65", "6.65"),
    ("0.1", "0.1"),
    ("12.0", "12"),
    ("217.55", "217.550003"),
    ("123.456", "123.456001"),
    ("13.541667", "13.541667"),
    ("999999.9", "999999.875"),
    ("1234567", "1234567"),
    ("12345678", "12345678"),
    ("16777216", "1.677722e+07"),
    ("16777215", "16777215"),
    ("0.0001234", "0.000123"),
    ("0.0001", "1e-04"),
    ("0.00001234", "1.234e-05"),
    ("1e20", "1e+20"),
    ("-3.5", "-3.5"),
    ("99999.99", "99999.992187"),
    ("123456789", "1.234567e+08"),
    ("-0.0", "0"),
    ("0", "0"),
    ("3.4028234663852886e38", "3.402823e+38"),
    ("1e39", "3.402823e+38"),
    ("-1e39", "-3.402823e+38"),
    ("0.3", "0.3"),
    ("5.15", "5.15"),
    ("1", "1"),
    ("10", "10"),
    ("100", "100"),
    ("1000000", "1000000"),
    ("1e7", "10000000"),
    ("1.4e-45", "1.401298e-45"),
    ("8.5", "8.5"),
    ("3.75", "3.75"),
]


class ExtendedArithmetic(unittest.TestCase):
    def test_rounding_table(self):
        one = Fraction(1)
        cases = [
            # (exact value, value after rounding to 64 bits)
            (one + TWO**-64, one),  # tie, to even
            (one + 3 * TWO**-64, one + TWO**-62),  # tie, to even (up)
            (one + TWO**-63, one + TWO**-63),  # representable
            (one + TWO**-64 + TWO**-100, one + TWO**-63),
            (TWO**64 + 1, TWO**64),
            (TWO**64 + 3, TWO**64 + 4),
            (-(one + 3 * TWO**-64), -(one + TWO**-62)),
            (Fraction(0), Fraction(0)),
        ]
        for exact, want in cases:
            with self.subTest(exact=exact):
                self.assertEqual(M.ext_round(exact), want)

    def test_powers_of_ten(self):
        # exact as long as 5**n fits 64 bits
        for n in range(28):
            with self.subTest(n=n):
                self.assertEqual(M.power_of_ten(n), 10**n)
        for n in (28, 32, 38, 44):
            with self.subTest(n=n):
                p = M.power_of_ten(n)
                self.assertNotEqual(p, 10**n)
                self.assertLess(abs(p - 10**n) / 10**n, Fraction(1, 2**60))

    def test_rounding_addends(self):
        self.assertEqual(len(M.ROUNDING_ADDENDS), 21)
        self.assertEqual(M.ROUNDING_ADDENDS[0], Fraction(1, 2))
        for k in range(1, 21):
            with self.subTest(k=k):
                a = M.ROUNDING_ADDENDS[k]
                self.assertNotEqual(a, Fraction(5, 10 ** (k + 1)))
                self.assertEqual(float(a), 0.5 * 10.0**-k)
                self.assertEqual(a.denominator & (a.denominator - 1), 0)
                self.assertLessEqual(a.numerator.bit_length(), 53)


class SinglePrecision(unittest.TestCase):
    def test_rounding_table(self):
        max_f = Fraction(M.FLT_MAX)
        cases = [
            (Fraction(16777217), 16777216.0),  # tie to even
            (Fraction(16777219), 16777220.0),  # tie to even (up)
            (Fraction(16777217) + Fraction(1, 10**30), 16777218.0),
            (TWO**-150, 0.0),  # half the least denormal
            (TWO**-150 + TWO**-300, MIN_DENORMAL),
            (3 * TWO**-150, 2.0**-148),
            (max_f + TWO**103 - TWO**50, M.FLT_MAX),
            (Fraction(6.65), 6.650000095367432),
        ]
        for exact, want in cases:
            with self.subTest(exact=exact):
                self.assertEqual(float(M.single_magnitude(exact)), want)
        self.assertIsNone(M.single_magnitude(max_f + TWO**103))
        self.assertIsNone(M.single_magnitude(TWO**128))

    def test_agrees_with_platform_conversion_of_doubles(self):
        rng = random.Random(7)
        for _ in range(3000):
            bits = rng.getrandbits(64) & 0x7FFFFFFFFFFFFFFF
            d = struct.unpack("<d", struct.pack("<Q", bits))[0]
            if not math.isfinite(d) or d > M.FLT_MAX or d < 2.0**-160:
                d = rng.uniform(0, 1) * 2.0 ** rng.randint(-160, 127)
            want = struct.unpack("<f", struct.pack("<f", d))[0]
            with self.subTest(d=d):
                self.assertEqual(float(M.single_magnitude(Fraction(d))), want)

    def test_addition_and_overflow(self):
        self.assertEqual(M.single_add(f32("0.1"), f32("0.2")), f32("0.3"))
        self.assertEqual(M.single_add(f32("10.5"), f32("6.65")), f32("17.15"))
        self.assertEqual(M.single_add(M.FLT_MAX, f32("1e31")), M.FLT_MAX)
        self.assertEqual(math.copysign(1, M.single_add(-0.0, -0.0)), -1)
        self.assertEqual(math.copysign(1, M.single_add(-0.0, 0.0)), 1)
        for x, y in [
            ("3e38", "3e38"),
            ("-3e38", "-3e38"),
            ("3.4028234e38", "2e31"),
            ("3.4028234663852886e38", "10141204801825835211973625643008"),
        ]:
            with self.subTest(x=x, y=y):
                with self.assertRaises(M.FloatError) as cm:
                    M.single_add(f32(x), f32(y))
                self.assertEqual(cm.exception.kind, "Overflow")


class RealForm(unittest.TestCase):
    def test_worked_values(self):
        for text, want in REAL_FORM_CASES:
            with self.subTest(text=text):
                self.assertEqual(M.real_form(f32(text)), want)

    def test_least_denormal_and_exact_values(self):
        self.assertEqual(M.real_form(MIN_DENORMAL), "1.401298e-45")
        self.assertEqual(M.real_form(f32("99999.99")), "99999.992187")
        self.assertEqual(f32("99999.99"), 99999.9921875)
        self.assertEqual(f32("123456789"), 123456792.0)

    def test_shape_and_closeness_on_random_singles(self):
        rng = random.Random(11)
        shape = re.compile(r"^-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?$" r"|^-?[1-9](\.[0-9]*[1-9])?e[+-][0-9]{2,}$")
        for _ in range(1500):
            bits = rng.randint(1, 0xFF7FFFFF)
            if 0x7F800000 <= bits < 0x80000001:
                continue
            v = struct.unpack("<f", struct.pack("<I", bits))[0]
            text = M.real_form(v)
            with self.subTest(v=v, text=text):
                self.assertRegex(text, shape)
                back = float(text)
                self.assertLessEqual(abs(back - v), max(abs(v) * 2e-6, 1.1e-6))
                # fixed notation exactly for exponent estimates -4 to 6
                a = abs(v)
                if 1.0001e-4 <= a < 2.0**24:
                    self.assertNotIn("e", text)
                elif a < 0.9999e-4 or a >= 2.0**24:
                    self.assertIn("e", text)

    def test_integer_form(self):
        for n, want in [
            (0, "0"),
            (5, "5"),
            (-1, "-1"),
            (32767, "32767"),
            (-32768, "-32768"),
            (32768, "-32768"),
            (70000, "4464"),
        ]:
            with self.subTest(n=n):
                self.assertEqual(M.integer_form(n), want)


def reads(data, kinds):
    """Apply reads of the given kinds ('i' integer, 'r' real) to the input;
    variables start at None so that an unchanged one is visible."""
    s = M.InputStream(data)
    out = []
    for k in kinds:
        out.append(s.read_int(None) if k == "i" else s.read_real(None))
    return out, s.failed


# (input, kinds of the reads, values stored (None = left unchanged), failed)
READING_CASES = [
    (b"010", "i", [8], False),
    (b"09", "ii", [0, 9], False),
    (b"0 ", "i", [0], False),
    (b"0x1A", "i", [26], False),
    (b"0X1a", "i", [26], False),
    (b"-0x1A", "i", [-26], False),
    (b"0778", "ii", [63, 8], False),
    (b"5.5", "ir", [5, 0.5], False),
    (b"12abc", "rr", [12.0, None], True),
    (b"12abc 3", "rir", [12.0, None, None], True),
    (b"abc 5 3", "ir", [None, None], True),
    (b"12.5e", "r", [None], True),
    (b"12.5e 3", "rr", [None, None], True),
    (b"1e+", "r", [None], True),
    (b"1e-x", "r", [None], True),
    (b"12.5e2", "r", [1250.0], False),
    (b".5", "r", [0.5], False),
    (b"5.", "r", [5.0], False),
    (b"5.e1", "r", [50.0], False),
    (b".", "r", [None], True),
    (b"-.", "r", [None], True),
    (b"e5", "r", [None], True),
    (b"1e39", "r", [M.FLT_MAX], False),
    (b"-1e39", "r", [-M.FLT_MAX], False),
    (b"1" + b"0" * 200, "r", [M.FLT_MAX], False),
    (b"3.5e38", "r", [M.FLT_MAX], False),
    (b"-340282356779733661637539395458142568448", "r", [-M.FLT_MAX], False),
    (b"340282356779733661637539395458142568447.99", "r", [M.FLT_MAX], False),
    (b"1e-400", "r", [0.0], False),
    (b"1e-320", "r", [0.0], False),
    (b"1.4e-45", "r", [MIN_DENORMAL], False),
    (b"70000", "i", [4464], False),
    (b"-70000", "i", [-4464], False),
    (b"4294967296", "i", [0], False),
    (b"4294967295", "i", [-1], False),
    (b"32768", "i", [-32768], False),
    (b"5 3", "ir", [5, 3.0], False),
    (b" \t\r\n\v\f7", "i", [7], False),
    (b"+7", "i", [7], False),
    (b"+-7", "i", [None], True),
    (b"- 7", "i", [None], True),
    (b".5", "i", [None], True),
    (b"", "i", [None], True),
    (b"   \n", "r", [None], True),
    (b"5", "ii", [5, None], True),
    (b"16777217", "r", [16777216.0], False),
    (b"16777219", "r", [16777220.0], False),
    (b"0." + b"0" * 300 + b"1e300", "r", [f32("0.1")], False),
    (b"1.0000000000000000000000001", "r", [1.0], False),
    (b"0x1A", "r", [0.0], False),
    (b"0x1A", "rr", [0.0, None], True),
]


class Reading(unittest.TestCase):
    def test_reading_table(self):
        for data, kinds, values, failed in READING_CASES:
            with self.subTest(data=data, kinds=kinds):
                got, got_failed = reads(data, kinds)
                self.assertEqual(got, values)
                self.assertEqual(got_failed, failed)

    def test_negative_zero(self):
        for data in (b"-0", b"-0.0", b"-0e5", b"-1e-60", b"-.0"):
            with self.subTest(data=data):
                v = M.read_real_value(data)
                self.assertEqual(v, 0.0)
                self.assertEqual(math.copysign(1, v), -1)
                self.assertEqual(M.real_form(v), "0")

    def test_midpoints_round_to_even(self):
        rng = random.Random(5)
        for _ in range(300):
            bits = rng.randint(1, 0x7F7FFFFD)
            lo = struct.unpack("<f", struct.pack("<I", bits))[0]
            hi = struct.unpack("<f", struct.pack("<I", bits + 1))[0]
            mid = (Fraction(lo) + Fraction(hi)) / 2
            k = mid.denominator.bit_length() - 1
            digits = str(mid.numerator * 5**k).rjust(k + 1, "0")
            text = (digits[: len(digits) - k] + "." + digits[len(digits) - k :]).encode()
            want = lo if bits % 2 == 0 else hi
            with self.subTest(text=text):
                self.assertEqual(M.read_real_value(text), want)
                self.assertEqual(M.read_real_value(text + b"0001"), hi)

    def test_unsettled_inputs_are_flagged(self):
        for data in (b"0x", b"0xg", b"-0X "):
            with self.subTest(data=data):
                with self.assertRaises(M.Ambiguous):
                    M.InputStream(data).read_int(0)


def piped_output(transcript, typed):
    """What standard output holds for a terminal transcript when the input
    comes from a pipe: the typed text and its line end are not echoed."""
    out, pos = "", 0
    for t in typed:
        i = transcript.index(t + "\n", pos)
        out += transcript[pos:i]
        pos = i + len(t) + 1
    return (out + transcript[pos:]).encode("cp437")


PROMPTS = "\nGeben Sie Feet ein: Geben Sie Inch ein: "
PROMPTS_TIGHT = "\nGeben Sie Feet ein:Geben Sie Inch ein:"

EXAMPLE_RUNS = [
    (
        "distsum",
        ["5", "8.5", "3", "7.25"],
        "\nGeben Sie Feet ein: 5\nGeben Sie Inch ein: 8.5\n"
        "\nGeben Sie Feet ein: 3\nGeben Sie Inch ein: 7.25\n"
        "5'-8.5\" + 3'-7.25\" = 9'-3.75\"\n",
    ),
    (
        "distbuild",
        ["2", "10.5"],
        "\nGeben Sie Feet ein: 2\nGeben Sie Inch ein: 10.5\n"
        "\ndist1 = 2'-10.5\"\ndist2 = 11'-6.65\"\ndist3 = 14'-5.15\"",
    ),
    (
        "lenshow",
        ["5", "8.5", "3", "7.25"],
        "\nGeben Sie Feet ein:5\nGeben Sie Inch ein:8.5\n"
        "\nGeben Sie Feet ein:3\nGeben Sie Inch ein:7.25\n"
        "\nd1 = 5'-8.5\"\nd2 = 3'-7.25\"",
    ),
    (
        "distmethods",
        ["2", "10.5"],
        "\nGeben Sie Feet ein: 2\nGeben Sie Inch ein: 10.5\n" "\ndist1 = 11'-6.65\"\ndist2 = 2'-10.5\"",
    ),
]

# (program, input, the part of standard output after the prompts)
PROGRAM_CASES = [
    ("distsum", b"1 6 0 6\n", "1'-6\" + 0'-6\" = 2'-0\"\n"),
    ("distsum", b"0 11.999999 0 0\n", "0'-11.999999\" + 0'-0\" = 0'-11.999999\"\n"),
    ("distsum", b"0 20 0 10\n", "0'-20\" + 0'-10\" = 1'-18\"\n"),
    ("distsum", b"-2 3 1 4\n", "-2'-3\" + 1'-4\" = -1'-7\"\n"),
    ("distsum", b"32767 0 1 0\n", "32767'-0\" + 1'-0\" = -32768'-0\"\n"),
    ("distsum", b"0 0.1 0 0.2\n", "0'-0.1\" + 0'-0.2\" = 0'-0.3\"\n"),
    ("distsum", b"0 123.456 0 0\n", "0'-123.456001\" + 0'-0\" = 1'-111.456001\"\n"),
    ("distsum", b"70000 -0 09\n", "4464'-0\" + 0'-9\" = 4464'-9\"\n"),
    ("distsum", b"abc 5 3\n", "0'-0\" + 0'-0\" = 0'-0\"\n"),
    ("distsum", b"5.5 3 1e39", "5'-0.5\" + 3'-3.402823e+38\" = 9'-3.402823e+38\"\n"),
    ("distsum", b"", "0'-0\" + 0'-0\" = 0'-0\"\n"),
    ("distbuild", b"0 5.35\n", "\ndist1 = 0'-5.35\"\ndist2 = 11'-6.65\"\ndist3 = 12'-0\""),
    ("distbuild", b"1 0\n", "\ndist1 = 1'-0\"\ndist2 = 11'-6.65\"\ndist3 = 12'-6.65\""),
    ("distbuild", b"0 -10\n", "\ndist1 = 0'--10\"\ndist2 = 11'-6.65\"\ndist3 = 11'--3.35\""),
    ("distbuild", b"0 1e39\n", "\ndist1 = 0'-3.402823e+38\"\ndist2 = 11'-6.65\"\ndist3 = 12'-3.402823e+38\""),
    ("distbuild", b"x\n", "\ndist1 = 0'-0\"\ndist2 = 11'-6.65\"\ndist3 = 11'-6.65\""),
    ("lenshow", b"1 0.0001 2 123.456", "\nd1 = 1'-1e-04\"\nd2 = 2'-123.456001\""),
    ("lenshow", b"1 25 -2 -3\n", "\nd1 = 1'-25\"\nd2 = -2'--3\""),
    ("lenshow", b"1 12abc 7 7", "\nd1 = 1'-12\"\nd2 = 0'-0\""),
    ("distmethods", b"7 99\n", "\ndist1 = 11'-6.65\"\ndist2 = 7'-99\""),
    ("distmethods", b"7", "\ndist1 = 11'-6.65\"\ndist2 = 7'-0\""),
]

ERROR_STDERR = b"Floating point error: Overflow.\nAbnormal program termination\r\n"


class Programs(unittest.TestCase):
    def test_example_runs(self):
        for name, typed, transcript in EXAMPLE_RUNS:
            with self.subTest(name=name):
                data = ("\n".join(typed) + "\n").encode()
                out, err, status = M.expected(name, data)
                self.assertEqual(out, piped_output(transcript, typed))
                self.assertEqual((err, status), (b"", 0))

    def test_program_table(self):
        for name, data, tail in PROGRAM_CASES:
            with self.subTest(name=name, data=data):
                prompts = PROMPTS_TIGHT if name == "lenshow" else PROMPTS
                count = 2 if name in ("distsum", "lenshow") else 1
                out, err, status = M.expected(name, data)
                self.assertEqual(out, (prompts * count + tail).encode())
                self.assertEqual((err, status), (b"", 0))

    def test_overflow_stop(self):
        for data in (b"5 3e38 3 3e38\n", b"0 -3e38\n0 -3e38", b"1 3.4028234e38 2 2e31\n"):
            with self.subTest(data=data):
                out, err, status = M.expected("distsum", data)
                self.assertEqual(out, (PROMPTS * 2).encode())
                self.assertEqual(err, ERROR_STDERR)
                self.assertEqual(status, 3)
        out, err, status = M.expected("distsum", b"1 3.4028234e38 2 1e31\n")
        self.assertEqual(status, 0)
        self.assertTrue(out.endswith(b"= 4'-3.402823e+38\"\n"))

    def test_output_buffer(self):
        out = M.OutputStream()
        out.write("x" * 600)
        self.assertEqual(len(out.passed_on), 512)
        out.write("\n")
        self.assertEqual(len(out.passed_on), 512)
        out.endl()
        self.assertEqual(len(out.passed_on), 602)
        s = M.InputStream(b"", tie=out)
        out.write("abc")
        s.read_int(0)
        self.assertTrue(out.passed_on.endswith(b"abc"))


if __name__ == "__main__":
    unittest.main()
