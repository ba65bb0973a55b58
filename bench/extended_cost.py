"""Instructions per operation of the software type extended::real
(bisection/extended.h), counted by valgrind's callgrind in the release build.

Runs bench/extended_cost once per operation, --count operations on varied
operands, and once with the operation left out of the same loop; a row is
the difference of the two instruction counts divided by --count, to the
nearest instruction. An instruction count does not move with the machine's
load, as a time does. It builds the release preset first unless --no-build.

Exit status: 0, 2 on a usage error, 3 when the build, valgrind or the
program fails.
"""
import argparse
import re
import shutil
import subprocess
import sys
from pathlib import Path

import cases

OPERATIONS = ["add", "subtract", "multiply", "divide", "sqrt"]
COLLECTED = re.compile(r"Collected : (\d+)")


def instructions(exe, op, count):
    p = subprocess.run(
        [
            "valgrind",
            "--tool=callgrind",
            "--callgrind-out-file=/dev/null",
            str(exe),
            op,
            str(count),
        ],
        stdout=subprocess.DEVNULL,
        stderr=subprocess.PIPE,
        text=True,
    )
    found = COLLECTED.search(p.stderr)
    if p.returncode != 0 or not found:
        cases.fail(f"callgrind of extended_cost {op} failed: {p.stderr[-300:]!r}")
    return int(found.group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=100000, help="operations per run (100000)")
    cases.build_options(parser)
    args = parser.parse_args()
    if args.count < 1:
        parser.error("--count must be at least 1")
    if args.check:
        print("bench/extended_cost.py: the options are valid; nothing was run")
        return 0
    if shutil.which("valgrind") is None:
        cases.fail("valgrind is not installed (Debian: the package valgrind)")
    cases.build = args.build.resolve() if args.build else cases.build
    if not args.no_build:
        cases.build_release()
    exe = cases.executable("extended_cost")
    base = instructions(exe, "none", args.count)
    print("| operation | instructions |\n|---|---|")
    for op in OPERATIONS:
        extra = instructions(exe, op, args.count) - base
        print(f"| {op} | {extra / args.count:.0f} |", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
