"""Random inputs of bisection_solver against slow references, byte for byte.

Case i draws from its own seed S + i and runs the program twice:
1. A triple R, D, T with D > R > 0, against a model of the program's
   arithmetic in exact rationals: every operation rounded to the 64-bit
   significand of the x87 extended format and every stored value to double,
   both to nearest with ties to even; and against the least value of cost on
   (R*R/D, R) found at 50 significant digits by a dense scan refined by
   golden-section search, knowing nothing of the bisection (the printed value
   minus T within 1e-9 relative).
2. `3 5 T` with T a random text: a number in any notation, of up to
   thousands of digits, near the rounding boundaries of a double, past or
   below the double range, or junk glued to it, or no number at all. A model
   of the reading (the token by regular expressions, its value by Python's
   correctly rounded float()) gives T, the arithmetic model the line.

A mismatch prints the input's bytes and the command that replays that one
case, both runs of it, compared byte for byte.
"""
import functools
import math
import random
import re
import sys
from decimal import Decimal, getcontext
from fractions import Fraction
from math import isqrt
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness

PROG = "bisection_solver"
EPS = Fraction(1e-7)
STEPS = 2000
TOLERANCE = Decimal("1e-9")
# Significant bits of the extended format.
EXT_BITS = 64

# --- the arithmetic model -------------------------------------------------


def _round_ratio(n, d, bits):
    """n/d (n, d > 0 integers) to the nearest value with `bits` significant
    bits, ties to even. The exponent range is unbounded: the model is only
    used where neither format overflows nor leaves its normal range."""
    shift = bits - 1 - (n.bit_length() - d.bit_length())
    while True:
        num, den = (n << shift, d) if shift >= 0 else (n, d << -shift)
        q, r = divmod(num, den)
        if q >= 1 << bits:
            shift -= 1
        elif q < 1 << (bits - 1):
            shift += 1
        else:
            break
    if 2 * r > den or (2 * r == den and q & 1):
        q += 1
    return Fraction(q, 1 << shift) if shift >= 0 else Fraction(q << -shift)


def _round(v, bits):
    if v == 0:
        return v
    sign = 1 if v > 0 else -1
    v = abs(v)
    return sign * _round_ratio(v.numerator, v.denominator, bits)


def ext(v):
    return _round(v, EXT_BITS)


def dbl(v):
    out = _round(v, 53)
    if out != 0 and not 2.0**-1022 <= abs(out) <= sys.float_info.max:
        raise ValueError(f"{float(out)!r} leaves the range the model covers")
    return out


def ext_sqrt(v):
    """Correctly rounded extended square root of v > 0."""
    if v <= 0:
        raise ValueError("the model covers square roots of positive terms only")
    # v = m * 2**e exactly, since every value here has a power-of-two denominator.
    m, e = v.numerator, -(v.denominator.bit_length() - 1)
    if e % 2:
        m, e = m << 1, e - 1
    # Give the integer root at least EXT_BITS + 2 bits, so that the remainder
    # alone decides the rounding: an inexact root lies strictly between s and
    # s+1.
    j = max(0, (2 * (EXT_BITS + 2) - m.bit_length()) // 2 + 1)
    big = m << (2 * j)
    s = isqrt(big)
    n, d = (s, 1) if s * s == big else (2 * s + 1, 2)
    scale = Fraction(2) ** (e // 2 - j)
    return _round_ratio(n, d, EXT_BITS) * scale


def terms(r, d, t):
    far = ext(ext(ext(d * d) + ext(r * r)) - ext(ext(d + d) * t))
    up = ext(ext(r * r) - ext(t * t))
    return far, up


def cost(r, d, x):
    far, up = terms(r, d, x)
    return ext(ext_sqrt(far) - ext_sqrt(up))


def slope(r, d, x):
    far, up = terms(r, d, x)
    return ext(ext(x / ext_sqrt(up)) - ext(d / ext_sqrt(far)))


@functools.lru_cache(maxsize=None)
def model_hi(r, d):
    """The bracket's upper end after the 2000 steps, for exact R and D."""
    lo, hi = ext(ext(r * r) / d), ext(r - EPS)
    for _ in range(STEPS):
        mid = dbl(ext(lo + hi) / 2)
        if slope(r, d, mid) < 0:
            nxt = (mid, dbl(hi))
        else:
            nxt = (dbl(lo), mid)
        # A step is a function of the two ends alone: once it leaves them
        # unchanged, so do all the steps still to run.
        if nxt == (lo, hi):
            break
        lo, hi = nxt
    return hi


@functools.lru_cache(maxsize=None)
def model_cost(r, d):
    return cost(r, d, model_hi(r, d))


def model_line(rad, dis, extra):
    r, d = Fraction(rad), Fraction(dis)
    y = dbl(ext(model_cost(r, d) + Fraction(extra)))
    return "%.12f\n" % float(y)


# --- the reading model ----------------------------------------------------

MANTISSA = re.compile(rb"[+-]?([0-9]*)(?:\.([0-9]*))?")
EXPONENT = re.compile(rb"[eE][+-]?([0-9]*)")
BLANKS = re.compile(rb"[ \t\n\v\f\r]*")


def model_read(data, count=3):
    """The reals read from data, each 0.0 until read: a token is a sign, digits,
    a point and digits, and an exponent when a mantissa digit came first; it
    must hold a mantissa digit, and exponent digits after an e. A token that
    is not a number, or the end of the input, stops the reading; so does a
    number past the double range, stored as the largest double of its sign."""
    values, pos = [0.0] * count, 0
    for i in range(count):
        pos = BLANKS.match(data, pos).end()
        m = MANTISSA.match(data, pos)
        if not (m.group(1) or m.group(2)):
            break
        end = m.end()
        e = EXPONENT.match(data, end)
        if e:
            if not e.group(1):
                break
            end = e.end()
        value = float(data[pos:end])
        pos = end
        if math.isinf(value):
            values[i] = math.copysign(sys.float_info.max, value)
            break
        values[i] = value
    return values


# --- the independent minimum ----------------------------------------------


def exact_cost(r, d, x):
    return (d * d + r * r - 2 * d * x).sqrt() - (r * r - x * x).sqrt()


def least_cost(rad, dis):
    """min of cost over (R*R/D, R), where it is strictly convex."""
    getcontext().prec = 50
    r, d = Decimal(rad), Decimal(dis)
    a, b = r * r / d, r
    n = 400
    xs = [a + (b - a) * i / n for i in range(n)]
    vals = [exact_cost(r, d, x) for x in xs]
    k = min(range(n), key=vals.__getitem__)
    lo, hi = xs[max(k - 1, 0)], xs[min(k + 1, n - 1)]
    g = (Decimal(5).sqrt() - 1) / 2
    x1, x2 = hi - g * (hi - lo), lo + g * (hi - lo)
    f1, f2 = exact_cost(r, d, x1), exact_cost(r, d, x2)
    while hi - lo > r * Decimal("1e-40"):
        if f1 < f2:
            hi, x2, f2 = x2, x1, f1
            x1 = hi - g * (hi - lo)
            f1 = exact_cost(r, d, x1)
        else:
            lo, x1, f1 = x1, x2, f2
            x2 = lo + g * (hi - lo)
            f2 = exact_cost(r, d, x2)
    return min(f1, f2), (lo + hi) / 2


# --- the run ----------------------------------------------------------------


def triple(rng):
    """Texts of R, D, T over several decades, the minimum inside the bracket."""
    while True:
        r = 10 ** rng.uniform(0, 5)
        d = r * (1 + 10 ** rng.uniform(-1.5, 2.5))
        t = rng.uniform(-1, 1) * 10 ** rng.uniform(-3, 1) * r
        texts = [f"{v:.{rng.randint(1, 17)}g}" for v in (r, d, t)]
        # Short texts may round D down onto R; keep D clear of it.
        if float(texts[1]) > 1.02 * float(texts[0]):
            return texts


def check(exe, seed, data, expected, extra=()):
    res = harness.run(exe, data)
    found = harness.problems(PROG, res, expected.encode()) + list(extra)
    if found:
        harness.mismatch(PROG, seed, data, [f"input bytes {data!r}"] + found)
    return res, not found


def check_triple(exe, seed, rng):
    texts = triple(rng)
    data = (" ".join(texts) + "\n").encode()
    rad, dis, extra = (float(s) for s in texts)
    try:
        expected = model_line(rad, dis, extra)
    except ValueError as err:
        return check(exe, seed, data, "", [f"generator fault: {err}"])[1]
    faults = []
    least, at = least_cost(rad, dis)
    if not at < Decimal(rad) - Decimal(1e-7):
        faults.append(f"generator fault: the minimum at {at} is outside the bracket")
    # The 12 printed decimals must be fine enough for the tolerance to mean
    # anything (they round by up to 5e-13); R >= 1 and D > 1.02 R keep the
    # least cost above 5e-3.
    if TOLERANCE * abs(least) < Decimal("2e-12"):
        faults.append(f"generator fault: least cost {least:.3e} too small to check")
    got = Decimal(expected.strip()) - Decimal(extra)
    if abs(got - least) > TOLERANCE * abs(least):
        faults.append(f"model's line - T = {got}, least cost = {least:.25}")
    return check(exe, seed, data, expected, faults)[1]


JUNK = [
    b"inf",
    b"nan",
    b"-inf",
    b"INF",
    b"0x10",
    b"0x1p3",
    b"x",
    b".",
    b"-",
    b"+",
    b"e5",
    b".e5",
    b"1e",
    b"1e+",
    b"1E-",
    b"--1",
    b"+-1",
    b"1.2.3",
    b"1e5e3",
    b"1e5.5",
    b"5.e3",
    b"\xa05",
    b"1,5",
    b"",
    b"\x005",
    b"1_000",
]
GLUED = [b"", b"", b"", b"x", b"e", b"e+", b".5", b"e5", b"E-7", b"abc", b"\x00", b"-3"]


def decimal_text(rng, digits: str, point: int) -> bytes:
    """digits with the decimal point after `point` of them (point may lie
    outside them), in a notation drawn at random: plain, or shifted by an
    exponent, with leading and trailing zeros."""
    shift = rng.choice([0, 0, rng.randint(-30, 30), rng.randint(-400, 400)])
    point -= shift
    zeros = "0" * rng.choice([0, 0, 1, 3, rng.randint(0, 1000)])
    if point <= 0:
        text = zeros + "." + "0" * -point + digits
    elif point >= len(digits):
        text = zeros + digits + "0" * (point - len(digits)) + rng.choice(["", ".", ".000"])
    else:
        text = zeros + digits[:point] + "." + digits[point:]
    if shift:
        text += rng.choice("eE") + rng.choice(["", "+"] if shift > 0 else ["-"])
        text += "0" * rng.choice([0, 0, 2, 500]) + str(abs(shift))
    return text.encode()


def boundary_text(rng) -> bytes:
    """Near a rounding boundary of a double at or above 2^60, where the
    printed line shows the value read digit for digit, or at the edge of the
    range: the exact midpoint (a tie, to even), or a digit's worth off it,
    with the difference so far down that only a reader which keeps more than
    the midpoint's digits rounds it right."""
    if rng.random() < 0.2:  # the midpoint between the largest double and 2^1024
        mid = (1 << 1024) - (1 << 970)
    else:
        mid = ((2 * (rng.getrandbits(52) | 1 << 52) + 1) << rng.randint(59, 970)) >> 1
    digits = str(mid)
    how = rng.randrange(3)
    far = rng.choice([1, 10, 500, 800 - len(digits), 801 - len(digits), 900, 2000])
    if how == 1:  # just above
        digits += "0" * (far - 1) + "1"
    elif how == 2:  # just below
        digits = str(mid - 1) + "9" * far
    return decimal_text(rng, digits, len(str(mid)))


def number_text(rng) -> bytes:
    how = rng.randrange(6)
    if how == 0:
        text = boundary_text(rng)
    elif how == 1:  # any double, in one of Python's notations
        v = rng.uniform(1, 10) * 10.0 ** rng.randint(-330, 308)
        text = rng.choice([repr(v), f"{v:.{rng.randint(0, 25)}e}", f"{v:.{rng.randint(1, 17)}g}"])
        text = text.encode()
    elif how == 2:  # past or below the range, or at its edges
        text = rng.choice(
            [
                b"1e309",
                b"1e400",
                b"1.7976931348623157e308",
                b"1.7976931348623158e308",
                b"1.7976931348623159e308",
                b"2e308",
                b"1e-400",
                b"4.9e-324",
                b"2.4703282292062327e-324",
                b"2.4703282292062328e-324",
                b"2.2250738585072011e-308",
                b"1e99999999999999999999",
                b"1e-99999999999999999999",
                b"0e99999",
            ]
        )
    elif how == 3:
        text = rng.choice(JUNK)
    else:  # many digits on either side of the point
        digits = "".join(rng.choice("0123456789") for _ in range(rng.choice([1, 20, 400, 2500])))
        text = decimal_text(rng, digits, rng.randint(-50, len(digits) + 50))
    sign = rng.choice([b"", b"", b"+", b"-"])
    return sign + text + rng.choice(GLUED)


def check_reading(exe, seed, rng):
    blank = lambda: bytes(rng.choice(b" \t\n\v\f\r") for _ in range(rng.randint(1, 3)))
    data = (
        blank()
        + rng.choice([b"3", b"3.0", b"+3", b"0.3e1", b"30E-1", b"003.000"])
        + blank()
        + rng.choice([b"5", b"5.", b"50e-1", b"+5.0"])
        + blank()
        + number_text(rng)
        + rng.choice([b"", b"\n", b" 9 9\n"])
    )
    rad, dis, extra = model_read(data)
    if (rad, dis) != (3, 5):
        return check(exe, seed, data, "", [f"generator fault: R, D read as {rad}, {dis}"])[1]
    return check(exe, seed, data, model_line(rad, dis, extra))[1]


def main():
    args = harness.stress_arguments(__doc__.splitlines()[0], 150)
    exe = harness.program(args.bin, PROG)
    bad = 0
    for seed in range(args.seed, args.seed + args.count):
        rng = random.Random(seed)
        bad += not check_triple(exe, seed, rng)
        bad += not check_reading(exe, seed, rng)
    print(
        f"{args.count} cases of two runs, {bad} mismatches "
        f"(seeds {args.seed} to {args.seed + args.count - 1})"
    )
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
