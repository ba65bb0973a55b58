"""The largest input of bisection_solver, too big to commit: R = 3 written
with ten million zeros after the point, D = 5, T = 0. The reader keeps none
of the digits it has passed, and the answer is that of 3 5 0.

  python3 bisection/examples/largest.py DIR    writes NAME.in, NAME.out
"""
import sys
from pathlib import Path

ZEROS = 10_000_000


def examples():
    return [
        (
            "bisection_solver_largest",
            b"3." + b"0" * ZEROS + b" 5 0\n",
            b"1.331476907723\n",
        )
    ]


if __name__ == "__main__":
    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
    import run_examples

    run_examples.write(examples(), sys.argv[1:])
