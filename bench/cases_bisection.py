"""The bisection solver on its one input shape, three reals, against a floor
that reads three reals and prints one line.

floor_bisection has the program's stream settings (not synchronised, not
tied), reads R, D and T by std::cin >> into doubles and prints T with 12
decimals: the ratio is what the 2000 steps and the program's own reader cost
over that, which on three short numbers is little beside starting a process.
The growth family lengthens R: the reader is linear in the digits and keeps
none of them.
"""
from cases import Case, Growth

SOLVER, FLOOR = "bisection_solver", "floor_bisection"


def cases():
    return [
        Case("R, D, T = 3, 5, 0", b"3 5 0\n", [SOLVER, FLOOR], [(SOLVER, FLOOR, 1.3)]),
        Case("R, D, T = 47, 55, 1e-3", b"47 55 1e-3\n", [SOLVER, FLOOR], [(SOLVER, FLOOR, 1.3)]),
    ]


def long_r(digits):
    return b"3." + b"1" * digits + b" 5 0\n"


def growth():
    return [
        Growth(
            SOLVER,
            "R with many digits",
            long_r,
            [5_000_000, 10_000_000, 20_000_000, 40_000_000],
            "digits",
        )
    ]
