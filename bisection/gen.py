"""Named generators of bisection_solver's input, three reals, to standard
output, from parameters and a seed:

  python3 bisection/gen.py triple --seed 7
  python3 bisection/gen.py near --constant gap --step -1 --seed 1

triple: stress.py's random R, D, T over several decades, the least value
inside the bracket. near: one constant's neighbour, --step doubles (ULPs)
away: gap (R next to the bracket's gap 1e-7 below R, D = 2R; the bracket
empties at R = 2e-7), circle (D next to R, the point near the circle),
scale (R = 10^--power, D = 1.5 R), shift (T = 10^--power beside the
least value, which then shows only in the last printed decimals).
text: the triple 3 5 0 in a notation (exponent, signs, leading zeros) or
R with --digits zeros after its point, the largest input.

tests(small) is the package's plan (tests/package.py), classes() what it
must cover.
"""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # judge_format
import judge_format
import stress

CONSTANTS = ["gap", "circle", "scale", "shift"]
NOTATIONS = ["exponent", "signs", "zeros", "digits"]


def step(x, steps):
    import math

    for _ in range(abs(steps)):
        x = math.nextafter(x, math.inf if steps > 0 else -math.inf)
    return x


def triple(a):
    return (" ".join(stress.triple(random.Random(a.seed))) + "\n").encode()


def near(a):
    rng = random.Random(a.seed)
    if a.constant == "gap":
        r = step(2e-7 * 10**a.power, a.step)
        d, t = 2 * r, 0.0
    elif a.constant == "circle":
        r = rng.uniform(1, 100)
        d, t = step(r, max(1, a.step)), 1.0
    elif a.constant == "scale":
        r = 10.0**a.power * rng.uniform(1, 10)
        d, t = 1.5 * r, 0.0
    else:
        r, d, t = 3.0, 5.0, step(10.0**a.power, a.step)
    return f"{r!r} {d!r} {t!r}\n".encode()


def text(a):
    if a.notation == "exponent":
        return b"0.3e1 50E-1 0e7\n"
    if a.notation == "signs":
        return b"+3 +5.0 -0\n"
    if a.notation == "zeros":
        return b"003.000 0005. 0.000\n"
    return b"3." + b"0" * a.digits + b" 5 0\n"


GENERATORS = {"triple": triple, "near": near, "text": text}


def parser():
    p = judge_format.generator_parser(__doc__, GENERATORS)
    p.add_argument("--constant", choices=CONSTANTS, default="gap")
    p.add_argument("--step", type=int, default=0)
    p.add_argument("--power", type=int, default=0)
    p.add_argument("--notation", choices=NOTATIONS, default="exponent")
    p.add_argument("--digits", type=int, default=10)
    return p


def make(argv):
    return judge_format.generate(parser(), GENERATORS, argv)


def tests(small):
    plan = [(["triple"], ["ordinary"])] * 8
    plan += [
        (["near", "--constant", "gap", "--step", str(s)], ["the gap's neighbours"])
        for s in (-1, 0, 1)
    ]
    plan += [(["near", "--constant", "gap", "--power", "1"], ["the gap, ten times over"])]
    plan += [(["near", "--constant", "circle", "--step", str(s)], ["D next to R"]) for s in (1, 4)]
    plan += [
        (["near", "--constant", "scale", "--power", str(p)], ["scale"]) for p in (-3, 100, 300)
    ]
    plan += [
        (["near", "--constant", "shift", "--power", str(p), "--step", "1"], ["T far above"])
        for p in (12, 15)
    ]
    plan += [(["text", "--notation", x], ["notation"]) for x in NOTATIONS[:3]]
    plan += [
        (
            ["text", "--notation", "digits", "--digits", "1000" if small else "10000000"],
            ["the longest number"],
        )
    ]
    return [(argv + ["--seed", str(seed)], classes) for seed, (argv, classes) in enumerate(plan, 1)]


def classes(small):
    return [
        "ordinary",
        "the gap's neighbours",
        "the gap, ten times over",
        "D next to R",
        "scale",
        "T far above",
        "notation",
        "the longest number",
    ]


if __name__ == "__main__":
    sys.stdout.buffer.write(make(sys.argv[1:]))
