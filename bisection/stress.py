"""Random triples R, D, T with D > R > 0 against two slow references.

1. A model of the program's arithmetic in exact rationals: every operation is
   rounded to a 64-bit significand (the x87 extended format) and every stored
   value to double, both to nearest with ties to even. The program's line must
   equal the model's byte for byte.
2. The least value of cost on (R*R/D, R), found at 50 significant digits by a
   dense scan refined by golden-section search, knowing nothing of the
   bisection. The printed value minus T must match it to within 1e-9
   relative.

Fixed seeds; a mismatch prints the seed and the input.
"""
import random
import sys
from decimal import Decimal, getcontext
from fractions import Fraction
from math import isqrt

import harness

PROG = "bisection_solver"
EPS = Fraction(1e-7)
STEPS = 2000
TOLERANCE = Decimal("1e-9")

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
    return _round(v, 64)


def dbl(v):
    out = _round(v, 53)
    if out != 0 and not 2.0 ** -1022 <= abs(out) <= sys.float_info.max:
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
    # Give the integer root at least 66 bits, so that the remainder alone
    # decides the rounding: an inexact root lies strictly between s and s+1.
    j = max(0, (132 - m.bit_length()) // 2 + 1)
    big = m << (2 * j)
    s = isqrt(big)
    n, d = (s, 1) if s * s == big else (2 * s + 1, 2)
    scale = Fraction(2) ** (e // 2 - j)
    return _round_ratio(n, d, 64) * scale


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


def model_line(rad, dis, extra):
    r, d, t = Fraction(rad), Fraction(dis), Fraction(extra)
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
    y = dbl(ext(cost(r, d, hi) + t))
    return "%.12f\n" % float(y)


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


def check(exe, seed, texts):
    data = (" ".join(texts) + "\n").encode()
    rad, dis, extra = (float(s) for s in texts)
    res = harness.run(exe, data)
    try:
        found = harness.problems(PROG, res, model_line(rad, dis, extra).encode())
    except ValueError as err:
        found = [f"generator fault: {err}"]
    least, at = least_cost(rad, dis)
    if not at < Decimal(rad) - Decimal(1e-7):
        found.append(f"generator fault: the minimum at {at} is outside the bracket")
    # The 12 printed decimals must be fine enough for the tolerance to mean
    # anything (they round by up to 5e-13); R >= 1 and D > 1.02 R keep the
    # least cost above 5e-3.
    if TOLERANCE * abs(least) < Decimal("2e-12"):
        found.append(f"generator fault: least cost {least:.3e} too small to check")
    if not res.status and res.out:
        got = Decimal(res.out.decode().strip()) - Decimal(extra)
        if abs(got - least) > TOLERANCE * abs(least):
            found.append(f"printed - T = {got}, least cost = {least:.25}")
    if found:
        harness.mismatch(PROG, seed, data, found)
    return not found


def main():
    args = harness.arguments(__doc__.splitlines()[0], lambda p: (
        p.add_argument("--seed", type=int, default=1),
        p.add_argument("--count", type=int, default=100, help="triples to try")))
    exe = harness.program(args.bin, PROG)
    rng = random.Random(args.seed)
    bad = sum(not check(exe, args.seed, triple(rng)) for _ in range(args.count))
    print(f"{args.count - bad} of {args.count} triples agree (seed {args.seed})")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
