"""The bisection solver on its one input shape, three reals, against a floor
that reads three reals and prints one line.

floor_bisection has the program's stream settings (not synchronised, not
tied), reads R, D and T by std::cin >> into doubles and prints T with 12
decimals: the ratio is what the 2000 steps and the program's own reader cost
over that, which on three short numbers is little beside starting a process.
floor_bisection_bytes, the bytes floor, takes the three tokens by hand and
writes a line as long; the solver is also given as a multiple of it.
The growth family lengthens R: the reader is linear in the digits and keeps
none of them.
"""
from cases import Case, Growth

SOLVER, FLOOR, BYTES = "bisection_solver", "floor_bisection", "floor_bisection_bytes"


def case(name, data):
    ratios = [(SOLVER, FLOOR, 1.3), (BYTES, FLOOR, None), (SOLVER, BYTES, None)]
    return Case(name, data, [SOLVER, FLOOR, BYTES], ratios)


def cases():
    return [case("R, D, T = 3, 5, 0", b"3 5 0\n"), case("R, D, T = 47, 55, 1e-3", b"47 55 1e-3\n")]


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
