"""Each answer appears as soon as its case's last token has arrived: the input
comes through a pipe in pieces, one test case a piece, and the next piece is
written only once the line of the one before has been read. A program that
read ahead, or held its line back until more input or the end came, would
wait forever here; every wait is bounded, and the run then fails."""
import os
import select
import subprocess
import sys
import time

import harness

# (program, pieces of input, the line each piece must bring)
CASES = [
    (
        "ancestor_span_jump",
        [b"3\n3 6\n1 2 2\n3 2 3\n", b"2 5 1 2 9\n", b"1 7\n"],
        [b"1 2 \n", b"0 \n", b"\n"],
    ),
    ("ancestor_span_queue", [b"2 3 5 1 2 2 3 2 3\n", b"2\t1 2 1 1\n"], [b"1 1 \n", b"1 \n"]),
    # One instance: its answer must come before the input ends.
    ("two_source_split", [b"3 2\n1 2 1\n2 3 1\n1 3\n"], [b"1 0 2 \n"]),
]
WAIT = 60  # seconds a line may take, an emulator's start included


def read_line(fd, deadline):
    """The bytes up to and including the next line feed, or what came
    before the deadline or the end."""
    got = b""
    while not got.endswith(b"\n"):
        left = deadline - time.monotonic()
        if left <= 0 or not select.select([fd], [], [], left)[0]:
            break
        chunk = os.read(fd, 1)
        if not chunk:
            break
        got += chunk
    return got


def check(bin_dir, prog, pieces, lines):
    p = harness.start(
        harness.program(bin_dir, prog),
        stdin=subprocess.PIPE,
        stdout=subprocess.PIPE,
        stderr=subprocess.PIPE,
    )
    found = []
    try:
        for i, (piece, line) in enumerate(zip(pieces, lines)):
            p.stdin.write(piece)
            p.stdin.flush()
            got = read_line(p.stdout.fileno(), time.monotonic() + WAIT)
            if got != line:
                found.append(
                    f"after piece {i + 1} the line is {harness.show(got)}, expected"
                    f" {harness.show(line)} before more input"
                )
                break
        rest, err = p.communicate(timeout=WAIT)  # closes stdin: the end of the input
        if rest or err or p.returncode != 0:
            found.append(
                f"then stdout {harness.show(rest)}, stderr {harness.show(err)},"
                f" status {p.returncode}"
            )
    finally:
        if p.poll() is None:
            p.kill()
            p.wait()
    return harness.report(f"{prog} answered in pieces", found)


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    failures = sum(check(args.bin, *case) for case in CASES)
    print("on time:", "all passed" if not failures else f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
