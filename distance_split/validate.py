"""Validator of two_source_split's input as a judge sets it:

  python3 distance_split/validate.py < INPUT

prints "ok" (status 0) or the first fault in input order (status 1), in the
program's own words: every field a signed 64-bit integer; 1 <= n <=
200,200; m >= 0 (the program reads no edge for m < 0); endpoints and
sources 1 to n; and, unlike the program, which never reads past the
second source, nothing after it.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # judge_format, suite
import judge_format
import suite
from judge_format import fault


def read(tokens):
    """Takes the whole input; raises the first fault."""
    n = tokens.integer("n", 64)
    if not 1 <= n <= suite.MAX_VERTICES:
        fault("n", n, f"in 1 to {suite.MAX_VERTICES}")
    m = tokens.integer("m", 64)
    if m < 0:
        fault("m", m, "at least 0")

    def vertex(where):
        v = tokens.integer(where, 64)
        if not 1 <= v <= n:
            fault(where, v, f"a vertex 1 to {n}")

    for i in range(1, m + 1):
        vertex(f"a of edge {i}")
        vertex(f"b of edge {i}")
        tokens.integer(f"w of edge {i}", 64)
    vertex("the first source")
    vertex("the second source")
    tokens.end("after the second source")


def check(data: bytes):
    """None for a valid input, else its first fault."""
    return judge_format.first_fault(read, data)


if __name__ == "__main__":
    sys.exit(judge_format.main("distance_split", check))
