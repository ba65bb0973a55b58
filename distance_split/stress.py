"""Stress test of two_source_split on small random graphs with fixed seeds.

Graphs with non-negative weights (zero weights, self-loops, parallel edges,
equal sources, parts that one or both sources cannot reach, distances around
10^16 and sums past 2^63) are checked against reference.exact(). Graphs with
weights of any sign, the 64-bit limits included, are checked against
reference.replay(), since there the order of the search decides the result.
Case i of a run draws its kind and its graph from the seed S + i alone; a
mismatch prints the input and the command that replays that one case.
"""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
import reference

PROG = "two_source_split"
MIN, MAX = -2**63, 2**63 - 1


def weight(r, kind):
    if kind == "small":
        return r.choice([0, 0, 1, 1, 2, 3, 5, 8])
    if kind == "near":  # sums that cross 10^16 within a few edges
        return r.choice([0, 1, 3 * 10**15, 5 * 10**15 - 1, 5 * 10**15, 10**16 - 1, 10**16])
    if kind == "huge":  # sums past 2^63 - 1
        return r.choice([0, 1, MAX // 2, MAX - 1, MAX])
    if kind == "signed":
        return r.randint(-6, 9)
    return r.choice([MIN, MIN + 1, -MAX // 2, -10**16, -1, 0, 1, 10**16, MAX // 2, MAX])


def graph(r, kind):
    n = r.randint(1, 10)
    # Endpoints come from a random block of the vertices, so that the rest
    # often lies beyond both sources' reach.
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


KINDS = [("small", reference.exact), ("near", reference.exact),
         ("huge", reference.exact), ("signed", reference.replay),
         ("limits", reference.replay)]


def main():
    args = harness.stress_arguments(__doc__.splitlines()[0], 400)
    exe = harness.program(args.bin, PROG)
    failed = 0
    for seed in range(args.seed, args.seed + args.count):
        # The seed alone picks the kind and the graph, so that one case
        # replays by itself.
        kind, expect = KINDS[seed % len(KINDS)]
        data = graph(random.Random(seed), kind)
        found = harness.problems(PROG, harness.run(exe, data), expect(data))
        if found:
            failed += 1
            harness.mismatch(f"{kind} weights", seed, data, found)
            if failed >= 3:
                return 1
    print(f"{args.count} random graphs, {failed} mismatches")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
