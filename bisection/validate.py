"""Validator of bisection_solver's input as a judge sets it:

  python3 bisection/validate.py < INPUT

prints "ok" (status 0) or the first fault (status 1), in the graph
programs' fault-line words: R, D and T, each a whole token in decimal
notation (a sign, digits, a point and digits, an exponent) within the
range of a double, with D > R > 0, where the task means its bracket; and
nothing after T. The program itself refuses none of this.
"""
import math
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # judge_format
import judge_format
from judge_format import Fault, fault, quote

_real = re.compile(rb"[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?")


def read(tokens):
    """Takes the whole input; raises the first fault."""
    values = []
    for name in ("R", "D", "T"):
        text = tokens.next()
        if text is None:
            raise Fault(f"{name} is missing")
        if not _real.fullmatch(text):
            fault(name, quote(text), "a number")
        if math.isinf(float(text)):
            fault(name, quote(text), "within the range of a double")
        values.append(float(text))
        if name == "R" and not values[0] > 0:
            fault("R", quote(text), "above 0")
        if name == "D" and not values[1] > values[0]:
            fault("D", quote(text), "above R")
    tokens.end("after T")


def check(data: bytes):
    """None for a valid input, else its first fault."""
    return judge_format.first_fault(read, data)


if __name__ == "__main__":
    sys.exit(judge_format.main("bisection", check))
