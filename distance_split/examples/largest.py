"""The largest input of two_source_split, too big to commit: a path through
all 200,200 vertices in shuffled order, its edges in random order, weight 1
each, with the sources at its first vertex and its last but one. The vertex
halfway between them is equally near both (label 0), so the walk from the
first source stops there, 100,099 levels deep, and the labels are printed.

  python3 distance_split/examples/largest.py DIR    writes NAME.in, NAME.out
"""
import random
import sys
from pathlib import Path

N = 200200


def examples():
    rng = random.Random(1)
    order = rng.sample(range(1, N + 1), N)  # order[i]: the vertex i steps from the path's start
    edges = [(order[i - 1], order[i]) for i in range(1, N)]
    rng.shuffle(edges)
    middle = (N - 2) // 2
    lines = [f"{N} {len(edges)}"] + [f"{a} {b} 1" for a, b in edges] + [f"{order[0]} {order[-2]}"]
    label = {v: 1 if i < middle else 0 if i == middle else 2 for i, v in enumerate(order)}
    out = "".join(f"{label[v]} " for v in range(1, N + 1)) + "\n"
    return [("two_source_split_largest", ("\n".join(lines) + "\n").encode(), out.encode())]


if __name__ == "__main__":
    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
    import run_examples

    run_examples.write(examples(), sys.argv[1:])
