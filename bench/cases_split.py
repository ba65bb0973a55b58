"""Random sparse and dense graphs of 200,200 vertices for two_source_split.

The floor reads the same tokens the same way and writes "-1", which is what
the program prints on both graphs (sources in one connected part, positive
weights); cases() checks that before it hands them over.
"""
import random
import subprocess
import sys

from run import Case, executable

N = 200200
SPLIT, FLOOR = "two_source_split", "floor_split"


def graph(seed, m):
    rng = random.Random(seed)
    lines = [f"{N} {m}"]
    lines += [f"{rng.randint(1, N)} {rng.randint(1, N)} {rng.randint(1, 10**9)}" for _ in range(m)]
    lines.append(f"{rng.randint(1, N)} {rng.randint(1, N)}")
    return ("\n".join(lines) + "\n").encode()


def cases():
    out = []
    for name, seed, m in [("sparse graph, 200,200 edges", 1, 200200),
                          ("dense graph, 1,001,000 edges", 2, 1001000)]:
        data = graph(seed, m)
        got = subprocess.run([str(executable(SPLIT))], input=data, capture_output=True).stdout
        if got != b"-1\n":
            sys.exit(f"{SPLIT} printed {got[:40]!r} on the {name}; the floor writes -1")
        out.append(Case(name, data, [SPLIT, FLOOR], [(SPLIT, FLOOR, 2.0)]))
    return out
