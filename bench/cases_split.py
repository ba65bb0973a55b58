"""Random sparse and dense graphs of 200,200 vertices for two_source_split.

Every ratio is taken against floor_split, the plain floor: it reads the same
tokens by std::cin >> and writes "-1", which is what the program prints on
these graphs (sources in one connected part, positive weights); cases() checks
that before it hands them over. floor_split_reader reads them through the
program's own reader and is shown beside it, and floor_split_bytes, the bytes
floor, takes them by hand from whole buffers: the program is also given as a
multiple of that.
"""
import random
import subprocess
import sys

import suite
from cases import Case, Growth, executable

N = suite.MAX_VERTICES
SPLIT, FLOOR, READER = "two_source_split", "floor_split", "floor_split_reader"
BYTES = "floor_split_bytes"


def graph(seed, n, m):
    rng = random.Random(seed)
    lines = [f"{n} {m}"]
    lines += [f"{rng.randint(1, n)} {rng.randint(1, n)} {rng.randint(1, 10**9)}" for _ in range(m)]
    lines.append(f"{rng.randint(1, n)} {rng.randint(1, n)}")
    return ("\n".join(lines) + "\n").encode()


def cases():
    out = []
    for name, seed, m, target in [
        ("sparse graph, 200,200 edges", 1, 200200, 0.40),
        ("dense graph, 1,001,000 edges", 2, 1001000, 0.40),
    ]:
        data = graph(seed, N, m)
        got = subprocess.run([str(executable(SPLIT))], input=data, capture_output=True).stdout
        if got != b"-1\n":
            sys.exit(f"{SPLIT} printed {got[:40]!r} on the {name}; the floor writes -1")
        ratios = [(SPLIT, FLOOR, target), (READER, FLOOR, None), (BYTES, FLOOR, None)]
        out.append(Case(name, data, [FLOOR, READER, BYTES, SPLIT], ratios + [(SPLIT, BYTES, None)]))
    return out


def hub(n):
    """A path of weight 0 from the first source (vertex 1) through 3..n, and
    a hub, vertex 2, joined to the source by weight 0 and to the path by n
    arcs of weight 1. The hub's entry waits at the top of the queue for the
    whole path, which passes it one pop at a time (equal distance, larger
    vertex first): a search that looks at the whole list of the vertex on top
    at every pop is quadratic here."""
    edges = ["1 2 0", "1 3 0"] + [f"{v} {v + 1} 0" for v in range(3, n)]
    edges += [f"2 {3 + i % (n - 2)} 1" for i in range(n)]
    return "\n".join([f"{n} {len(edges)}"] + edges + [f"1 {n}"]).encode() + b"\n"


def growth():
    sizes = [N // 8, N // 4, N // 2, N]
    return [
        Growth(SPLIT, "dense graph, 5 edges per vertex", lambda n: graph(2, n, 5 * n), sizes),
        Growth(SPLIT, "a hub of n arcs beside a path of weight 0", hub, sizes),
    ]
