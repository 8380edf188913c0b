# SPDX-License-Identifier: MIT
"""Independent model of the console number forms, the reading rules and the
distance programs, written in plain Python from the written rules.

Everything numeric is done with exact rationals (fractions.Fraction) and an
explicit rounding step after every operation:

* extended arithmetic: 64-bit significand, round to nearest, ties to even;
* single precision: 24-bit significand, denormals down to 2**-149, round to
  nearest, ties to even; a result of 2**128 or more is an overflow.

Single-precision values are carried around as Python floats (every single
value is exactly a double, including -0.0 and the denormals).

The programs are modelled as functions taking the bytes of standard input
and returning (stdout bytes, stderr bytes, exit status).
"""

import math
from fractions import Fraction

EXT_BITS = 64
SINGLE_BITS = 24
SINGLE_MIN_QUANTUM_EXP = -149  # exponent of the smallest denormal
SINGLE_LIMIT = Fraction(2) ** 128  # first magnitude that no longer fits
EXT_LIMIT = Fraction(2) ** 16384
FLT_MAX = float.fromhex("0x1.fffffep+127")  # 3.4028234663852886e38

PRECISION = 6


class FloatError(Exception):
    """The floating-point error stop (kind: Overflow, Domain, Divide by 0)."""

    def __init__(self, kind):
        super().__init__(kind)
        self.kind = kind


class Ambiguous(Exception):
    """An input whose outcome the reading rules do not pin down."""


# ---------------------------------------------------------------------------
# Exact rounding helpers


def floor_log2(x):
    """b with 2**b <= x < 2**(b+1), for a positive Fraction x."""
    n, d = x.numerator, x.denominator
    b = n.bit_length() - d.bit_length()
    if b >= 0:
        if n < (d << b):
            b -= 1
    else:
        if (n << -b) < d:
            b -= 1
    return b


def _pow2(k):
    return Fraction(1 << k) if k >= 0 else Fraction(1, 1 << -k)


def _round_to_quantum(x, q):
    """Round the non-negative Fraction x to a multiple of 2**q, ties to even."""
    if q >= 0:
        num, den = x.numerator, x.denominator << q
    else:
        num, den = x.numerator << -q, x.denominator
    n, r = divmod(num, den)
    if 2 * r > den or (2 * r == den and n & 1):
        n += 1
    return n * _pow2(q)


def ext_round(x):
    """Nearest extended value (64-bit significand, ties to even)."""
    x = Fraction(x)
    if x == 0:
        return Fraction(0)
    a = abs(x)
    r = _round_to_quantum(a, floor_log2(a) - (EXT_BITS - 1))
    if r >= EXT_LIMIT:
        raise FloatError("Overflow")
    return r if x > 0 else -r


def ext_add(a, b):
    return ext_round(Fraction(a) + Fraction(b))


def ext_sub(a, b):
    return ext_round(Fraction(a) - Fraction(b))


def ext_mul(a, b):
    return ext_round(Fraction(a) * Fraction(b))


def ext_div(a, b):
    if b == 0:
        raise FloatError("Divide by 0")
    return ext_round(Fraction(a) / Fraction(b))


def single_magnitude(a):
    """Round the non-negative Fraction a to single precision.

    Returns the rounded Fraction, or None when it no longer fits (2**128 or
    more after rounding)."""
    if a == 0:
        return Fraction(0)
    q = max(floor_log2(a) - (SINGLE_BITS - 1), SINGLE_MIN_QUANTUM_EXP)
    r = _round_to_quantum(a, q)
    if r >= SINGLE_LIMIT:
        return None
    return r


def store_single(x, negative_zero=False):
    """Store an (extended) value in a single-precision variable.

    Overflow is the floating-point error stop. A zero result takes the sign
    of x, or is negative when negative_zero is set and x is exactly 0."""
    x = Fraction(x)
    r = single_magnitude(abs(x))
    if r is None:
        raise FloatError("Overflow")
    v = float(r)
    if x < 0 or (x == 0 and negative_zero):
        v = -v
    return v


def single_of_decimal(text):
    """The single value nearest to a decimal number given as text."""
    return read_real_value(text.encode("ascii"))


def single_add(x, y):
    """x + y of two single values, in extended precision, stored as single."""
    s = ext_add(Fraction(x), Fraction(y))
    both_negative_zero = x == 0 and y == 0 and math.copysign(1, x) < 0 and math.copysign(1, y) < 0
    return store_single(s, negative_zero=both_negative_zero)


def single_sub(x, y):
    """x - y of two single values, in extended precision, stored as single."""
    s = ext_sub(Fraction(x), Fraction(y))
    negative_zero = x == 0 and y == 0 and math.copysign(1, x) < 0 and math.copysign(1, y) > 0
    return store_single(s, negative_zero=negative_zero)


def wrap16(n):
    n &= 0xFFFF
    return n - 0x10000 if n >= 0x8000 else n


# ---------------------------------------------------------------------------
# The output forms

# Entry k: the double nearest to 0.5 * 10**-k, taken exactly.
ROUNDING_ADDENDS = [Fraction(float("5e-%d" % (k + 1))) for k in range(21)]


def power_of_ten(n):
    """10**n by square-and-multiply, every product rounded to extended."""
    p = Fraction(1)
    q = Fraction(10)
    while n > 0:
        while n % 2 == 0:
            q = ext_mul(q, q)
            n //= 2
        p = ext_mul(q, p)
        n -= 1
    return p


def integer_form(n):
    """Decimal form of a 16-bit integer."""
    return str(wrap16(n))


def real_form(v, precision=PRECISION):
    """The characters written for the single-precision real v."""
    if v == 0:
        return "0"
    a = Fraction(abs(v))
    b = floor_log2(a)
    t = b * 2466
    e = t // 8192 if t >= 0 else -((-t) // 8192)  # truncated toward zero
    if e > 0:
        m = ext_div(a, power_of_ten(e))
    elif e < 0:
        m = ext_mul(a, power_of_ten(-e))
    else:
        m = a
    if m < 1:
        m = ext_mul(m, 10)
        e -= 1

    state = {"m": m}

    def digit():
        cur = state["m"]
        d = math.floor(cur)
        state["m"] = ext_mul(ext_sub(cur, d), 10)
        return chr(ord("0") + d)

    def strip(text):
        text = text.rstrip("0")
        if text.endswith("."):
            text = text[:-1]
        return text

    if -4 <= e <= precision:
        k = e + precision
        if 0 <= k <= 20:
            state["m"] = ext_add(state["m"], ROUNDING_ADDENDS[k])
            if state["m"] > 10:
                state["m"] = ext_div(state["m"], 10)
                e += 1
        if e >= 0:
            out = "".join(digit() for _ in range(e + 1))
        else:
            out = "0"
        out += "."
        for i in range(precision):
            if e < -1 and i < -e - 1:
                out += "0"
            else:
                out += digit()
        out = strip(out)
    else:
        state["m"] = ext_add(state["m"], ROUNDING_ADDENDS[precision])
        if state["m"] > 10:
            state["m"] = ext_div(state["m"], 10)
            e += 1
        out = digit() + "."
        out += "".join(digit() for _ in range(precision))
        out = strip(out)
        out += "e" + ("+" if e >= 0 else "-") + "%02d" % abs(e)
    if v < 0:
        out = "-" + out
    return out


# ---------------------------------------------------------------------------
# The reading rules

WHITE_SPACE = b" \t\n\v\f\r"
DIGITS = b"0123456789"
OCTAL_DIGITS = b"01234567"
HEX_DIGITS = b"0123456789abcdefABCDEF"

# Exponents beyond this many decimal orders are not part of the model.
MAX_EXPONENT_MAGNITUDE = 9999


def decimal_value(digits, exponent):
    """Exact value of the digit string (bytes) times 10**exponent."""
    stripped = digits.lstrip(b"0")
    if not stripped:
        return Fraction(0), "zero"
    order = len(stripped) - 1 + exponent  # value lies in [10**order, 10**(order+1))
    if order >= 39:
        return None, "huge"
    if order <= -47:
        return Fraction(0), "tiny"
    n = int(stripped)
    if exponent >= 0:
        return Fraction(n * 10**exponent), "exact"
    return Fraction(n, 10**-exponent), "exact"


def round_read_value(negative, digits, exponent):
    """The single value the reading rule stores for a parsed number."""
    value, _ = decimal_value(digits, exponent)
    if value is None:
        mag = FLT_MAX
    else:
        r = single_magnitude(value)
        mag = FLT_MAX if r is None else float(r)
    return -mag if negative else mag


class InputStream:
    """The input stream over the bytes of standard input, with its failed
    state. The tied output stream (if any) is flushed before every read."""

    def __init__(self, data, tie=None):
        self.data = bytes(data)
        self.pos = 0
        self.failed = False
        self.tie = tie

    def peek(self, offset=0):
        i = self.pos + offset
        return self.data[i] if i < len(self.data) else None

    def _is(self, c, chars):
        return c is not None and c in chars

    def skip_white_space(self):
        while self._is(self.peek(), WHITE_SPACE):
            self.pos += 1

    def _begin(self):
        if self.tie is not None:
            self.tie.flush()
        if self.failed:
            return False
        self.skip_white_space()
        if self.peek() is None:
            self.failed = True
            return False
        return True

    def read_int(self, current):
        """Integer reading rule; returns the new content of the variable."""
        if not self._begin():
            return current
        negative = False
        c = self.peek()
        if c in b"+-":
            negative = c == ord("-")
            self.pos += 1
            c = self.peek()
        value = 0
        if c == ord("0"):
            nxt = self.peek(1)
            if self._is(nxt, OCTAL_DIGITS):
                self.pos += 1
                while self._is(self.peek(), OCTAL_DIGITS):
                    value = (value * 8 + self.peek() - ord("0")) & 0xFFFFFFFF
                    self.pos += 1
            elif self._is(nxt, b"xX"):
                if not self._is(self.peek(2), HEX_DIGITS):
                    raise Ambiguous("0x without a hexadecimal digit")
                self.pos += 2
                while self._is(self.peek(), HEX_DIGITS):
                    value = (value * 16 + int(chr(self.peek()), 16)) & 0xFFFFFFFF
                    self.pos += 1
            else:
                self.pos += 1
        elif self._is(c, b"123456789"):
            while self._is(self.peek(), DIGITS):
                value = (value * 10 + self.peek() - ord("0")) & 0xFFFFFFFF
                self.pos += 1
        else:
            self.failed = True
            return current
        if negative:
            value = (-value) & 0xFFFFFFFF
        return wrap16(value)

    def read_real(self, current):
        """Real reading rule; returns the new content of the variable."""
        if not self._begin():
            return current
        negative = False
        c = self.peek()
        if c in b"+-":
            negative = c == ord("-")
            self.pos += 1
        start = self.pos
        while self._is(self.peek(), DIGITS):
            self.pos += 1
        int_digits = self.data[start : self.pos]
        frac_digits = b""
        if self.peek() == ord("."):
            self.pos += 1
            start = self.pos
            while self._is(self.peek(), DIGITS):
                self.pos += 1
            frac_digits = self.data[start : self.pos]
        if not int_digits and not frac_digits:
            self.failed = True
            return current
        exponent = 0
        if self._is(self.peek(), b"eE"):
            self.pos += 1
            exp_negative = False
            if self._is(self.peek(), b"+-"):
                exp_negative = self.peek() == ord("-")
                self.pos += 1
            if not self._is(self.peek(), DIGITS):
                self.failed = True
                return current
            start = self.pos
            while self._is(self.peek(), DIGITS):
                self.pos += 1
            exponent = int(self.data[start : self.pos])
            if exponent > MAX_EXPONENT_MAGNITUDE:
                raise Ambiguous("exponent too large to model")
            if exp_negative:
                exponent = -exponent
        return round_read_value(negative, int_digits + frac_digits, exponent - len(frac_digits))


def read_real_value(text):
    """The value one real read stores from the given bytes (None on failure)."""
    s = InputStream(text)
    v = s.read_real(None)
    return None if s.failed else v


# ---------------------------------------------------------------------------
# The output stream


class OutputStream:
    """The output stream on standard output when it is a pipe or file:
    a 512-byte buffer passed on when full, at endl, before reads and at a
    normal end."""

    BUFFER_SIZE = 512

    def __init__(self):
        self.passed_on = bytearray()
        self.buffer = bytearray()

    def write(self, text):
        if isinstance(text, str):
            text = text.encode("cp437")
        for byte in text:
            self.buffer.append(byte)
            if len(self.buffer) >= self.BUFFER_SIZE:
                self.flush()
        return self

    def write_int(self, n):
        return self.write(integer_form(n))

    def write_real(self, v):
        return self.write(real_form(v))

    def endl(self):
        self.write("\n")
        self.flush()
        return self

    def flush(self):
        self.passed_on += self.buffer
        self.buffer = bytearray()


ERROR_TAIL = b"Abnormal program termination\r\n"


def run_program(body, data):
    """Run a program body over the given standard input bytes.

    Returns (stdout, stderr, exit status)."""
    out = OutputStream()
    cin = InputStream(data, tie=out)
    try:
        body(out, cin)
    except FloatError as err:
        message = b"Floating point error: " + err.kind.encode("ascii") + b".\n"
        return bytes(out.passed_on), message + ERROR_TAIL, 3
    out.flush()
    return bytes(out.passed_on), b"", 0


# ---------------------------------------------------------------------------
# The distance programs


class Distance:
    """feet (16-bit) and inches (single); unset fields start at 0."""

    def __init__(self, feet=0, inches=0.0):
        self.feet = wrap16(feet)
        self.inches = inches

    def copy(self):
        return Distance(self.feet, self.inches)


def add_lengths(d1, d2):
    """The addition rule with its single carry at 12 inches."""
    result = Distance()
    result.inches = single_add(d1.inches, d2.inches)
    result.feet = 0
    if result.inches >= 12.0:
        result.inches = single_sub(result.inches, 12.0)
        result.feet = 1
    result.feet = wrap16(result.feet + d1.feet + d2.feet)
    return result


def show_length(out, d):
    out.write_int(d.feet).write("'-").write_real(d.inches).write('"')


def read_length(out, cin, d, blank=True):
    sep = " " if blank else ""
    out.write("\nGeben Sie Feet ein:" + sep)
    d.feet = cin.read_int(d.feet)
    out.write("Geben Sie Inch ein:" + sep)
    d.inches = cin.read_real(d.inches)


CONSTANT_INCHES = store_single(Fraction(6.65))  # the literal 6.65 as a float


def distsum_body(out, cin):
    d1, d2 = Distance(), Distance()
    read_length(out, cin, d1)
    read_length(out, cin, d2)
    d3 = add_lengths(d1.copy(), d2.copy())
    show_length(out, d1)
    out.write(" + ")
    show_length(out, d2)
    out.write(" = ")
    show_length(out, d3)
    out.write("\n")


def distbuild_body(out, cin):
    dist1, dist3 = Distance(), Distance()
    dist2 = Distance(11, CONSTANT_INCHES)
    read_length(out, cin, dist1)
    dist3 = add_lengths(dist1.copy(), dist2.copy())
    out.write("\ndist1 = ")
    show_length(out, dist1)
    out.write("\ndist2 = ")
    show_length(out, dist2)
    out.write("\ndist3 = ")
    show_length(out, dist3)


def lenshow_body(out, cin):
    d1, d2 = Distance(), Distance()
    read_length(out, cin, d1, blank=False)
    read_length(out, cin, d2, blank=False)
    out.write("\nd1 = ")
    show_length(out, d1)
    out.write("\nd2 = ")
    show_length(out, d2)


def distmethods_body(out, cin):
    dist1, dist2 = Distance(), Distance()
    dist1.feet, dist1.inches = 11, CONSTANT_INCHES
    read_length(out, cin, dist2)
    out.write("\ndist1 = ")
    show_length(out, dist1)
    out.write("\ndist2 = ")
    show_length(out, dist2)


PROGRAMS = {
    "distsum": distsum_body,
    "distbuild": distbuild_body,
    "lenshow": lenshow_body,
    "distmethods": distmethods_body,
}


def expected(name, data):
    """(stdout, stderr, exit status) the named program gives for the input."""
    return run_program(PROGRAMS[name], data)
