"""A read error in the middle of the input: in the second case, after a
blank, the line names that case and the first case's line stays written;
inside a token, the token is not taken for a whole one."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
from stream_faults import stalled

PROGRAMS = ["ancestor_span_jump", "ancestor_span_queue"]
LOST = "cannot read the input: Resource temporarily unavailable"
# (input before the error, expected output, expected stderr line after "prog: ")
CASES = [
    (b"2\n2 5\n1 2 3\n3 5\n1 2 ", b"1 \n", LOST + " (test case 2)"),
    (b"1\n3 5\n1 2 3\n2 3", b"", LOST + " (test case 1)"),
    # 9 would be no vertex, but the digits after it are unknown.
    (b"1\n3 5\n1 2 3\n2 9", b"", LOST + " (test case 1)"),
]


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    failures = 0
    for prog in PROGRAMS:
        for data, out, line in CASES:
            res = stalled(harness.program(args.bin, prog), data)
            found = harness.problems(prog, res, out, 1, line)
            if res.err != f"{prog}: {line}\n".encode():
                found.append(f"stderr {harness.show(res.err)} is not exactly the line")
            if found:
                failures += 1
                print(f"FAIL read error after {data!r} [{prog}]: " + "; ".join(found))
    print("read errors:", "all passed" if not failures else f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
