"""Compares a program's output with the expected one, byte for byte, and
names the first difference: its line, its token (whitespace-separated, in
the expected output) and its byte offset, both counted from 1.

  python3 tests/checker.py EXPECTED OUTPUT

prints "ok" and ends with status 0 when the two files hold the same bytes,
else one line such as

  line 2, token 5, byte 12: expected "3", found "4"

and status 1. A trailing blank or a line feed counts like any other byte.
"""
import sys
from pathlib import Path

WHITESPACE = b" \t\n\v\f\r"


def quote(data: bytes) -> str:
    """The bytes as the fault lines show a token: printable ASCII as it is
    but for quotes and backslashes, every other byte as \\xNN."""
    shown = "".join(
        chr(c) if 32 <= c < 127 and c not in b'"\\' else f"\\x{c:02x}" for c in data[:40]
    )
    return '"' + shown + ('..."' if len(data) > 40 else '"')


def piece(data: bytes, at: int) -> str:
    """What stands at byte offset at: the token there, or the one blank."""
    if at >= len(data):
        return "the end of the output"
    if data[at] in WHITESPACE:
        return quote(data[at : at + 1])
    start = at
    while start > 0 and data[start - 1] not in WHITESPACE:
        start -= 1
    end = at
    while end < len(data) and data[end] not in WHITESPACE:
        end += 1
    return quote(data[start:end])


def first_difference(want: bytes, got: bytes):
    """None when got is want, else the sentence that names where they part."""
    if want == got:
        return None
    at = next((i for i, (a, b) in enumerate(zip(want, got)) if a != b), min(len(want), len(got)))
    line = want.count(b"\n", 0, at) + 1
    # The token of the expected output at the offset; on a blank (a missing
    # trailing blank, say), the token it ends.
    if at < len(want) and want[at] not in WHITESPACE:
        token = len(want[: at + 1].split())
    else:
        token = max(len(want[:at].split()), 1)
    return (
        f"line {line}, token {token}, byte {at + 1}: "
        f"expected {piece(want, at)}, found {piece(got, at)}"
    )


def main(argv):
    if len(argv) != 2:
        print("usage: checker.py EXPECTED OUTPUT", file=sys.stderr)
        return 2
    want, got = (Path(name).read_bytes() for name in argv)
    found = first_difference(want, got)
    print(found or "ok")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
