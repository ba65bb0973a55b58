"""Named generators of the tree query format, one input each, to standard
output, from parameters and a seed:

  python3 ancestor_spans/gen.py tree --shape broom --n 200200 --seed 7
  python3 ancestor_spans/gen.py many --t 20000 --n 10 --seed 3

tree: one case, a tree of --shape (path, star, caterpillar, broom, comb,
bary, random, recursive) on --n vertices; --child-order spine-first or
spine-last (caterpillar, comb: the spine child before or after the legs in
each list), --leaf-root (star: rooted at a leaf), --b (bary), --height
(random); --labels and --edges kept, reversed or shuffled, --orient parent
(parent first), child or either; weights of --weights (ones, small, mixed,
large, beyond: stress.py's classes, all at least 1; two: every weight 2;
root: weights 1 and either side of the square root of 2^63, k = 2^63 - 1)
and k from that class, or --k K. many: --t cases of stress.py's small
random trees, of up to --n vertices, and t = 0 when --t is 0.

tests(small) is the package's plan (tests/package.py): every class below
with the test that covers it; small shrinks the sizes for a quick run.
"""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # judge_format, suite
import judge_format
import stress
import suite

SHAPES = ["path", "star", "caterpillar", "broom", "comb", "bary", "random", "recursive"]
ORDERS = ["kept", "reversed", "shuffled"]
WEIGHTS = ["ones", "small", "mixed", "large", "beyond", "two", "root"]


def parents(shape, n, rng, a):
    """parent[x] for x = 2..n, listed in the order the edges are made; each
    parent is made before its children."""
    made = []
    if shape == "path":
        made = [(x, x - 1) for x in range(2, n + 1)]
    elif shape == "star":
        made = [(x, 1 if x == 2 or not a.leaf_root else 2) for x in range(2, n + 1)]
    elif shape in ("caterpillar", "comb"):
        # A spine from the root; each spine vertex has one leg (caterpillar)
        # or a leg of two (comb). The spine child is made before or after
        # the legs, so it comes first or last in its parent's list.
        spine, x = 1, 2
        while x <= n:
            legs = []
            nxt = None
            if a.child_order == "spine-first":
                nxt, x = x, x + 1
            if x <= n:
                legs.append((x, spine))
                x += 1
                if shape == "comb" and x <= n:
                    legs.append((x, x - 1))
                    x += 1
            if a.child_order == "spine-last" and x <= n:
                nxt, x = x, x + 1
            if nxt is not None and a.child_order == "spine-first":
                made.append((nxt, spine))
            made += legs
            if nxt is not None and a.child_order == "spine-last":
                made.append((nxt, spine))
            if nxt is None:
                break
            spine = nxt
    elif shape == "broom":
        # A handle of half the vertices, then bristles of one vertex each.
        handle = max(1, n // 2)
        made = [(x, x - 1 if x <= handle else handle) for x in range(2, n + 1)]
    elif shape == "bary":
        made = [(x, (x - 2) // a.b + 1) for x in range(2, n + 1)]
    elif shape == "random":
        # The first height vertices make a path, the rest hang below a random
        # vertex above the last level: the height is exactly min(height, n-1).
        h = max(1, min(a.height, n - 1))
        depth, open_ = {1: 0}, [1]
        for x in range(2, n + 1):
            p = x - 1 if x <= h + 1 else rng.choice(open_)
            depth[x] = depth[p] + 1
            if depth[x] < h:
                open_.append(x)
            made.append((x, p))
    elif shape == "recursive":
        made = [(x, rng.randint(1, x - 1)) for x in range(2, n + 1)]
    else:
        raise ValueError(shape)
    return made


def arrange(made, n, rng, a):
    """The edges (u, v) with labels, edge order and orientation applied;
    vertex 1 stays the root."""
    name = list(range(n + 1))
    if a.labels == "reversed":
        name = [0, 1] + list(range(n, 1, -1))
    elif a.labels == "shuffled":
        rest = list(range(2, n + 1))
        rng.shuffle(rest)
        name = [0, 1] + rest
    edges = [(name[p], name[x]) for x, p in made]
    if a.edges == "reversed":
        edges.reverse()
    elif a.edges == "shuffled":
        rng.shuffle(edges)
    if a.orient == "child":
        edges = [(v, u) for u, v in edges]
    elif a.orient == "either":
        edges = [(u, v) if rng.random() < 0.5 else (v, u) for u, v in edges]
    return edges


def tree(a):
    rng = random.Random(a.seed)
    edges = arrange(parents(a.shape, a.n, rng, a), a.n, rng, a)
    if a.weights == "two":
        weights, k = [2] * (a.n - 1), 2**40
    elif a.weights == "root":
        # Around the square root of 2^63: the square of 3037000499 fits 64
        # bits, that of 3037000500 does not.
        weights = [rng.choice([1, 3037000499, 3037000500]) for _ in range(a.n - 1)]
        k = stress.MAX64
    else:
        weights, k = stress.weights_for(rng, a.weights, a.n - 1)
    cases = [(a.n, k, [(u, v, w) for (u, v), w in zip(edges, weights)])]
    if a.k is not None:
        cases = [(a.n, a.k, cases[0][2])]
    elif a.k_on_path:
        cases = [(a.n, stress.exact_k(rng, k, cases[0][2]), cases[0][2])]
    return stress.render(cases)


def many(a):
    rng = random.Random(a.seed)
    cases = []
    for _ in range(a.t):
        n = rng.randint(1, a.n)
        edges = stress.random_tree(rng, n)
        weights, k = stress.weights_for(rng, rng.choice(WEIGHTS[:5]), n - 1)
        cases.append((n, k, [(u, v, w) for (u, v), w in zip(edges, weights)]))
    return stress.render(cases)


GENERATORS = {"tree": tree, "many": many}


def parser():
    p = judge_format.generator_parser(__doc__, GENERATORS)
    p.add_argument("--n", type=int, default=10)
    p.add_argument("--t", type=int, default=1)
    p.add_argument("--shape", choices=SHAPES, default="random")
    p.add_argument("--child-order", choices=["spine-first", "spine-last"], default="spine-first")
    p.add_argument("--leaf-root", action="store_true")
    p.add_argument("--b", type=int, default=2)
    p.add_argument("--height", type=int, default=3)
    p.add_argument("--labels", choices=ORDERS, default="kept")
    p.add_argument("--edges", choices=ORDERS, default="kept")
    p.add_argument("--orient", choices=["parent", "child", "either"], default="parent")
    p.add_argument("--weights", choices=WEIGHTS, default="mixed")
    p.add_argument("--k", type=int)
    p.add_argument("--k-on-path", action="store_true", help="k the product of some root path")
    return p


def make(argv):
    return judge_format.generate(parser(), GENERATORS, argv)


def tests(small):
    """(argv, classes) of every test of the package."""
    n = 200 if small else suite.MAX_VERTICES
    plan = [
        (["many", "--t", "0"], ["t = 0"]),
        (["tree", "--n", "1"], ["n = 1"]),
        (["many", "--t", "200" if small else "20000", "--n", "12"], ["many small cases"]),
        (["tree", "--shape", "path", "--weights", "ones", "--k", "1"], ["path", "deep"]),
        (["tree", "--shape", "path", "--weights", "two"], ["path", "k = 2^m on weights 2"]),
        (["tree", "--shape", "star", "--weights", "small", "--labels", "shuffled"], ["star"]),
        (["tree", "--shape", "star", "--leaf-root", "--weights", "mixed"], ["star, leaf root"]),
        (
            ["tree", "--shape", "caterpillar", "--child-order", "spine-first", "--k", str(2**62)],
            ["caterpillar, spine child first"],
        ),
        (
            ["tree", "--shape", "caterpillar", "--child-order", "spine-last", "--weights", "two"],
            ["caterpillar, spine child last"],
        ),
        (["tree", "--shape", "broom", "--weights", "large", "--labels", "reversed"], ["broom"]),
        (
            ["tree", "--shape", "comb", "--child-order", "spine-last", "--edges", "reversed"],
            ["comb"],
        ),
        (["tree", "--shape", "bary", "--b", "3", "--weights", "large", "--k-on-path"], ["b-ary"]),
        (
            ["tree", "--shape", "random", "--height", str(n // 3), "--labels", "shuffled"]
            + ["--edges", "shuffled", "--orient", "either", "--weights", "beyond"],
            ["random of a chosen height", "products past 64 bits"],
        ),
        (["tree", "--shape", "recursive", "--weights", "small", "--k-on-path"], ["recursive"]),
        (["tree", "--shape", "recursive", "--k", "0"], ["k < 1"]),
        (
            ["tree", "--shape", "path", "--weights", "large", "--k", str(2**63 - 1)],
            ["k = 2^63 - 1"],
        ),
        (["tree", "--shape", "recursive", "--weights", "root"], ["products at 2^63"]),
        (
            ["tree", "--shape", "bary", "--b", "2", "--weights", "two", "--k", str(2**31 - 1)],
            ["k = 2^31 - 1"],
        ),
        (["tree", "--shape", "path", "--weights", "two", "--k", str(2**32)], ["k = 2^32"]),
    ]
    out = []
    for seed, (argv, classes) in enumerate(plan, 1):
        if argv[0] == "tree" and "--n" not in argv:
            argv = argv + ["--n", str(n)]
            classes = classes + [f"n = {n}, the largest"]
        labels = next((argv[i + 1] for i, x in enumerate(argv) if x == "--labels"), "kept")
        edges = next((argv[i + 1] for i, x in enumerate(argv) if x == "--edges"), "kept")
        weights = next((argv[i + 1] for i, x in enumerate(argv) if x == "--weights"), "mixed")
        if argv[0] == "tree":
            classes = classes + [f"labels {labels}", f"edges {edges}", f"weights {weights}"]
        out.append((argv + ["--seed", str(seed)], classes))
    return out


def classes(small):
    """Every class the package must cover."""
    n = 200 if small else suite.MAX_VERTICES
    return (
        ["t = 0", "n = 1", "many small cases", "deep", "k < 1", "k = 2^63 - 1", "k = 2^31 - 1"]
        + ["k = 2^32", "products at 2^63"]
        + ["k = 2^m on weights 2", "products past 64 bits", f"n = {n}, the largest"]
        + ["path", "star", "star, leaf root", "caterpillar, spine child first"]
        + ["caterpillar, spine child last", "broom", "comb", "b-ary"]
        + ["random of a chosen height", "recursive"]
        + [f"labels {x}" for x in ORDERS]
        + [f"edges {x}" for x in ORDERS]
        + [f"weights {x}" for x in WEIGHTS]
    )


if __name__ == "__main__":
    sys.stdout.buffer.write(make(sys.argv[1:]))
