"""The deepest and largest trees: paths of 200,200 vertices, a star, a
caterpillar and a random tree, and for ancestor_span_queue, whose n has no
cap, paths of 1,600,000 and 3,000,000 vertices, under an 8 MiB stack limit.
Short walks, a few hundred levels, under stack limits of 32 to 256 KiB,
where a walk that stays on the main thread does not fit. Expected lines come
from the shape of each tree; the random tree is checked by agreement of the
two programs."""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
from suite import MAX_VERTICES
from reference import line

N = MAX_VERTICES
PROGRAMS = ["ancestor_span_jump", "ancestor_span_queue"]


def case(n, k, edges):
    return f"{n} {k}\n" + "".join(f"{u} {v} {w}\n" for u, v, w in edges)


def path_cases():
    """(name, input, expected output) of paths and other shapes."""
    rng = random.Random(7)
    ones = [(i + 1, i, 1) for i in range(1, N)]  # child first
    yield "path of weight 1", case(N, 1, ones), line(range(1, N))
    twos = [(i, i + 1, 2) for i in range(N - 1, 0, -1)]  # bottom edge first
    yield "path of weight 2, k = 2^40", case(N, 2**40, twos), line(
        min(d, 40) for d in range(1, N)
    )
    star = [(1, x, rng.choice([1, 5, 6, 10**18])) for x in range(2, N + 1)]
    yield "star", case(N, 5, star), line(int(w <= 5) for _, _, w in star)
    spine = N // 2  # vertices 1..spine form a weight-1 path, each with one leaf
    cat = [(x - 1, x, 1) for x in range(2, spine + 1)]
    leaves = [(x, spine + x, rng.choice([1, 3, 4])) for x in range(1, spine + 1)]
    expected = list(range(1, spine)) + [0 if w > 3 else x for x, _, w in leaves]
    yield "caterpillar", case(spine * 2, 3, cat + leaves), line(expected)


def signed_cases():
    """ancestor_span_jump alone takes weights below 1: climbs that pass long
    runs of -1, a 0, or a product clamped at -2^63 that no later weight lifts."""
    yield "path of weight 0, k = 10^18", case(
        N, 10**18, [(i, i + 1, 0) for i in range(1, N)]
    ), line(range(1, N))
    yield "path of weight -1, k = 1", case(N, 1, [(i + 1, i, -1) for i in range(1, N)]), line(
        range(1, N)
    )
    spine = N // 2  # a weight-2 path, then leaves of weight -2 at its end
    edges = [(x, x + 1, 2) for x in range(1, spine)] + [
        (spine, x, -2) for x in range(spine + 1, N + 1)
    ]
    yield "weight-2 path under leaves of weight -2, k = 10", case(N, 10, edges), line(
        [min(d, 3) for d in range(1, spine)] + [spine] * (N - spine)
    )


def queue_cases():
    """ancestor_span_queue alone takes any n: long paths, and a caterpillar
    whose weight-1 spine no queue may hold: each leaf copies the queue, so
    one that held the spine would make the walk quadratic (hours here)."""
    for n in (1600000, 3000000):
        yield f"path of {n} vertices", case(n, 1, [(i, i + 1, 1) for i in range(1, n)]), line(
            range(1, n)
        )
    spine = 1500000  # spine vertex x at depth x - 1, its leaf spine + x below it, weight 2
    edges = [(x, x + 1, 1) for x in range(1, spine)] + [
        (x, spine + x, 2) for x in range(1, spine + 1)
    ]
    yield "caterpillar of 3,000,000 vertices, weight-1 spine, leaves of weight 2, k = 2", case(
        2 * spine, 2, edges
    ), line([*range(1, spine), *range(1, spine + 1)])


# Stack limits under which the walks of SHORT_WALKS must still run: from
# about the least in which a sanitizer build starts at all to one in which
# the main thread holds a walk of 256 KiB with room to spare.
SMALL_STACKS = [32 << 10, 48 << 10, 64 << 10, 160 << 10, 256 << 10]


def short_walks():
    """(name, input, expected output) of trees a few hundred levels deep, whose
    walks need a little less than the 256 KiB that the main thread holds under
    the usual 8 MiB limit. Weights 1 and k = 1: every span is the depth."""
    spine = 740  # spine vertex x at depth x - 1, its leaf spine + x below it
    edges = []
    for x in range(1, spine + 1):
        edges += ([(x, x + 1, 1)] if x < spine else []) + [(x, spine + x, 1)]
    yield f"comb of {spine} levels, spine child first", case(2 * spine, 1, edges), line(
        [*range(1, spine), *range(1, spine + 1)]
    )
    spine = 450  # and a leg of two vertices, spine + x and 2 spine + x, below each
    edges = []
    for x in range(1, spine + 1):
        edges += ([(x, x + 1, 1)] if x < spine else []) + [
            (x, spine + x, 1),
            (spine + x, 2 * spine + x, 1),
        ]
    yield f"spine of {spine} levels with legs of two vertices", case(3 * spine, 1, edges), line(
        [*range(1, spine), *range(1, spine + 1), *range(2, spine + 2)]
    )


def random_tree():
    rng = random.Random(11)
    parts = [
        (rng.randint(max(1, x - 50), x - 1), x, rng.choice([1, 1, 1, 2, 3]))
        for x in range(2, N + 1)
    ]
    return case(N, 10**12, parts)


def main():
    args = harness.arguments(
        __doc__.splitlines()[0],
        lambda p: p.add_argument(
            "--valgrind", action="store_true", help="run the weight-1 path under valgrind only"
        ),
    )
    wrap = ("valgrind", "-q", "--error-exitcode=99") if args.valgrind else ()
    failures = 0
    cases = list(path_cases())[:1] if args.valgrind else path_cases()
    for name, text, expected in cases:
        for prog in PROGRAMS:
            res = harness.run(
                harness.program(args.bin, prog), f"1\n{text}".encode(), wrap=wrap, timeout=600
            )
            found = harness.problems(prog, res, expected.encode())
            if found:
                failures += 1
                print(f"FAIL {name} [{prog}]: " + "; ".join(found))
    if not args.valgrind:
        for name, text, expected in signed_cases():
            res = harness.run(
                harness.program(args.bin, "ancestor_span_jump"), f"1\n{text}".encode()
            )
            found = harness.problems("ancestor_span_jump", res, expected.encode())
            if found:
                failures += 1
                print(f"FAIL {name} [ancestor_span_jump]: " + "; ".join(found))
        for name, text, expected in queue_cases():
            res = harness.run(
                harness.program(args.bin, "ancestor_span_queue"), f"1\n{text}".encode(), timeout=600
            )
            found = harness.problems("ancestor_span_queue", res, expected.encode())
            if found:
                failures += 1
                print(f"FAIL {name} [ancestor_span_queue]: " + "; ".join(found))
        # The shell's stack limit bounds the main thread of a native program
        # only; an emulator gives its guest a stack of its own.
        if not args.emulator:
            for name, text, expected in short_walks():
                for prog in PROGRAMS:
                    for stack in SMALL_STACKS:
                        res = harness.run(
                            harness.program(args.bin, prog),
                            f"1\n{text}".encode(),
                            stack_limit=stack,
                        )
                        found = harness.problems(prog, res, expected.encode())
                        if found:
                            failures += 1
                            print(
                                f"FAIL {name} [{prog}] under a {stack >> 10} KiB stack limit: "
                                + "; ".join(found)
                            )
        data = f"1\n{random_tree()}".encode()
        outs = [harness.run(harness.program(args.bin, p), data) for p in PROGRAMS]
        if any(r.status or r.err for r in outs) or outs[0].out != outs[1].out:
            failures += 1
            print(
                "FAIL random tree: programs differ or fail:",
                [(r.status, harness.show(r.out, 80), r.err[:200]) for r in outs],
            )
    print("deep trees:", "all passed" if not failures else f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
