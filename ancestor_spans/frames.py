"""The stack each span program reserves per level holds its real frame: the
programs built to measure (NAME_stack) fill their walk's stack with a pattern
and report how much of it the walk changed. For the jump, on a spine whose
every vertex has, after its spine child, a leg of two vertices, every spine
level is a call that is not the last (the jump takes a leaf in without a
call, so a leg of one would let the spine be its last call), and the bytes
touched divided by the depth are the frame of one level. The queue nests a
frame only below a light child, so at most log2(n) of them: on two complete
binary trees, the difference of the bytes touched over the difference of
the depths is its frame. Neither may exceed what the program reserves per
level (the frame it states, scaled for the sanitizers), and the levels it
reserves must be the depth the walk reaches."""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness
import harness

SPINE = 20000


def caterpillar(spine):
    """Spine vertex x has the spine child x + 1, then the leg x, spine + x,
    2 spine + x. Weights 1 and k = 1: the queue keeps no edge, and walks its
    children in list order, the spine child first, as the jump does."""
    edges = []
    for x in range(1, spine + 1):
        if x < spine:
            edges.append(f"{x} {x + 1} 1\n")
        edges.append(f"{x} {spine + x} 1\n{spine + x} {2 * spine + x} 1\n")
    return f"1\n{3 * spine} 1\n{''.join(edges)}".encode()


def binary(height):
    """A complete binary tree of the given height, weight 2 and k = 2^62, so
    that every light child copies a queue of up to 62 edges."""
    n = 2 ** (height + 1) - 1
    edges = "".join(f"{x // 2} {x} 2\n" for x in range(2, n + 1))
    return f"1\n{n} {2**62}\n{edges}".encode()


def measure(bin_dir, prog, data):
    """(levels reserved, bytes reserved a level, bytes touched), or the
    reason it could not be measured."""
    plain = harness.run(harness.program(bin_dir, prog), data)
    res = harness.run(harness.program(bin_dir, prog + "_stack"), data)
    report = re.fullmatch(
        rb"deep_stack: (\d+) levels of (\d+) bytes\r?\n" rb"deep_stack: (\d+) bytes touched\r?\n",
        res.err,
    )
    if res.status or res.out != plain.out or plain.status or not report:
        return f"status {res.status}, same output {res.out == plain.out}, stderr {res.err[:300]!r}"
    return tuple(map(int, report.groups()))


def check(prog, nested, depth, low, high):
    """Failures of the frame measured between two walks, `nested` levels
    apart, each (levels, reserved, touched), the second `depth` deep."""
    for got in (low, high):
        if isinstance(got, str):
            return [f"{prog}: {got}"]
    frame = (high[2] - low[2]) / nested
    print(
        f"{prog}: {high[2] - low[2]} bytes over {nested} more nested levels, {frame:.1f} a level; {high[1]} reserved a level for {high[0]} levels"
    )
    # Below 16 bytes a level the walk did not nest, and nothing was measured.
    if frame > high[1] or frame < 16 or high[0] < depth:
        return [
            f"{prog}: a level takes {frame:.1f} bytes, {high[1]} are reserved, for {high[0]} levels of a walk {depth} deep"
        ]
    return []


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    failures = check(
        "ancestor_span_jump",
        SPINE - 1,
        SPINE,
        measure(args.bin, "ancestor_span_jump", caterpillar(1)),
        measure(args.bin, "ancestor_span_jump", caterpillar(SPINE)),
    )
    failures += check(
        "ancestor_span_queue",
        8,
        17,
        measure(args.bin, "ancestor_span_queue", binary(8)),
        measure(args.bin, "ancestor_span_queue", binary(16)),
    )
    for f in failures:
        print("FAIL " + f)
    print("frames:", "all passed" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
