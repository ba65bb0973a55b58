"""Writes the fuzz seeds of one input group: every input of the group's case
tables, and near-valid inputs from a small grammar per format.

A near-valid input is a well-formed one with one thing wrong or at an edge:
a wrong token where a count or number is due, a vertex at 0, n or n + 1, a
weight at 0, 1, k, k + 1 or a 64-bit limit, a count far beyond the words or
cases present, a real at an edge of the double range. The fuzzer starts from
these, so that its mutations begin next to the faults rather than far away.
Beside them, trees and graphs of hundreds to thousands of vertices, paths
and deep trees among them, whose walks run on a thread of their own.

And inputs of the drivers' instance mode (fuzz/instance.h): a first byte
from 0xe0 on and random bytes after it, which the drivers read as the
choices of a valid instance (from 0xf8 on, one with a token spoiled), so
that a campaign starts with large and deep instances in its queue.

Usage: seeds.py GROUP DIR writes the seeds of GROUP into DIR; seeds.py
--bare GROUP DIR only the first four instance-mode seeds. The groups, their
case tables and their counts of instance-mode seeds are those of a build's
tasks.json (--tasks; the release build's by default).
"""
import argparse
import hashlib
import json
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))
import suite  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent

I32 = (-(2**31), 2**31 - 1)
I64 = (-(2**63), 2**63 - 1)
MAXN = suite.MAX_VERTICES

# Tokens that are due somewhere but are no integer of the field's width.
WRONG = [
    "x",
    "",
    "+",
    "-",
    "1.5",
    "12abc",
    "0x10",
    "--1",
    "1e3",
    str(2**31),
    str(-(2**31) - 1),
    str(2**63),
    str(-(2**63) - 1),
    "9" * 30,
]
EDGE_INTS = [
    0,
    1,
    -1,
    2,
    I32[0],
    I32[1],
    I64[0],
    I64[1],
    I64[1] - 1,
    MAXN - 1,
    MAXN,
    MAXN + 1,
    2**32 + 1,
    3037000499,
    3037000500,
    2**62,
]


def join(tokens, rng):
    """Joins tokens with varied whitespace, as the formats allow."""
    seps = [" ", " ", "\n", "\t", "\r\n", "  "]
    return "".join(str(t) + rng.choice(seps) for t in tokens).rstrip() + "\n"


def random_tree(rng, n):
    """The n - 1 edges of a random tree on 1..n, each in a random orientation."""
    edges = []
    for v in range(2, n + 1):
        u = rng.randint(1, v - 1)
        edges.append([u, v] if rng.random() < 0.5 else [v, u])
    rng.shuffle(edges)
    return edges


def span_case(rng):
    """One well-formed case as a token list, with the positions of its fields."""
    n = rng.randint(1, 6)
    k = rng.choice([1, 2, 6, 100, I64[1]])
    toks, fields = [n, k], {"n": [0], "k": [1], "u": [], "w": []}
    for u, v in random_tree(rng, n):
        fields["u"] += [len(toks), len(toks) + 1]
        fields["w"].append(len(toks) + 2)
        toks += [u, v, rng.choice([1, 1, 2, 3, k])]
    return toks, fields


def span_seeds(rng):
    # Each variant spoils one field of one case of a two-case input.
    for i in range(90):
        first, _ = span_case(rng)
        case, fields = span_case(rng)
        n, k = case[0], case[1]
        what = rng.choice(["n", "k", "u", "w", "wrong", "t", "cut", "cycle"])
        if what == "n":
            case[0] = rng.choice([0, -1, MAXN, MAXN + 1, I32[1], 2**31, 2**32 + 2])
        elif what == "k":
            case[1] = rng.choice([0, -1, I64[0], I64[1]])
        elif what == "u" and fields["u"]:
            case[rng.choice(fields["u"])] = rng.choice([0, n, n + 1, -1, I32[1], 2**31])
        elif what == "w" and fields["w"]:
            case[rng.choice(fields["w"])] = rng.choice(
                [0, 1, k, k + 1, -1, I64[0], I64[1], 2**31]
            )
        elif what == "wrong":
            case[rng.randrange(len(case))] = rng.choice(WRONG)
        elif what == "cycle" and n >= 3:
            case[fields["u"][1]] = case[fields["u"][0]]  # a self-loop leaves a vertex out
        elif what == "cut":
            case = case[: rng.randrange(len(case) + 1)]
        t = 2 if what != "t" else rng.choice([3, 10**6, I32[1], 2**31, I64[1], -1, 0])
        yield join([t] + first + case, rng)
    # Well-formed inputs, most inside the domain where both programs agree,
    # for the pair driver to start from.
    for i in range(25):
        t, toks = rng.randint(1, 3), []
        for c in range(t):
            n = rng.randint(1, 12)
            k = rng.choice([1, 2, 5, 64, 10**9, 2**62, I64[1]])
            heavy = max(1, I64[1] // k)  # k * heavy is the last product within 64 bits
            toks += [n, k]
            for u, v in random_tree(rng, n):
                toks += [u, v, rng.choice([1, 1, 1, 2, 3, heavy, min(k, heavy), heavy + 1])]
        yield join([t] + toks, rng)
    yield "0\n"
    yield ""


def split_seeds(rng):
    for i in range(70):
        n = rng.randint(1, 6)
        edges = [[a, b, rng.choice([0, 1, 2, 5])] for a, b in random_tree(rng, n)]
        edges += [
            [rng.randint(1, n), rng.randint(1, n), rng.choice([1, 3])]
            for _ in range(rng.randint(0, 2))
        ]
        m, sources = len(edges), [rng.randint(1, n), rng.randint(1, n)]
        what = rng.choice(["n", "m", "vertex", "w", "source", "wrong", "cut"])
        if what == "n":
            n = rng.choice([0, -1, MAXN, MAXN + 1, I64[1], I64[0]])
        elif what == "m":
            m = rng.choice([0, -1, m + 1, 10**9, I64[1], I64[0]])
        elif what == "vertex" and edges:
            rng.choice(edges)[rng.randrange(2)] = rng.choice([0, n, n + 1, -1, I64[1]])
        elif what == "w" and edges:
            rng.choice(edges)[2] = rng.choice(
                [0, 1, -1, I64[1], I64[0], I64[1] // 2 + 1, -(10**16)]
            )
        elif what == "source":
            sources[rng.randrange(2)] = rng.choice([0, n + 1, -1, I64[1]])
        toks = [n, m] + [x for e in edges for x in e] + sources
        if what == "wrong":
            toks[rng.randrange(len(toks))] = rng.choice(WRONG)
        elif what == "cut":
            toks = toks[: rng.randrange(len(toks))]
        yield join(toks, rng)
    yield ""


CODES = ["OK", "WA", "PE", "RE", "ML", "TL"]
NEAR_CODES = ["ok", "Ok", "OK.", "OKAY", "O", "W A", "TL\0", "\xff", "ML" * 40]


def verdict_seeds(rng):
    for i in range(50):
        words = [rng.choice(CODES + NEAR_CODES) for _ in range(rng.randint(0, 8))]
        count = rng.choice(
            [
                len(words),
                len(words) + 1,
                0,
                -1,
                10**18,
                I64[1],
                I64[0],
                2**31,
                I32[1],
                -(2**31) - 1,
                2**63,
                "x",
                "+",
                "1.5",
                "007",
            ]
        )
        yield join([count] + words, rng)
    yield ""
    yield " \n\t"


REALS = [
    "0",
    "-0",
    "1",
    "3",
    "5",
    "10",
    "1e-7",
    "1.7976931348623157e308",
    "-1.7976931348623157e308",
    "1.8e308",
    "-1.8e308",
    "4.9e-324",
    "-4.9e-324",
    "2.2250738585072014e-308",
    "1e-400",
    "nan",
    "inf",
    "-inf",
    "0x1p3",
    "1e",
    ".",
    "-",
    "+.5",
    "1e+308",
    "9" * 400,
]


def bisection_seeds(rng):
    yield from ["3 5 0\n", "5 5 1\n", "0 5 1\n", "5 -10 1\n", ""]
    for i in range(50):
        yield join([rng.choice(REALS) for _ in range(rng.randint(1, 4))], rng)


def path_tree(rng, n, weights, deep=1):
    """A tree on 1..n whose vertex v hangs below one of the `deep` vertices
    before it: deep = 1 is a path, a few more a deep bushy tree."""
    edges = []
    for v in range(2, n + 1):
        u = rng.randint(max(1, v - deep), v - 1)
        edges.append(
            (u, v, rng.choice(weights)) if rng.random() < 0.5 else (v, u, rng.choice(weights))
        )
    return edges


def medium_span_seeds(rng):
    # Hundreds to thousands of vertices, deep enough that the walks of both
    # programs leave the calling thread's stack for one of their own.
    shapes = [
        (1500, [1], 10**9, 1),
        (1000, [1, 1, 1, 2], 2**40, 1),
        (2400, [1, 2, 3], 10**6, 2),
        (1600, [1, 1, -1, 0, 2, 2**33], 2**62, 1),
        (600, [1, 2, 5, 7], I64[1], 40),
    ]
    for n, weights, k, deep in shapes:
        toks = [1, n, k] + [x for e in path_tree(rng, n, weights, deep) for x in e]
        yield join(toks, rng)
    # A star and a caterpillar next to a small case.
    star = [[1, v, rng.choice([1, 2, 3])] for v in range(2, 801)]
    spine = [[v - 1, v, 1] for v in range(2, 401)] + [[v - 400, v, 2] for v in range(401, 801)]
    for edges in (star, spine):
        yield join([2, 3, 6, 1, 2, 2, 3, 2, 3, 800, 100] + [x for e in edges for x in e], rng)


def medium_split_seeds(rng):
    n = 3000
    path = [(v - 1, v, 1) for v in range(2, n + 1)]
    yield join([n, len(path)] + [x for e in path for x in e] + [1, n], rng)
    yield join([n, len(path)] + [x for e in path for x in e] + [1, n // 2], rng)
    graph = path_tree(rng, 800, [1, 2, 5, 20]) + [
        (rng.randint(1, 800), rng.randint(1, 800), rng.randint(-5, 30)) for _ in range(800)
    ]
    yield join([800, len(graph)] + [x for e in graph for x in e] + [1, 800], rng)
    yield join([n, 2, 1, 2, 5, 2, 3, -7, 1, 3], rng)


def span_all(rng):
    yield from span_seeds(rng)
    yield from medium_span_seeds(rng)


def split_all(rng):
    yield from split_seeds(rng)
    yield from medium_split_seeds(rng)


# The near-valid inputs of each group's format; a group without one has
# its case tables' inputs and the instance-mode seeds.
GRAMMARS = {
    "spans": span_all,
    "split": split_all,
    "verdicts": verdict_seeds,
    "bisection": bisection_seeds,
}


def instance_seeds(task, count=None):
    """Choice strings of the instance mode: most for valid instances, a
    quarter with a token spoiled; the first count of them when given."""
    group = task["group"]
    rng = random.Random(f"instances-{group}")
    made = task.get("fuzz", {}).get("instance_seeds", 0)
    for i in range(made if count is None else min(count, made)):
        first = 0xF8 + i % 8 if i % 4 == 3 else 0xE0 + i % 24
        yield bytes([first]) + bytes(rng.randrange(256) for _ in range(rng.randint(8, 64)))


def seeds(task, instances=None):
    """Every seed of the task's group, deduplicated, as bytes (of the
    instance-mode ones, the first `instances` when given)."""
    group = task["group"]
    found = {}
    for table in task.get("cases", []):
        for case in json.loads((ROOT / task["folder"] / table["table"]).read_text())["cases"]:
            found.setdefault(case["input"].encode(), None)
    grammar = GRAMMARS.get(group, lambda rng: [])
    for text in grammar(random.Random(f"seeds-{group}")):
        found.setdefault(text.encode("latin-1"), None)
    for data in instance_seeds(task, instances):
        found.setdefault(data, None)
    return list(found)


def write(task, folder: Path, instances=None):
    folder.mkdir(parents=True, exist_ok=True)
    for data in seeds(task, instances):
        (folder / ("seed-" + hashlib.sha1(data).hexdigest()[:12])).write_bytes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bare", action="store_true", help="only four instance-mode seeds")
    parser.add_argument("--instances", type=int, help="only the first N instance-mode seeds")
    parser.add_argument("--tasks", type=Path, help="a build's tasks.json (default: release)")
    parser.add_argument("group")
    parser.add_argument("dir", type=Path)
    args = parser.parse_args()
    tasks = {task["group"]: task for task in suite.load(args.tasks)}
    if args.group not in tasks:
        parser.error(f"no group {args.group!r}; the groups: {', '.join(tasks)}")
    task = tasks[args.group]
    if args.bare:
        args.dir.mkdir(parents=True, exist_ok=True)
        for i, data in enumerate(instance_seeds(task, 4)):
            (args.dir / f"instance-{i}").write_bytes(data)
    else:
        write(task, args.dir, args.instances)
    return 0


if __name__ == "__main__":
    sys.exit(main())
