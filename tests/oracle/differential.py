#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Differential test: run a built distance program on many random standard
inputs and compare its standard output, standard error and exit status byte
for byte with the independent model in model.py.

    python3 tests/oracle/differential.py --program PATH --name NAME \
        [--count N] [--seed S] [--emulator=WORD ...] [--line-end crlf]
    python3 tests/oracle/differential.py --list

NAME is one of the programs that --list prints: distsum, distbuild, lenshow,
distmethods. The last line printed is "N passed, M failed"; the exit status
is 0 only when M is 0.
"""

import argparse
import os
import random
import re
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from fractions import Fraction

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model  # noqa: E402

SLOTS = {
    "distsum": ["int", "real", "int", "real"],
    "lenshow": ["int", "real", "int", "real"],
    "distbuild": ["int", "real"],
    "distmethods": ["int", "real"],
}

MAX_SHOWN = 10
TIMEOUT_SECONDS = 20


def pick(rng, table):
    """Call one entry of a table of (weight, function) pairs."""
    total = sum(w for w, _ in table)
    x = rng.uniform(0, total)
    for w, fn in table:
        x -= w
        if x <= 0:
            return fn()
    return table[-1][1]()


def sign(rng, p=0.3, plus=0.1):
    x = rng.random()
    if x < p:
        return "-"
    if x < p + plus:
        return "+"
    return ""


def digits(rng, n, first_nonzero=False):
    s = "".join(rng.choice("0123456789") for _ in range(n))
    if first_nonzero and n:
        s = rng.choice("123456789") + s[1:]
    return s


# ---------------------------------------------------------------------------
# Exact decimal texts of single values and of the midpoints between them


def exact_decimal(x):
    """Exact decimal text of a non-negative dyadic Fraction."""
    den = x.denominator
    k = den.bit_length() - 1
    assert den == 1 << k
    scaled = x.numerator * 5**k  # x = scaled / 10**k
    s = str(scaled).rjust(k + 1, "0")
    if k == 0:
        return s
    return s[:-k] + "." + s[-k:]


def single_from_bits(bits):
    return struct.unpack("<f", struct.pack("<I", bits))[0]


def random_single(rng, denormal=False):
    if denormal:
        bits = rng.randint(1, 0x7FFFFF)
    else:
        bits = rng.randint(0x00800000, 0x7F7FFFFF)
    return single_from_bits(bits)


def single_bits(v):
    return struct.unpack("<I", struct.pack("<f", v))[0]


def next_up(v):
    """The next larger single value above the positive single v."""
    return single_from_bits(single_bits(v) + 1)


def format_single(rng, v):
    """The single value v written in one of several decimal styles."""

    def fixed():
        if abs(v) >= 1e30 or (v != 0 and abs(v) < 1e-30):
            return exact_decimal(Fraction(v))
        return "%.*f" % (rng.randint(0, 40), v)

    return pick(
        rng,
        [
            (3, lambda: repr(v)),
            (3, lambda: "%.*g" % (rng.randint(1, 12), v)),
            (2, lambda: "%.*e" % (rng.randint(0, 15), v)),
            (2, lambda: "%.*E" % (rng.randint(0, 9), v)),
            (2, fixed),
            (2, lambda: exact_decimal(Fraction(v))),
        ],
    )


def midpoint_text(rng):
    """A number at, just below or just above the midpoint of two singles."""
    v = random_single(rng, denormal=rng.random() < 0.2)
    if v == model.FLT_MAX:
        v = single_from_bits(0x7F7FFFFE)
    mid = (Fraction(v) + Fraction(next_up(v))) / 2
    s = exact_decimal(mid)
    how = rng.random()
    if how < 0.4:
        return s
    if how < 0.7:
        return s + digits(rng, rng.randint(0, 20)) + rng.choice("123456789")
    # just below: lower the last digit (always non-zero for a midpoint)
    return s[:-1] + str(int(s[-1]) - 1) + "9" * rng.randint(0, 30)


# ---------------------------------------------------------------------------
# Feet (integer) tokens


FEET_NOTABLE = [
    "0",
    "00",
    "09",
    "08",
    "-09",
    "010",
    "0x1A",
    "0X1a",
    "70000",
    "32767",
    "-32768",
    "32768",
    "-32769",
    "65535",
    "65536",
    "-1",
    "+7",
    "2147483647",
    "2147483648",
    "4294967295",
    "4294967296",
    "-4294967297",
    "99999999999",
    "0777777",
    "037777777777",
    "0x7fff",
    "0x8000",
    "0xFFFFFFFF",
    "0x100000000",
    "0xDeadBeef",
    "0X0",
    "-0",
    "+0",
]

FEET_BAD = [
    "abc",
    "x",
    "-",
    "+",
    "+-3",
    "- 3",
    ".5",
    "\x84",
    "e5",
    "Feet",
    "--1",
]


def feet_token(rng):
    return pick(
        rng,
        [
            (10, lambda: str(rng.randint(0, 99))),
            (6, lambda: sign(rng) + str(rng.randint(0, 40000))),
            (4, lambda: sign(rng) + digits(rng, rng.randint(5, 14), True)),
            (5, lambda: rng.choice(FEET_NOTABLE)),
            (
                3,
                lambda: sign(rng)
                + "0"
                + "".join(rng.choice("01234567") for _ in range(rng.randint(1, 12)))
                + rng.choice(["", "", "8", "9", "89"]),
            ),
            (
                3,
                lambda: sign(rng)
                + "0"
                + rng.choice("xX")
                + "".join(rng.choice("0123456789abcdefABCDEF") for _ in range(rng.randint(1, 10))),
            ),
            (2, lambda: str(rng.randint(0, 99)) + "." + digits(rng, rng.randint(0, 3))),
            (1, lambda: str(rng.randint(0, 99)) + rng.choice(["e3", "E-2", "abc", "x"])),
            (2, lambda: rng.choice(FEET_BAD)),
        ],
    )


# ---------------------------------------------------------------------------
# Inch (real) tokens


HALF_MIN_DENORMAL = exact_decimal(Fraction(1, 2**150))

INCH_EXTREMES = [
    "1e39",
    "-1e39",
    "3e38",
    "3.4e38",
    "3.4028235e38",
    "3.4028234e38",
    "3.40282356779733661637539395458142568448e38",
    "1e400",
    "-1e400",
    "1e-40",
    "1e-45",
    "1.4e-45",
    "7e-46",
    "7.1e-46",
    "1e-46",
    "1e-50",
    "1e-400",
    HALF_MIN_DENORMAL,
    "0." + "0" * 45 + "1",
]

INCH_NOTABLE = INCH_EXTREMES + [
    "0",
    "0.0",
    "12",
    "12.0",
    "11.999999",
    "6",
    "5.35",
    "0.1",
    "0.2",
    "217.55",
    "123.456",
    "99999.99",
    "999999.9",
    "999999.5",
    "9999995",
    "16777216",
    "16777217",
    "16777219",
    "16777215",
    "123456789",
    "0.0001",
    "0.0001234",
    "0.00001234",
    "1e20",
    "13.541667",
    "10141204801825835211973625643008",
    "1.0000000000000000000001",
    "9" * 40,
    "9" * 38 + ".5",
    "5.e3",
    "1e0005",
    "1E+01",
    "1e-0",
]

INCH_NEGATIVE_ZERO = ["-0", "-0.0", "-0e5", "-.0", "-0.", "-1e-60", "-0E-0"]

INCH_BAD = [
    "abc",
    "12abc",
    "12.5e",
    "1e+",
    "1e-",
    "1E",
    ".",
    "-.",
    "+",
    "e5",
    ".e1",
    "x",
    "12.5e-x",
    "-e",
    "+.e",
    "\x84",
]

HUGE = [
    "3e38",
    "3.4e38",
    "-3e38",
    "2e38",
    "1.7e38",
    "1.7014118e38",
    "1e39",
    "3.4028234e38",
    "-1e39",
    "1e31",
    "2e31",
    "-2e38",
    "10141204801825835211973625643008",
    "3.4028234663852886e38",
    "2.5e38",
]


def exponent_text(rng, e):
    sgn = "-" if e < 0 else rng.choice(["", "+"])
    body = str(abs(e))
    if rng.random() < 0.15:
        body = "0" * rng.randint(1, 3) + body
    return rng.choice("eE") + sgn + body


def near_power_of_ten(rng):
    k = rng.randint(-46, 39)
    p = Fraction(10) ** k
    how = rng.random()
    if how < 0.3:
        mant, shift = rng.choice([("1", 0), ("1.0", 0), ("10", 1), ("0.1", -1)])
        return mant + exponent_text(rng, k - shift)
    if how < 0.5:
        return exact_decimal_power(k)
    # a single value next to the power of ten
    bits = single_bits(model.round_read_value(False, b"1", k))
    bits = max(1, min(0x7F7FFFFF, bits + rng.choice([-1, 0, 1])))
    return format_single(rng, single_from_bits(bits))


def exact_decimal_power(k):
    if k >= 0:
        return "1" + "0" * k
    return "0." + "0" * (-k - 1) + "1"


def simple_decimal(rng):
    s = sign(rng, 0.15, 0.05) + str(rng.randint(0, rng.choice([12, 100, 1000, 100000])))
    if rng.random() < 0.8:
        s += "." + digits(rng, rng.randint(1, 6))
    return s


def exponent_form(rng):
    mant = pick(
        rng,
        [
            (3, lambda: str(rng.randint(1, 9))),
            (3, lambda: str(rng.randint(0, 999)) + "." + digits(rng, rng.randint(0, 8))),
            (1, lambda: "." + digits(rng, rng.randint(1, 6))),
            (1, lambda: str(rng.randint(1, 99)) + "."),
        ],
    )
    e = pick(
        rng,
        [
            (5, lambda: rng.randint(-10, 10)),
            (4, lambda: rng.randint(-50, 40)),
            (1, lambda: rng.randint(-400, 400)),
        ],
    )
    return sign(rng, 0.2, 0.05) + mant + exponent_text(rng, e)


def long_digits(rng):
    n = rng.choice([30, 60, 120, 300])
    body = digits(rng, rng.randint(1, n))
    point = rng.randint(0, len(body))
    s = body[:point] + "." + body[point:]
    if s == ".":
        s = "0."
    how = rng.random()
    if how < 0.3:
        s = "0." + "0" * rng.randint(0, 60) + body
    elif how < 0.45:
        s = "0" * rng.randint(1, 50) + s
    if rng.random() < 0.3:
        s += exponent_text(rng, rng.randint(-350, 350))
    return sign(rng, 0.2, 0.05) + s


def inch_token(rng):
    return pick(
        rng,
        [
            (10, lambda: simple_decimal(rng)),
            (4, lambda: str(rng.randint(0, 30))),
            (2, lambda: "." + digits(rng, rng.randint(1, 5))),
            (2, lambda: str(rng.randint(0, 99)) + "."),
            (6, lambda: exponent_form(rng)),
            (10, lambda: sign(rng, 0.2, 0.03) + format_single(rng, random_single(rng, denormal=rng.random() < 0.1))),
            (5, lambda: sign(rng, 0.2, 0.03) + midpoint_text(rng)),
            (5, lambda: sign(rng, 0.2, 0.03) + near_power_of_ten(rng)),
            (3, lambda: long_digits(rng)),
            (5, lambda: rng.choice(INCH_NOTABLE)),
            (1, lambda: rng.choice(INCH_NEGATIVE_ZERO)),
            (1, lambda: sign(rng, 0.3, 0.0) + rng.choice(INCH_EXTREMES).lstrip("-")),
            (2, lambda: rng.choice(INCH_BAD)),
        ],
    )


# ---------------------------------------------------------------------------
# Whole inputs


SEPARATORS = [
    (20, " "),
    (20, "\n"),
    (4, "\t"),
    (5, "\r\n"),
    (2, "  "),
    (2, " \n"),
    (2, "\n\n"),
    (1, "\t\n"),
    (1, "\v"),
    (1, "\f"),
    (1, " \r\n "),
    (1, "\n \t "),
]


def separator(rng):
    return pick(rng, [(w, (lambda s=s: s)) for w, s in SEPARATORS])


def random_input(rng, name):
    """Bytes of one random standard input for the program."""
    x = rng.random()
    if x < 0.01:
        return b""
    if x < 0.02:
        return separator(rng).encode("latin-1")
    slots = SLOTS[name]
    overflow = name == "distsum" and rng.random() < 0.06
    tokens = []
    for kind in slots:
        if overflow and kind == "real":
            tokens.append(rng.choice(HUGE))
            continue
        r = rng.random()
        if r < 0.05:
            kind = "real" if kind == "int" else "int"
        tokens.append(feet_token(rng) if kind == "int" else inch_token(rng))
    if rng.random() < 0.1:
        tokens = tokens[: rng.randint(0, len(tokens) - 1)]
    if rng.random() < 0.05:
        tokens.append(rng.choice([feet_token, inch_token])(rng))
    text = separator(rng) if rng.random() < 0.15 else ""
    for i, tok in enumerate(tokens):
        if i:
            text += "" if rng.random() < 0.03 else separator(rng)
        text += tok
    end = rng.random()
    if end < 0.04 and text:
        text = text[: rng.randint(0, len(text) - 1)]
    elif end < 0.7:
        text += "\n"
    elif end < 0.8:
        text += "\r\n"
    elif end < 0.9:
        text += separator(rng)
    return text.encode("latin-1")


def written_with_cr_lf(text):
    """The text as a program whose line end is CR LF writes it: each line
    feed not already after a carriage return (the error stop's last line
    has its own) comes as CR LF."""
    return re.sub(rb"(?<!\r)\n", b"\r\n", text)


def generate_cases(name, count, seed):
    """(input, expected) pairs; inputs the rules leave open are skipped."""
    rng = random.Random("%s:%d" % (name, seed))
    cases = []
    while len(cases) < count:
        data = random_input(rng, name)
        try:
            want = model.expected(name, data)
        except model.Ambiguous:
            continue
        cases.append((data, want))
    return cases


# ---------------------------------------------------------------------------
# Running


def run_once(command, data):
    try:
        proc = subprocess.run(
            command, input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIMEOUT_SECONDS
        )
    except subprocess.TimeoutExpired:
        return None
    return proc.stdout, proc.stderr, proc.returncode


def run_case(command, data, emulated):
    """Wine now and then fails to start a program under load: status 1 and
    nothing at all given back, which no run of a program does (each failure
    it reports says why on standard error). Such a run under an emulator
    is started once more; a program that really ends so does it again."""
    got = run_once(command, data)
    if emulated and got == (b"", b"", 1):
        print("restarted: a run that gave back nothing, status 1")
        got = run_once(command, data)
    return got


def describe(data, want, got):
    lines = ["input: %r" % data]
    if got is None:
        lines.append("  no end within %d s" % TIMEOUT_SECONDS)
        return "\n".join(lines)
    for label, w, g in zip(("stdout", "stderr", "status"), want, got):
        if w != g:
            lines.append("  %s expected: %r" % (label, w))
            lines.append("  %s got:      %r" % (label, g))
    return "\n".join(lines)


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    # The programs the model knows, a name a line, for the build's tests.
    parser.add_argument("--list", action="store_true", help="list the programs the model knows, and end")
    parser.add_argument("--program", help="the program to run")
    parser.add_argument("--name", choices=sorted(SLOTS), help="which of the programs it is")
    parser.add_argument("--count", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument(
        "--emulator",
        action="append",
        default=[],
        metavar="WORD",
        help="a word of the command that runs the program, for a program built for another processor: "
        "once for each word, so that a word may hold a blank (--emulator=-L for a word that begins with -)",
    )
    parser.add_argument(
        "--line-end",
        choices=["lf", "crlf"],
        default="lf",
        help="the program's text line end: crlf for a Windows program",
    )
    args = parser.parse_args(argv)
    if not args.list and (args.program is None or args.name is None):
        parser.error("--program and --name are required, unless --list")
    return args


def expected_cases(args):
    """The inputs and what the model expects of each, in the program's line end."""
    cases = generate_cases(args.name, args.count, args.seed)
    if args.line_end == "crlf":
        cases = [
            (data, (written_with_cr_lf(out), written_with_cr_lf(err), status)) for data, (out, err, status) in cases
        ]
    return cases


def run_cases(command, cases, emulated):
    """What the program gave back for each case, run side by side."""
    # The cores this process may use (a CI run may be limited to two).
    workers = len(os.sched_getaffinity(0)) if hasattr(os, "sched_getaffinity") else os.cpu_count() or 4
    with ThreadPoolExecutor(max_workers=workers) as pool:
        return list(pool.map(lambda c: run_case(command, c[0], emulated), cases))


def report(cases, results):
    """Prints the mismatches and the count; the number of mismatches."""
    failed = 0
    for (data, want), got in zip(cases, results):
        if got != want:
            failed += 1
            if failed <= MAX_SHOWN:
                print(describe(data, want, got))
    if failed > MAX_SHOWN:
        print("(%d more mismatches not shown)" % (failed - MAX_SHOWN))
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return failed


def main(argv):
    args = parse_arguments(argv)
    if args.list:
        print("\n".join(SLOTS))
        return 0
    command = args.emulator + [os.path.abspath(args.program)]
    cases = expected_cases(args)
    results = run_cases(command, cases, bool(args.emulator))
    return 0 if report(cases, results) == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
