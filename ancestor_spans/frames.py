"""The stack each span program reserves per level holds its real frame: the
programs built to measure (NAME_stack) fill their walk's stack with a pattern
and report how much of it the walk changed; on a spine whose every vertex
has, after its spine child, a leg of two vertices, every spine level is a
call that is not the last (the jump takes a leaf in without a call, so a leg
of one would let the spine be its last call), so no build turns it into a
loop, and the bytes touched divided by the depth are the frame of one level. That must not exceed what the program
reserves per level (the frame it states, scaled for the sanitizers)."""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness
import harness

SPINE = 20000
PROGRAMS = ["ancestor_span_jump", "ancestor_span_queue"]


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


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    data = caterpillar(SPINE)
    failures = 0
    for prog in PROGRAMS:
        plain = harness.run(harness.program(args.bin, prog), data)
        res = harness.run(harness.program(args.bin, prog + "_stack"), data)
        report = re.fullmatch(
            rb"deep_stack: (\d+) levels of (\d+) bytes\r?\n"
            rb"deep_stack: (\d+) bytes touched\r?\n",
            res.err,
        )
        if res.status or res.out != plain.out or plain.status or not report:
            failures += 1
            print(
                f"FAIL {prog}: status {res.status}, same output {res.out == plain.out}, "
                f"stderr {res.err[:300]!r}"
            )
            continue
        levels, reserved, touched = map(int, report.groups())
        frame = touched / SPINE
        print(
            f"{prog}: {touched} bytes over {SPINE} nested levels, {frame:.1f} a level; "
            f"{reserved} reserved a level for {levels} levels"
        )
        # Below 16 bytes a level the walk did not nest, and nothing was measured.
        if levels < SPINE or frame > reserved or frame < 16:
            failures += 1
            print(
                f"FAIL {prog}: a level takes {frame:.1f} bytes, {reserved} are reserved "
                f"for {levels} levels of a walk {SPINE} deep"
            )
    print("frames:", "all passed" if not failures else f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
