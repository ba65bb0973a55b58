"""The largest input of each span program, too big to commit: one case of
200,200 vertices, a path whose vertex numbers are shuffled (vertex 1 stays
the root), its edges in random order and orientation, weight 2 each, and
k = 2^40, so that a vertex's span is its depth up to 40.

  python3 ancestor_spans/examples/largest.py DIR    writes NAME.in, NAME.out
"""
import random
import sys
from pathlib import Path

N = 200200
K_LOG = 40


def case():
    rng = random.Random(1)
    order = [1] + rng.sample(range(2, N + 1), N - 1)  # order[d]: the vertex of depth d
    edges = [(order[d - 1], order[d]) for d in range(1, N)]
    rng.shuffle(edges)
    lines = [f"{u} {v} 2" if rng.random() < 0.5 else f"{v} {u} 2" for u, v in edges]
    data = f"1\n{N} {2**K_LOG}\n" + "\n".join(lines) + "\n"
    depth = {v: d for d, v in enumerate(order)}
    out = "".join(f"{min(depth[v], K_LOG)} " for v in range(2, N + 1)) + "\n"
    return data.encode(), out.encode()


def examples():
    data, out = case()
    return [
        (f"{prog}_largest", data, out) for prog in ("ancestor_span_jump", "ancestor_span_queue")
    ]


if __name__ == "__main__":
    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
    import run_examples

    run_examples.write(examples(), sys.argv[1:])
