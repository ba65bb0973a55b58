"""Runs extended_check: the software extended type against the x87 hardware,
every operation on --count random operands from --seed, bit for bit.

A difference prints its operands and both results, and the status is 1;
`--count N --seed S` replays the same operands.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness


def main():
    args = harness.arguments(
        __doc__.splitlines()[0],
        lambda p: (
            p.add_argument(
                "--check-bin",
                type=Path,
                help="folder of extended_check (default: bisection/ beside --bin)",
            ),
            p.add_argument("--count", type=int, default=200000),
            p.add_argument("--seed", type=int, default=1),
        ),
    )
    exe = harness.program(args.check_bin or args.bin / ".." / "bisection", "extended_check")
    res = harness.run(exe, f"{args.count} {args.seed}\n".encode(), timeout=3600)
    sys.stdout.write(res.out.decode(errors="replace"))
    sys.stdout.write(res.err.decode(errors="replace"))
    if res.status != 0:
        print(f"FAIL extended_check ended with status {res.status}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
