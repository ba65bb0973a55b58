"""Checks that bisection_solver.cpp refuses to compile under flags that would
silently change its digits, and compiles without them.

The printed digits rest on strict IEEE 754 arithmetic in the x87 extended
format (long double on x86, else the software type of extended.h). Only
flags that both g++ and clang++ make visible to the preprocessor can be
refused at compile time; the others (for example -mpc64,
which rounds every x87 result to 53 bits) are left to the digits of the case
table and the stress test, which fail when such a flag changes a digit.
"""
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness

SEMANTICS = "changes floating-point semantics"
# (flag, text of the refusal, compilers that make the flag visible or None
# for all, by CMake compiler id).
REFUSED = [
    ("-ffast-math", SEMANTICS, None),
    ("-Ofast", SEMANTICS, None),
    ("-ffinite-math-only", SEMANTICS, None),
    ("-funsafe-math-optimizations", SEMANTICS, {"GNU"}),
    ("-freciprocal-math", SEMANTICS, {"GNU"}),
    ("-fno-signed-zeros", SEMANTICS, {"GNU"}),
]


def compile_with(cxx, source, flags):
    cmd = [
        cxx,
        "-std=c++17",
        "-fsyntax-only",
        "-I",
        str(source.resolve().parents[1]),
        *flags,
        str(source),
    ]
    p = subprocess.run(cmd, capture_output=True, text=True)
    return p.returncode, p.stdout + p.stderr


def main():
    args = harness.arguments(
        __doc__.splitlines()[0],
        lambda p: (
            p.add_argument("--cxx", required=True),
            p.add_argument("--compiler-id", required=True),
            p.add_argument("--source", required=True, type=Path),
        ),
    )
    failed = []
    status, text = compile_with(args.cxx, args.source, [])
    if status != 0:
        failed.append(f"plain compile failed:\n{text}")
    tried = [(f, m) for f, m, ids in REFUSED if ids is None or args.compiler_id in ids]
    for flag, message in tried:
        status, text = compile_with(args.cxx, args.source, [flag])
        if status == 0 or message not in text:
            failed.append(f"{flag} was not refused with '{message}':\n{text}")
    for line in failed:
        print("FAIL " + line)
    print(f"{len(tried) + 1 - len(failed)} of {len(tried) + 1} compiles behaved")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
