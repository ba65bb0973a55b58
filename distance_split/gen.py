"""Named generators of two_source_split's input, one graph each, to
standard output, from parameters and a seed:

  python3 distance_split/gen.py graph --kind grid --n 200000 --seed 7
  python3 distance_split/gen.py small --weights wide --seed 3

graph: --kind sparse (--m random edges), dense (--m random edges), grid
(--width columns), ladder (a grid two wide), path (vertices in shuffled
order), cycle, star or parts (two halves with no edge between them) on --n
vertices; weights of --weights: positive (1 to 10^9), unit, stress.py's
classes (small, near, huge, signed, limits, wide); --sources apart (drawn
at random), equal, ends (the first and the last vertex of a path or
grid), adjacent, or split (one in each part); --negative-cycle or
--zero-cycle adds a triangle of that total weight, reachable from the
first source. small: one of stress.py's small random graphs of the kind
--weights, no edges written as m = 0.

tests(small) is the package's plan (tests/package.py), classes() what it
must cover.
"""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # judge_format, suite
import judge_format
import stress
import suite

KINDS = ["sparse", "dense", "grid", "ladder", "path", "cycle", "star", "parts"]
WEIGHTS = ["positive", "unit", "small", "near", "huge", "signed", "limits", "wide"]
SOURCES = ["apart", "equal", "ends", "adjacent", "split"]


def shape(a, rng):
    """The edges (a, b) of the kind, 1-based, and the order of the vertices
    along it (the path's, or the grid's row by row)."""
    n = a.n
    order = list(range(1, n + 1))
    if a.kind == "path":
        rng.shuffle(order)
        return [(order[i - 1], order[i]) for i in range(1, n)], order
    if a.kind == "cycle":
        return [(i, i % n + 1) for i in range(1, n + 1)], order
    if a.kind == "star":
        return [(1, i) for i in range(2, n + 1)], order
    if a.kind in ("grid", "ladder"):
        width = 2 if a.kind == "ladder" else a.width
        edges = []
        for v in range(1, n + 1):
            if v % width != 0 and v < n:
                edges.append((v, v + 1))
            if v + width <= n:
                edges.append((v, v + width))
        return edges, order
    if a.kind == "parts":
        half = n // 2
        edges = [(rng.randint(1, half), rng.randint(1, half)) for _ in range(a.m // 2)]
        edges += [(rng.randint(half + 1, n), rng.randint(half + 1, n)) for _ in range(a.m // 2)]
        return edges, order
    return [(rng.randint(1, n), rng.randint(1, n)) for _ in range(a.m)], order


def weight(a, rng):
    if a.weights == "positive":
        return rng.randint(1, 10**9)
    if a.weights == "unit":
        return 1
    return stress.weight(rng, a.weights)


def graph(a):
    rng = random.Random(a.seed)
    edges, order = shape(a, rng)
    lines = [f"{u} {v} {weight(a, rng)}" for u, v in edges]
    if a.sources == "equal":
        sou = tar = rng.randint(1, a.n)
    elif a.sources == "ends":
        sou, tar = order[0], order[-1]
    elif a.sources == "adjacent" and edges:
        sou, tar = edges[rng.randrange(len(edges))]
    elif a.sources == "split":
        sou, tar = rng.randint(1, a.n // 2), rng.randint(a.n // 2 + 1, a.n)
    else:
        sou, tar = rng.randint(1, a.n), rng.randint(1, a.n)
    for total in [-3] * a.negative_cycle + [0] * a.zero_cycle:
        # A triangle at the first source: two edges of 1 and one that makes
        # the total.
        x, y = rng.sample([v for v in range(1, a.n + 1) if v != sou], 2)
        lines += [f"{sou} {x} 1", f"{x} {y} 1", f"{y} {sou} {total - 2}"]
    return (f"{a.n} {len(lines)}\n" + "".join(f"{x}\n" for x in lines) + f"{sou} {tar}\n").encode()


def small(a):
    # stress.py writes a count of no edges now and then as a negative m,
    # which the program takes and a judge's format does not.
    head, rest = stress.graph(random.Random(a.seed), a.weights).split(b"\n", 1)
    n, m = head.split()
    return n + b" " + (m if int(m) >= 0 else b"0") + b"\n" + rest


GENERATORS = {"graph": graph, "small": small}


def parser():
    p = judge_format.generator_parser(__doc__, GENERATORS)
    p.add_argument("--kind", choices=KINDS, default="sparse")
    p.add_argument("--n", type=int, default=10)
    p.add_argument("--m", type=int, default=10)
    p.add_argument("--width", type=int, default=4)
    p.add_argument("--weights", choices=WEIGHTS, default="positive")
    p.add_argument("--sources", choices=SOURCES, default="apart")
    p.add_argument("--negative-cycle", action="count", default=0)
    p.add_argument("--zero-cycle", action="count", default=0)
    return p


def make(argv):
    return judge_format.generate(parser(), GENERATORS, argv)


def tests(small):
    n = 240 if small else suite.MAX_VERTICES
    sparse, dense = (n, 5 * n) if small else (200200, 1001000)
    side = 12 if small else 400  # a grid of side x (n // side) vertices
    plan = [
        (["graph", "--kind", "sparse", "--m", str(sparse)], ["sparse random"]),
        (["graph", "--kind", "dense", "--m", str(dense), "--weights", "unit"], ["dense random"]),
        (["graph", "--kind", "grid", "--width", str(side), "--weights", "unit"], ["grid", "ties"]),
        (["graph", "--kind", "grid", "--width", str(side), "--sources", "ends"], ["grid"]),
        (["graph", "--kind", "ladder", "--weights", "small", "--sources", "ends"], ["ladder"]),
        (["graph", "--kind", "path", "--weights", "unit", "--sources", "ends"], ["deep walk"]),
        (["graph", "--kind", "cycle", "--weights", "unit", "--sources", "adjacent"], ["ties"]),
        (
            ["graph", "--kind", "star", "--weights", "positive", "--sources", "equal"],
            ["equal sources"],
        ),
        (["graph", "--kind", "parts", "--m", str(2 * n), "--sources", "split"], ["sources apart"]),
        (
            ["graph", "--kind", "sparse", "--m", str(2 * n), "--weights", "signed"]
            + ["--negative-cycle"],
            ["negative cycle", "negative weights"],
        ),
        (
            ["graph", "--kind", "sparse", "--m", str(2 * n), "--zero-cycle", "--zero-cycle"],
            ["zero cycle"],
        ),
        (
            ["graph", "--kind", "sparse", "--m", str(2 * n), "--weights", "limits"],
            ["64-bit limits"],
        ),
    ]
    plan += [(["small", "--weights", w], ["small random", f"weights {w}"]) for w in WEIGHTS[2:]]
    out = []
    for seed, (argv, classes) in enumerate(plan, 1):
        if argv[0] == "graph":
            argv = argv + ["--n", str(n)]
            classes = classes + [f"n = {n}, the largest"]
        out.append((argv + ["--seed", str(seed)], classes))
    return out


def classes(small):
    n = 240 if small else suite.MAX_VERTICES
    return [
        "sparse random",
        "dense random",
        "grid",
        "ladder",
        "deep walk",
        "ties",
        "equal sources",
        "sources apart",
        "negative cycle",
        "negative weights",
        "zero cycle",
        "64-bit limits",
        "small random",
        f"n = {n}, the largest",
    ] + [f"weights {w}" for w in WEIGHTS[2:]]


if __name__ == "__main__":
    sys.stdout.buffer.write(make(sys.argv[1:]))
