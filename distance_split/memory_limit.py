"""two_source_split under an address-space limit of 256 MiB (as judges often
limit memory): the largest inputs give the same bytes as without it, a path
of 200,200 vertices that the walk runs along its whole length, and a random
graph of 1,001,000 edges. Not for sanitizer builds, whose shadow memory alone
exceeds any such limit.
"""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
from deep import N, path_halves, text

PROG = "two_source_split"
ADDRESS_LIMIT = 256 << 20


def expect(title, res, out):
    """Prints and returns what differs between res and the exact bytes."""
    found = harness.problems(PROG, res, out)
    print(("FAIL " if found else "ok   ") + title)
    for line in found:
        print("    " + line)
    return bool(found)


def dense(seed=11, m=1001000):
    """A random graph of m edges; small weights give ties, so label 0 occurs."""
    r = random.Random(seed)
    edges = [(r.randint(1, N), r.randint(1, N), r.randint(1, 4)) for _ in range(m)]
    return text(N, edges, r.randint(1, N), r.randint(1, N))


def memory(exe):
    failed = 0
    for name, data in [("200,200-vertex path", path_halves()[0]),
                       ("random graph of 1,001,000 edges", dense())]:
        free = harness.run(exe, data)
        if free.status != 0 or free.err:
            print(f"FAIL {name}: status {free.status} without the limit, stderr {free.err!r}")
            failed += 1
            continue
        failed += expect(f"{name} under a 256 MiB address-space limit",
                         harness.run(exe, data, address_limit=ADDRESS_LIMIT), free.out)
    return failed


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    return 1 if memory(harness.program(args.bin, PROG)) else 0


if __name__ == "__main__":
    sys.exit(main())
