"""The stack two_source_split reserves per level of its walk holds the real
frame: the program built to measure (two_source_split_stack) fills the walk's
stack with a pattern and reports how much of it the walk changed. On a path
whose sources are its two ends, labelled 1 then 2, with a negative weight so
that the walk is taken, the walk nests one call a vertex down the whole path
(no call is the last of its vertex's, so no build turns it into a loop), and
the bytes touched divided by the depth are the frame of one level. That must
not exceed what the program reserves per level (the frame it states, scaled
for the sanitizers)."""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness
import harness
from deep import text, walked

PATH = 20000
PROG = "two_source_split"


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    data = text(PATH, walked([(i, i + 1, 1) for i in range(1, PATH)], PATH), 1, PATH)
    res = harness.run(harness.program(args.bin, PROG + "_stack"), data)
    report = re.fullmatch(
        rb"deep_stack: (\d+) levels of (\d+) bytes\r?\n" rb"deep_stack: (\d+) bytes touched\r?\n",
        res.err,
    )
    if res.status or res.out != b"-1\n" or not report:
        print(
            f"FAIL {PROG}: status {res.status}, stdout {harness.show(res.out)}, "
            f"stderr {res.err[:300]!r}"
        )
        return 1
    levels, reserved, touched = map(int, report.groups())
    frame = touched / PATH
    print(
        f"{PROG}: {touched} bytes over {PATH} nested levels, {frame:.1f} a level; "
        f"{reserved} reserved a level for {levels} levels"
    )
    # A level keeps at least its place in its vertex's list, 4 bytes on a
    # 32-bit platform (Windows i686 measures 16): below that the walk did
    # not nest, and nothing was measured.
    if levels < PATH or frame > reserved or frame < 4:
        print(
            f"FAIL {PROG}: a level takes {frame:.1f} bytes, {reserved} are reserved "
            f"for {levels} levels of a walk {PATH} deep"
        )
        return 1
    print("frames: all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
