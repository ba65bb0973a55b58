"""Deep and large inputs for two_source_split, at the 200,200-vertex tables.

Every run gets the harness's 8 MiB stack limit. The separation walk recurses
once per vertex, so the paths, which carry a negative weight to take the
walk, prove that it does not lean on the shell's stack (the star and the
random graph take the scan that stands in for the walk without one); a path of 2,700 vertices, whose walk the main thread holds under that
limit, runs under limits of 32 to 256 KiB too, where it does not. The labels of the large random graph are compared in full with
reference.replay(), which is a plain lazily cleaned Dijkstra search for its
non-negative weights.
"""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
from suite import MAX_VERTICES
import reference

PROG = "two_source_split"
N = MAX_VERTICES


def text(n, edges, sou, tar):
    lines = [f"{n} {len(edges)}"] + [f"{a} {b} {w}" for a, b, w in edges] + [f"{sou} {tar}"]
    return ("\n".join(lines) + "\n").encode()


def walked(edges, tar):
    """The edges and a self-loop of weight -1 at the second source, last in
    its list: a negative weight, so that the program takes the walk, not the
    scan that stands in for it without one. It lowers only the second
    source's own distances, which leaves every label as it was."""
    return edges + [(tar, tar, -1)]


def labels(values):
    return "".join(f"{x} " for x in values).encode() + b"\n"


def path_halves():
    """Labels 1 then 2 along the path; the walk runs its whole length."""
    edges = [(i, i + 1, 1) for i in range(1, N)]
    return text(N, walked(edges, N), 1, N), b"-1\n"


def path_walked_out(n=N):
    """The second source is cut off: the walk covers all other vertices
    and comes back empty-handed, so the labels are printed."""
    edges = [(i, i + 1, 1) for i in range(1, n - 1)]
    return text(n, walked(edges, n), 1, n), labels([1] * (n - 1) + [2])


def star():
    """Both sources are leaves; the centre and every other leaf are equally
    near both."""
    edges = [(1, leaf, 1) for leaf in range(2, N + 1)]
    return text(N, edges, 2, 3), labels([0, 1, 2] + [0] * (N - 3))


def bridged_random(seed=7):
    """Two random connected halves (random trees plus as many random edges,
    zero weights and self-loops among them) joined only through one vertex
    that is exactly as near to both sources, so its label 0 keeps them apart."""
    r = random.Random(seed)
    half = (N - 1) // 2
    sides = [list(range(1, half + 1)), list(range(half + 1, N))]
    edges = []
    for side in sides:
        edges += [(side[i], side[r.randrange(i)], r.randint(1, 1000)) for i in range(1, len(side))]
        edges += [(r.choice(side), r.choice(side), r.randint(0, 1000)) for _ in range(len(side))]
    r.shuffle(edges)
    sou, tar, bridge = sides[0][0], sides[1][0], N
    far = r.randint(1, 10**6)
    edges += [(sou, bridge, far), (bridge, tar, far)]
    data = text(N, edges, sou, tar)
    return data, reference.replay(data)


CASES = [path_halves, path_walked_out, star, bridged_random]
# Stack limits under which a walk of a little less than 256 KiB must still
# run: from about the least in which a sanitizer build starts at all to one
# in which the main thread holds it with room to spare.
SMALL_STACKS = [32 << 10, 48 << 10, 64 << 10, 160 << 10, 256 << 10]


def main():
    args = harness.arguments(
        __doc__.splitlines()[0],
        lambda p: p.add_argument(
            "--valgrind", action="store_true", help="run the paths under valgrind"
        ),
    )
    wrap = ("valgrind", "-q", "--error-exitcode=86") if args.valgrind else ()
    cases = [path_halves, path_walked_out] if args.valgrind else CASES
    failed = 0
    for case in cases:
        data, expected = case()
        res = harness.run(harness.program(args.bin, PROG), data, timeout=900, wrap=wrap)
        found = harness.problems(PROG, res, expected)
        print(("FAIL " if found else "ok   ") + case.__name__)
        for line in found:
            print("    " + line)
        failed += bool(found)
    # The shell's stack limit bounds the main thread of a native program
    # only; an emulator gives its guest a stack of its own.
    if not args.valgrind and not args.emulator:
        data, expected = path_walked_out(2700)
        for stack in SMALL_STACKS:
            res = harness.run(harness.program(args.bin, PROG), data, stack_limit=stack)
            title = f"2,700-vertex path under a {stack >> 10} KiB stack limit"
            found = harness.problems(PROG, res, expected)
            print(("FAIL " if found else "ok   ") + title)
            for line in found:
                print("    " + line)
            failed += bool(found)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
