"""Reference of bisection_solver on an input of its own, from stress.py's
models: the reading (model_read) and the arithmetic in exact rationals
rounded as the x87 extended format and double round (model_line).

  python3 bisection/reference.py bisection_solver < INPUT

The arithmetic model covers D > R > 0 with every value it meets in the
normal range of a double; answer() is None beyond that, and the command
says so with status 2.
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness
import stress


def answer(prog: str, data: bytes):
    rad, dis, extra = stress.model_read(data)
    if not (all(map(math.isfinite, (rad, dis, extra))) and dis > rad > 0):
        return None
    try:
        return stress.model_line(rad, dis, extra).encode()
    except ValueError:
        return None


if __name__ == "__main__":
    if sys.argv[1:] != ["bisection_solver"]:
        sys.exit("usage: python3 bisection/reference.py bisection_solver < INPUT")
    out = answer(sys.argv[1], sys.stdin.buffer.read())
    if out is None:
        sys.exit("bisection/reference.py: the model covers D > R > 0 in the range of a double")
    sys.stdout.buffer.write(out)
