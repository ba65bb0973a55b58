"""Both programs under an address-space limit of 256 MiB, the way judges
often limit memory: the largest inputs print the same bytes as without the
limit, and a case that cannot get its memory ends the run with one line
naming that case. Release build only: the sanitizers reserve terabytes."""
import random
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
from suite import MAX_VERTICES

N = MAX_VERTICES
LIMIT = 256 << 20
PROGRAMS = ["ancestor_span_jump", "ancestor_span_queue"]


def render(n, k, edges):
    return (f"1\n{n} {k}\n" + "".join(f"{u} {v} {w}\n" for u, v, w in edges)).encode()


def largest():
    rng = random.Random(5)
    yield "path of weight 1", render(N, 1, [(i, i + 1, 1) for i in range(1, N)])
    yield "path of weight 2, k = 2^40", render(N, 2**40, [(i + 1, i, 2) for i in range(1, N)])
    # The queue hands its window of 62 edges down the path: a copy kept
    # alive at every level would need over 200 MB.
    yield "path of weight 2, k = 2^62", render(N, 2**62, [(i, i + 1, 2) for i in range(1, N)])
    yield "star", render(N, 5, [(1, x, rng.choice([1, 2, 3, 7])) for x in range(2, N + 1)])
    label = [0, 1] + rng.sample(range(2, N + 1), N - 1)
    tree = [(label[x], label[rng.randint(1, x - 1)], rng.choice([1, 1, 2, 3]))
            for x in range(2, N + 1)]
    rng.shuffle(tree)
    yield "random tree, shuffled labels", render(N, 10**12, tree)
    spine = N // 2
    # Each spine vertex's edge down the spine comes before its leaf's edge.
    cat = [e for x in range(1, spine + 1)
           for e in ([(x, x + 1, 2)] if x < spine else []) + [(x, spine + x, 2)]]
    yield "caterpillar, weight 2, k = 2^62", render(N, 2**62, cat)


def held(bin_dir, name, prog, data):
    """A failure when prog's run of data under the limit is not the same as
    without it, or that one fails; else None."""
    free = harness.run(harness.program(bin_dir, prog), data)
    limited = harness.run(harness.program(bin_dir, prog), data, address_limit=LIMIT)
    if free.status or free.err or limited != free:
        return (f"{name} [{prog}]: without the limit status {free.status}, with it status "
                f"{limited.status}, stderr {limited.err[:200]!r}, "
                f"same output: {limited.out == free.out}")
    return None


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    failures = [held(args.bin, name, prog, data) for name, data in largest() for prog in PROGRAMS]
    # The queue alone, whose n has no cap: a caterpillar whose spine child is
    # the heavy one at every level. Walked with a copy of the queue, every
    # spine level would keep a window of 62 edges pending.
    spine = 200000
    cat = [e for x in range(1, spine + 1)
           for e in [(x, spine + x, 2)] + ([(x, x + 1, 2)] if x < spine else [])]
    failures.append(held(args.bin, "caterpillar of 400,000 vertices, weight 2, k = 2^62",
                         "ancestor_span_queue", render(2 * spine, 2**62, cat)))
    failures = [f for f in failures if f]
    # A path of 3,000,000 vertices after a first, small case: its walk's
    # stack does not fit the limit, or at a lower limit its lists do not.
    deep = b"2\n2 5\n1 2 1\n3000000 1\n" + "".join(
        f"{i} {i + 1} 1\n" for i in range(1, 3000000)).encode()
    prog = "ancestor_span_queue"
    for limit, line in [
            (LIMIT, r"out of memory: a walk 3000000 levels deep needs a stack of \d+ MiB"),
            (128 << 20, r"out of memory")]:
        res = harness.run(harness.program(args.bin, prog), deep, address_limit=limit)
        shape = f"{prog}: {line} \\(test case 2\\)\n"
        if res.status != 1 or res.out != b"1 \n" or not re.fullmatch(shape, res.err.decode()):
            failures.append(f"3,000,000-vertex path under {limit >> 20} MiB [{prog}]: status "
                            f"{res.status}, stdout {harness.show(res.out)}, stderr {res.err!r}")
    for f in failures:
        print("FAIL " + f)
    print("memory limit:", "all passed" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
