"""two_source_split under address-space limits (as judges often limit
memory). Under 256 MiB the largest inputs give the same bytes as without it:
a path of 200,200 vertices that the walk runs along its whole length, and a
random graph of 1,001,000 edges. Under 40,000 KiB, room for the edges of that
graph as read but not for packing them too, a faulty input gets the line of
its first fault, as without a limit: memory is never taken for edges that
have not been read, nor for packing them before the whole input is read.
Not for sanitizer builds, whose shadow memory alone exceeds any such limit.
"""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
from deep import N, path_halves, text

PROG = "two_source_split"
ADDRESS_LIMIT = 256 << 20
SMALL_LIMIT = 40000 << 10


def expect(title, res, out):
    """Prints and returns what differs between res and the exact bytes."""
    found = harness.problems(PROG, res, out)
    print(("FAIL " if found else "ok   ") + title)
    for line in found:
        print("    " + line)
    return bool(found)


def dense(seed=11, m=1001000, sources=None):
    """A random graph of m edges; small weights give ties, so label 0 occurs."""
    r = random.Random(seed)
    edges = [(r.randint(1, N), r.randint(1, N), r.randint(1, 4)) for _ in range(m)]
    return text(N, edges, *(sources or (r.randint(1, N), r.randint(1, N))))


def memory(exe):
    failed = 0
    for name, data in [
        ("200,200-vertex path", path_halves()[0]),
        ("random graph of 1,001,000 edges", dense()),
    ]:
        free = harness.run(exe, data)
        if free.status != 0 or free.err:
            print(f"FAIL {name}: status {free.status} without the limit, stderr {free.err!r}")
            failed += 1
            continue
        failed += expect(
            f"{name} under a 256 MiB address-space limit",
            harness.run(exe, data, address_limit=ADDRESS_LIMIT),
            free.out,
        )
    return failed


FAULTS = [
    ("m of 10^9 with one edge present", lambda: b"3 1000000000\n1 2 1\n", "a of edge 2 is missing"),
    (
        "1,001,000 edges, then a first source of 0",
        lambda: dense(sources=(0, 1)),
        f"the first source: 0 is not a vertex 1 to {N}",
    ),
]


def first_faults(exe):
    failed = 0
    for name, data, error in FAULTS:
        data = data()
        for limit, how in [(None, "without a limit"), (SMALL_LIMIT, "under 40,000 KiB")]:
            found = harness.problems(
                PROG, harness.run(exe, data, address_limit=limit), b"", 1, error
            )
            failed += harness.report(f"{name}, {how}", found)
            if not found:
                print(f"ok   {name}, {how}")
    return failed


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    exe = harness.program(args.bin, PROG)
    return 1 if memory(exe) + first_faults(exe) else 0


if __name__ == "__main__":
    sys.exit(main())
