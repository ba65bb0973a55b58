"""bisection_solver under an address-space limit, the way many judges enforce
a memory limit (RLIMIT_AS, `ulimit -v`): `3 5 7.` followed by 50 MiB of zeros
must give the line of `3 5 7` or "bisection_solver: out of memory" with
status 1, never a value read from part of the number with status 0.

Release builds only: a sanitizer build reserves terabytes of shadow memory
and cannot start under any such limit; the script then reports a skip.
"""
import resource
import subprocess
import sys

import harness

PROG = "bisection_solver"
SKIP = 77


def run(exe, data, limit=None):
    def setup():
        if limit is not None:
            resource.setrlimit(resource.RLIMIT_AS, (limit, limit))
    p = subprocess.run([str(exe)], input=data, capture_output=True, timeout=120, preexec_fn=setup)
    return harness.Result(p.stdout, p.stderr, p.returncode)


def main():
    args = harness.arguments(__doc__.splitlines()[0], lambda p: (
        p.add_argument("--sanitized", action="store_true", help="the build uses a sanitizer"),))
    if args.sanitized:
        print("skipped: a sanitizer build cannot run under an address-space limit")
        return SKIP
    exe = args.bin / PROG
    data = b"3 5 7." + b"0" * (50 << 20) + b"\n"
    checks = [("50 MiB of zeros, no limit", run(exe, data), b"8.331476907723\n", 0, None),
              ("50 MiB of zeros under 100 MiB", run(exe, data, 100 << 20), b"", 1,
               "out of memory")]
    failed = 0
    for title, res, out, status, error in checks:
        found = harness.problems(PROG, res, out, status, error)
        if error is not None and res.err != f"{PROG}: {error}\n".encode():
            found.append(f"stderr {harness.show(res.err)} is not exactly '{PROG}: {error}'")
        if found:
            failed += 1
            print(f"FAIL {title}")
            for line in found:
                print("    " + line)
    print(f"{len(checks) - failed} of {len(checks)} runs behaved")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
