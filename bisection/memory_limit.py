"""bisection_solver under an address-space limit, the way many judges enforce
a memory limit (RLIMIT_AS, `ulimit -v`): numbers of 50 MiB of digits under a
limit of 100 MiB must read as their correctly rounded value, never as a value
read from part of the number. The reader keeps a bounded prefix of the
digits; these cases also check what it must not lose: a digit far down, an
exponent that the leading zeros of the fraction offset, an exponent of many
digits.

Native release builds only: a sanitizer build reserves terabytes of shadow
memory, and an emulator reserves its own.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness

PROG = "bisection_solver"


def run(exe, data, limit=None):
    return harness.run(exe, data, timeout=120, address_limit=limit)


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    exe = harness.program(args.bin, PROG)
    zeros = b"0" * (50 << 20)
    cases = [
        ("7. and 50 MiB of zeros", b"3 5 7." + zeros, b"8.331476907723\n"),
        ("a 1 after 50 MiB of zeros", b"3 5 7." + zeros + b"1", b"8.331476907723\n"),
        (
            "leading zeros of the fraction offset by the exponent",
            b"3 5 0." + zeros + b"1e" + str(len(zeros) + 1).encode(),
            b"2.331476907723\n",
        ),
        (
            "an exponent with 50 MiB of leading zeros",
            b"3 5 1e" + zeros + b"5",
            b"100001.331476907726\n",
        ),
        (
            "a fraction of 50 MiB of nines rounds up",
            b"3 5 0." + b"9" * (50 << 20),
            b"2.331476907723\n",
        ),
    ]
    checks = [
        (
            f"{title}, no limit" if limit is None else f"{title} under 100 MiB",
            run(exe, data + b"\n", limit),
            out,
        )
        for title, data, out in cases
        for limit in (None, 100 << 20)
    ]
    failed = 0
    for title, res, out in checks:
        failed += harness.report(title, harness.problems(PROG, res, out))
    print(f"{len(checks) - failed} of {len(checks)} runs behaved")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
