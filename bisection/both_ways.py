"""bisection_solver built with long double against the same source built with
the software extended type (SOFT_EXTENDED), byte for byte, where long double
is the x87 format.

First every input of cases.json, then case i (seed S + i, --seed S --count N)
draws one triple: R, D, T each a random double of any sign and size
(subnormals, zeros, the edges of the range, values close to one another) or
an ordinary triple with D > R > 0. Standard output, standard error and the
status must be the same. A mismatch prints the input's bytes and the command
that replays that one case.
"""
import json
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness

PROG = "bisection_solver"
HERE = Path(__file__).resolve().parent


def any_double(rng, near=None):
    how = rng.randrange(8)
    if how == 0:
        return rng.choice(
            [0.0, -0.0, 1.0, -1.0, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e-7]
        )
    if how == 1:  # a subnormal
        return rng.choice([-1, 1]) * rng.randint(1, 1 << 52) * 5e-324
    if how == 2 and near is not None:  # next to the other value, above or below
        return near * (1 + rng.choice([-1, 1]) * 10 ** rng.uniform(-17, -1))
    if how == 3:  # anywhere in the range
        return rng.choice([-1, 1]) * 10 ** rng.uniform(-320, 308)
    return rng.choice([-1, 1]) * 10 ** rng.uniform(-6, 6)


def triple(rng) -> bytes:
    if rng.random() < 0.3:
        r = 10 ** rng.uniform(-3, 8)
        values = [r, r * (1 + 10 ** rng.uniform(-12, 3)), rng.uniform(-1, 1) * r]
    else:
        r = any_double(rng)
        d = any_double(rng, r)
        values = [r, d, any_double(rng, r)]
    return (" ".join(repr(v) for v in values) + "\n").encode()


def compare(hard, soft, data, title, seed=None):
    want, got = harness.run(hard, data), harness.run(soft, data)
    if want == got:
        return 0
    details = [
        f"input bytes {data!r}",
        f"long double: status {want.status}, stdout {want.out!r}, stderr {want.err!r}",
        f"software:    status {got.status}, stdout {got.out!r}, stderr {got.err!r}",
    ]
    if seed is None:
        print(f"MISMATCH {title}\n  " + "\n  ".join(details), file=sys.stderr)
    else:
        harness.mismatch(PROG, seed, data, details)
    return 1


def main():
    args = harness.stress_arguments(
        __doc__.splitlines()[0],
        300,
        lambda p: p.add_argument(
            "--soft-bin",
            type=Path,
            help="folder of bisection_solver_soft (default: bisection/ " "beside --bin)",
        ),
    )
    hard = harness.program(args.bin, PROG)
    soft = harness.program(args.soft_bin or args.bin / ".." / "bisection", PROG + "_soft")
    bad = 0
    cases = json.loads((HERE / "cases.json").read_text())["cases"]
    for case in cases:
        bad += compare(hard, soft, case["input"].encode(), f"cases.json: {case['name']}")
    for seed in range(args.seed, args.seed + args.count):
        bad += compare(hard, soft, triple(random.Random(seed)), None, seed)
    print(
        f"{len(cases)} table inputs and {args.count} random triples, {bad} mismatches "
        f"(seeds {args.seed} to {args.seed + args.count - 1})"
    )
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
