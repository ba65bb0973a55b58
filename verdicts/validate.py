"""Validator of the verdict list format as a judge sets it:

  python3 verdicts/validate.py < INPUT

prints "ok" (status 0) or the first fault (status 1), in the graph
programs' fault-line words: a count that is an integer of both programs'
widths (32 bits) and at least 0, ended by whitespace; then exactly that
many words, and nothing after them. The programs themselves refuse none of
this (they read what they can, as their task defines).
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # judge_format
import judge_format
from judge_format import Fault, fault


def read(tokens):
    """Takes the whole input; raises the first fault."""
    count = tokens.integer("count", 32)
    if count < 0:
        fault("count", count, "at least 0")
    for i in range(1, count + 1):
        if tokens.next() is None:
            raise Fault(f"word {i} is missing")
    tokens.end(f"after word {count}" if count else "after the count")


def check(data: bytes):
    """None for a valid input, else its first fault."""
    return judge_format.first_fault(read, data)


if __name__ == "__main__":
    sys.exit(judge_format.main("verdicts", check))
