"""Stress test of two_source_split on small random graphs with fixed seeds.

Every graph is checked against reference.replay(), the search and the walk
taken step by step in exact integers; a graph whose weights are all at least
0 also against reference.exact(), all-pairs shortest paths, which must give
the same bytes. The weights: small ones (zeros among them), sums that cross
the unreached distance 10^16, sums past 2^63 - 1, small signed ones, the
64-bit limits, and weights near +-2^62 and +-2^63, whose sums reach -2^63
exactly, stay just inside the range or leave it. Self-loops, parallel edges,
equal sources and vertices beyond both sources' reach come up in every kind.

Case i of a run draws its kind and its graph from the seed S + i alone. A
mismatch prints the whole input, what was expected and what came (stdout,
status and stderr in full), runs the same bytes once more to show whether
the fault repeats, and prints two commands that replay exactly that case:
this script on its seed, and the program on the input itself.
"""
import random
import shlex
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
import reference

PROG = "two_source_split"
MIN, MAX = -(2**63), 2**63 - 1


def weight(r, kind):
    if kind == "small":
        return r.choice([0, 0, 1, 1, 2, 3, 5, 8])
    if kind == "near":  # sums that cross 10^16 within a few edges
        return r.choice(
            [0, 1, 3 * 10**15, 5 * 10**15 - 1, 5 * 10**15, 10**16 - 1, 10**16]
        )
    if kind == "huge":  # sums past 2^63 - 1
        return r.choice([0, 1, MAX // 2, MAX - 1, MAX])
    if kind == "signed":
        return r.randint(-6, 9)
    if kind == "limits":
        return r.choice([MIN, MIN + 1, -MAX // 2, -(10**16), -1, 0, 1, 10**16, MAX // 2, MAX])
    # "wide": two edges of -2^62 or one of -2^63 make -2^63 exactly, and a
    # few units more or less decide between in range, just out, and a tie.
    if r.random() < 0.3:
        return r.choice([-1, 0, 1, 1, 2])
    x = r.choice([2**62, 2**62, 2**63]) + r.choice([0, 0, 0, -1, 1])
    return max(MIN, min(MAX, x if r.random() < 0.5 else -x))


def graph(r, kind):
    if kind == "wide":
        # Its faults show where the sums of two or three edges meet: every
        # vertex takes part, and there is always an edge.
        n = r.randint(2, 8)
        block, m = range(1, n + 1), r.randint(1, 2 * n)
    else:
        n = r.randint(1, 10)
        # Endpoints come from a random block of the vertices, so that the
        # rest often lies beyond both sources' reach.
        block = r.sample(range(1, n + 1), r.randint(1, n))
        m = r.choice([0, r.randint(1, n), r.randint(1, 3 * n)])
    lines = [f"{n} {m if m else r.choice([0, -1, -7])}"]
    for _ in range(m):
        a = r.choice(block)
        b = a if r.random() < 0.1 else r.choice(block)
        lines.append(f"{a} {b} {weight(r, kind)}")
    sou = r.randint(1, n)
    tar = sou if r.random() < 0.1 else r.randint(1, n)
    lines.append(f"{sou} {tar}")
    return ("\n".join(lines) + "\n").encode()


# (kind, whether its weights are all at least 0); "wide" twice, as its faults
# are the rarest.
KINDS = [
    ("small", True),
    ("near", True),
    ("huge", True),
    ("signed", False),
    ("limits", False),
    ("wide", False),
    ("wide", False),
]


def expected(data, non_negative):
    """The expected stdout, and what is wrong with the references themselves."""
    out = reference.replay(data)
    if non_negative and reference.exact(data) != out:
        return out, [
            f"the references disagree: replay() {out!r}, exact() {reference.exact(data)!r}"
        ]
    return out, []


def shell_bytes(data: bytes) -> str:
    """A printf format that writes exactly data."""
    keep = set(b"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ +-.,:;_=")
    return "".join(chr(c) if c in keep else "\\n" if c == 10 else f"\\{c:03o}" for c in data)


def show_result(name, res):
    print(f"  {name}: stdout {res.out!r}, status {res.status}, stderr {res.err!r}", file=sys.stderr)


def report(args, exe, kind, seed, data, res, out, found):
    print(f"MISMATCH {kind} weights (seed {seed})", file=sys.stderr)
    for line in found:
        print("  " + line, file=sys.stderr)
    print(f"  expected: stdout {out!r}, status 0, stderr b''", file=sys.stderr)
    show_result("got", res)
    again = harness.run(exe, data)
    show_result("run again, " + ("the same" if again == res else "DIFFERENT"), again)
    print(f"input ({len(data)} bytes):\n" + data.decode(errors="replace"), file=sys.stderr)
    print("replay: " + harness.replay_command(seed), file=sys.stderr)
    command = [*args.emulator, str(exe)]
    print(
        f"or: printf '{shell_bytes(data)}' | " + " ".join(map(shlex.quote, command)),
        file=sys.stderr,
    )


def main():
    args = harness.stress_arguments(__doc__.splitlines()[0], 400)
    exe = harness.program(args.bin, PROG)
    failed = 0
    for seed in range(args.seed, args.seed + args.count):
        # The seed alone picks the kind and the graph, so that one case
        # replays by itself.
        kind, non_negative = KINDS[seed % len(KINDS)]
        data = graph(random.Random(seed), kind)
        out, found = expected(data, non_negative)
        res = harness.run(exe, data)
        found += harness.problems(PROG, res, out)
        if found:
            failed += 1
            report(args, exe, kind, seed, data, res, out, found)
            if failed >= 3:
                return 1
    print(f"{args.count} random graphs, {failed} mismatches")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
