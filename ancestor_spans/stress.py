"""Random trees through ancestor_span_jump and ancestor_span_queue, each run
compared byte for byte with the slow reference (reference.py): where the two
programs share their domain both must print its bytes, so they agree with
each other too; beyond it each must do what its contract says.

The cases of one --count run go into two program runs of many test cases
each (the shared domain, and weights below 1); case i is drawn from seed
S + i. A failed run is cut down to the shortest prefix of its cases that
still fails (a crash or a hang to the cases up to the one it happened in),
whose input is printed with the command that replays it."""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
import reference

MAX64 = 2**63 - 1


def random_tree(rng, n):
    """Edges (u, v) of a random tree on 1..n: shapes from path to star."""
    shape = rng.choice(["random", "path", "star", "caterpillar", "deep"])
    parent = {}
    for x in range(2, n + 1):
        if shape == "path":
            parent[x] = x - 1
        elif shape == "star":
            parent[x] = 1
        elif shape == "caterpillar":
            parent[x] = x - 1 if x % 2 == 0 else max(1, x - 2)
        elif shape == "deep":
            parent[x] = rng.randint(max(1, x - 3), x - 1)
        else:
            parent[x] = rng.randint(1, x - 1)
    labels = list(range(2, n + 1))  # relabel all but the root
    rng.shuffle(labels)
    name = {1: 1, **{x: labels[x - 2] for x in range(2, n + 1)}}
    edges = [
        (name[x], name[p]) if rng.random() < 0.5 else (name[p], name[x]) for x, p in parent.items()
    ]
    rng.shuffle(edges)
    return edges


def weights_for(rng, mode, count):
    """Weights and k for one case of the given mode."""
    if mode == "ones":
        return [1] * count, rng.randint(1, 5)
    if mode == "small":
        return [rng.choice([1, 1, 2]) for _ in range(count)], rng.randint(1, 40)
    if mode == "mixed":
        return [rng.randint(1, 9) for _ in range(count)], rng.randint(1, 10**4)
    if mode == "large":  # k times the largest weight still fits in 64 bits
        k = rng.choice([rng.randint(1, 2**62), 2 ** rng.randint(0, 62), MAX64 // 2])
        top = MAX64 // k
        return [rng.choice([1, 2, top, rng.randint(1, top)]) for _ in range(count)], k
    if mode == "beyond":  # products past 64 bits, any k
        k = rng.choice([MAX64, rng.randint(-5, MAX64), 0, -1])
        return [
            rng.choice([1, 2, 3, 2**62, MAX64, rng.randint(1, MAX64)]) for _ in range(count)
        ], k
    if mode == "signed":  # jump only: zero and negative weights
        big = [2**62, -(2**62), MAX64, -MAX64 - 1]
        return [rng.choice([1, 0, -1, 2, -2, 3, *big]) for _ in range(count)], rng.choice(
            [rng.randint(-10, 10), 2**62, MAX64, -MAX64 - 1]
        )
    raise ValueError(mode)


def exact_k(rng, k, edges):
    """k moved onto the product of some root path, or one below it."""
    adj = {}
    for u, v, w in edges:
        adj.setdefault(u, []).append((v, w))
        adj.setdefault(v, []).append((u, w))
    products, stack = [], [(1, 0, 1)]
    while stack:
        x, parent, product = stack.pop()
        for y, w in adj.get(x, []):
            if y != parent:
                products.append(product * w)
                stack.append((y, x, product * w))
    target = rng.choice(products) - rng.choice([0, 1]) if products else k
    return target if 1 <= target <= MAX64 else k


def make_case(rng, mode):
    n = rng.choice([1, 2, 3, rng.randint(1, 12), rng.randint(1, 60)])
    shape = random_tree(rng, n)
    weights, k = weights_for(rng, mode, n - 1)
    edges = [(u, v, w) for (u, v), w in zip(shape, weights)]
    if mode in ("small", "mixed", "large") and rng.random() < 0.5:
        k = exact_k(rng, k, edges)
    return n, k, edges


def render(cases):
    parts = [f"{len(cases)}\n"]
    for n, k, edges in cases:
        parts.append(f"{n} {k}\n" + "".join(f"{u} {v} {w}\n" for u, v, w in edges))
    return "".join(parts).encode()


# Weight modes, and whether they lie where the two programs agree (the queue
# refuses weights below 1).
PLAN = [
    ("ones", True),
    ("small", True),
    ("mixed", True),
    ("large", True),
    ("beyond", True),
    ("signed", False),
]
PROGRAMS = ["ancestor_span_jump", "ancestor_span_queue"]


def draw(seed):
    """Case of the given seed: its mode, whether both programs agree on it, the case."""
    rng = random.Random(seed)
    mode, both = PLAN[rng.randrange(len(PLAN))]
    return mode, both, make_case(rng, mode)


def differs(exe, prog, cases):
    """What is wrong with prog's run on cases, as harness.problems() says;
    the run's result too."""
    out, status, error = reference.run(prog, cases)
    res = harness.run(exe, render(cases))
    return harness.problems(prog, res, out, status, error), res


def first_difference(got: bytes, want: bytes):
    """0-based index of the first output line where got and want differ."""
    a, b = got.split(b"\n"), want.split(b"\n")
    return next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)) - 1)


def check(args, prog, batch):
    """Runs batch, a list of (seed, mode, case), through prog in one run;
    returns 1 on a mismatch, 0 when the run is right.

    A failed run is cut down, by bisection, to a prefix of its cases that
    fails while the prefix one case shorter passes: a fault that needs an
    earlier case to show keeps that case. The prefix is reported with the
    command that draws it again (the cases of seeds up to its last, which
    make the same run)."""
    exe = harness.program(args.bin, prog)
    cases = [c for _, _, c in batch]
    tried = {}

    def prefix(count):
        if count not in tried:
            tried[count] = differs(exe, prog, cases[:count])
        return tried[count]

    found, res = prefix(len(cases))
    if not found:
        return 0
    good, bad = 0, len(batch)
    if res.status < 0 or res.status == harness.HUNG:
        # A crash or a hang: every line is flushed as its case ends, so the
        # case after the last whole line is where it happened. Its prefix is
        # tried once; a bisection would wait out one timeout a step.
        lines = res.out.count(b"\n")
        if lines + 1 < bad and prefix(lines + 1)[0]:
            bad = lines + 1
        good = bad - 1
    while bad - good > 1:
        mid = (good + bad) // 2
        if prefix(mid)[0]:
            bad = mid
        else:
            good = mid
    found, res = prefix(bad)
    want = reference.run(prog, cases[:bad])[0]
    i = first_difference(res.out, want)
    if i < bad:
        seed, mode, _ = batch[i]
        found.append(
            f"the first line that differs is case {i + 1} of the run "
            f"(seed {seed}, {mode} weights)"
        )
    last = batch[bad - 1][0]
    harness.mismatch(
        f"{prog}, the first {bad} of {len(batch)} cases of one run",
        args.seed,
        render(cases[:bad]),
        found,
        count=last - args.seed + 1,
    )
    return 1


def main():
    args = harness.stress_arguments(__doc__.splitlines()[0], 3000)
    shared, signed = [], []
    for i in range(args.count):
        seed = args.seed + i
        mode, both, case = draw(seed)
        (shared if both else signed).append((seed, mode, case))
    failures = 0
    # Many cases go into one run, as the format has t cases a run: a table
    # left over from an earlier case shows. Both programs run both batches;
    # the queue's run of signed weights stops at the first it refuses.
    for batch in (shared, signed):
        for prog in PROGRAMS:
            if batch:
                failures += check(args, prog, batch)
    print(f"{args.count} cases, {failures} failed runs")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
