"""A word longer than 2^30 bytes is one word, for both verdict programs.

The input is "3 ", 2^30 - 1 bytes "A" glued to "OK", then "WA TL": one word of
2^30 + 1 bytes that is no code, then two codes. A program that splits the
long word (a std::string on a 32-bit target holds at most 2^30 - 1 bytes)
sees an "OK" and misses "TL"; one that holds it whole needs a gigabyte. The
input is streamed through a pipe, so the test itself holds only a chunk.
"""
import os
import sys
import threading
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness
import harness

CHUNK = 1 << 20
LENGTH = (1 << 30) - 1  # bytes of "A" before the "OK"
EXPECTED = {"verdict_gap_mask": b"OK\nPE\nRE\nML\n", "verdict_gap_set": b"ML\nOK\nPE\nRE\n"}


def feed(fd):
    with os.fdopen(fd, "wb") as pipe:
        try:
            pipe.write(b"3 ")
            block = b"A" * CHUNK
            left = LENGTH
            while left:
                part = block[: min(left, CHUNK)]
                pipe.write(part)
                left -= len(part)
            pipe.write(b"OK WA TL\n")
        except BrokenPipeError:  # the program ended early; its result says why
            pass


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    failed = 0
    for prog, out in EXPECTED.items():
        read, write = os.pipe()
        writer = threading.Thread(target=feed, args=(write,))
        writer.start()
        try:
            res = harness.run(harness.program(args.bin, prog), b"", timeout=600, stdin=read)
        finally:
            os.close(read)
            writer.join()
        failed += harness.report(
            f"{prog}: a word of 2^30 + 1 bytes", harness.problems(prog, res, out)
        )
    print(f"{len(EXPECTED)} programs, {failed} failures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
