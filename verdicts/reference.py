"""Slow reference of the verdict programs, from the definition of the input
read byte by byte.

The count is read as the stream reads an integer: whitespace skipped, an
optional sign, decimal digits, and the words begin right after the last
digit. Then come count words, maximal runs of bytes that are no whitespace.
Two rules of the contract apply where the definition leaves the choice:
a count read that fails (no digits, or a value beyond the count's width)
reads no word, and so does a negative count. Whatever the programs stop at
(the end of the input, a count far above the words present) leaves the
output to the words present, as the definition says.
"""
import re

CODES = [b"OK", b"WA", b"PE", b"RE", b"ML", b"TL"]
WHITESPACE = b" \t\n\v\f\r"
# Count width and output order of each program.
PROGRAMS = {"verdict_gap_mask": (64, CODES), "verdict_gap_set": (32, sorted(CODES))}

_count = re.compile(rb"[ \t\n\v\f\r]*([+-]?[0-9]+)")
_word = re.compile(rb"[^ \t\n\v\f\r]+")


def words_read(data: bytes, width: int):
    """The words the count lets a program read, in input order."""
    m = _count.match(data)
    if not m:
        return []
    count = int(m.group(1))
    if not -(1 << (width - 1)) <= count < (1 << (width - 1)):
        return []
    words = []
    for w in _word.finditer(data, m.end()):
        if len(words) >= count:
            break
        words.append(w.group())
    return words


def output(prog: str, data: bytes) -> bytes:
    """What prog prints for the input data: the codes no word equals, one a
    line, in the program's order."""
    width, order = PROGRAMS[prog]
    seen = set(words_read(data, width))
    return b"".join(code + b"\n" for code in order if code not in seen)


def answer(prog: str, data: bytes) -> bytes:
    return output(prog, data)


if __name__ == "__main__":
    import sys

    if len(sys.argv) != 2 or sys.argv[1] not in PROGRAMS:
        sys.exit("usage: python3 verdicts/reference.py PROGRAM < INPUT")
    sys.stdout.buffer.write(output(sys.argv[1], sys.stdin.buffer.read()))
