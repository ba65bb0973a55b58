"""Random trees through ancestor_span_jump, ancestor_span_queue and the slow
reference; all three must agree byte for byte where the two programs share
their domain, and each must match the reference beyond it."""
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
    edges = [(name[x], name[p]) if rng.random() < 0.5 else (name[p], name[x])
             for x, p in parent.items()]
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
        k = rng.choice([rng.randint(1, 2**62), 2**rng.randint(0, 62), MAX64 // 2])
        top = MAX64 // k
        return [rng.choice([1, 2, top, rng.randint(1, top)]) for _ in range(count)], k
    if mode == "beyond":  # products past 64 bits, any k
        k = rng.choice([MAX64, rng.randint(-5, MAX64), 0, -1])
        return [rng.choice([1, 2, 3, 2**62, MAX64, rng.randint(1, MAX64)]) for _ in range(count)], k
    if mode == "signed":  # jump only: zero and negative weights
        big = [2**62, -2**62, MAX64, -MAX64 - 1]
        return [rng.choice([1, 0, -1, 2, -2, 3, *big]) for _ in range(count)], \
            rng.choice([rng.randint(-10, 10), 2**62, MAX64, -MAX64 - 1])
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


# Weight modes, and whether both programs take them (the queue needs weights
# of at least 1).
PLAN = [("ones", True), ("small", True), ("mixed", True), ("large", True), ("beyond", True),
        ("signed", False)]
PROGRAMS = ["ancestor_span_jump", "ancestor_span_queue"]


def draw(seed):
    """Case of the given seed: its mode, whether both programs take it, the case."""
    rng = random.Random(seed)
    mode, both = PLAN[rng.randrange(len(PLAN))]
    return mode, both, make_case(rng, mode)


def lines(out: bytes):
    return out.split(b"\n")[:-1] if out.endswith(b"\n") else out.split(b"\n")


def check_batch(args, batch, programs):
    """Runs every case of batch, a list of (seed, mode, case), through the
    programs in one run each; returns the mismatches found, each reported
    with the one case it concerns."""
    data = render([c for _, _, c in batch])
    expected = [reference.line(reference.spans(*c)).encode()[:-1] for _, _, c in batch]
    got = {}
    failures = 0
    for prog in programs:
        res = harness.run(harness.program(args.bin, prog), data)
        got[prog] = lines(res.out)
        for i, (seed, mode, case) in enumerate(batch):
            line = got[prog][i] if i < len(got[prog]) else None
            if line != expected[i]:
                failures += 1
                how = [f"line {line!r}, expected {expected[i]!r}"]
                if res.status or res.err:
                    how.append(f"the run of {len(batch)} cases ended with status {res.status}, "
                               f"stderr {harness.show(res.err)}")
                harness.mismatch(f"{prog}, {mode} weights", seed, render([case]), how)
                break
        if res.status or res.err or len(got[prog]) != len(batch):
            failures += 1
            print(f"{prog}: status {res.status}, stderr {harness.show(res.err)}, "
                  f"{len(got[prog])} lines for {len(batch)} cases", file=sys.stderr)
    if len(programs) > 1:
        for i, (seed, mode, case) in enumerate(batch):
            seen = {p: got[p][i] if i < len(got[p]) else None for p in programs}
            if len(set(seen.values())) > 1:
                failures += 1
                harness.mismatch(f"the two programs differ, {mode} weights", seed, render([case]),
                                 [f"{p}: {line!r}" for p, line in seen.items()])
                break
    return failures


def main():
    args = harness.stress_arguments(__doc__.splitlines()[0], 3000)
    both, jump_only = [], []
    for i in range(args.count):
        seed = args.seed + i
        mode, shared, case = draw(seed)
        (both if shared else jump_only).append((seed, mode, case))
    failures = 0
    # Many cases go into one run: the format has t cases per run.
    for batch, programs in ((both, PROGRAMS), (jump_only, PROGRAMS[:1])):
        if batch:
            failures += check_batch(args, batch, programs)
    print(f"{args.count} cases, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
