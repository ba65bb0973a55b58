"""Replays the fuzz corpus on the programs of this build.

Every input of a group must end, for each program of the group, with status 0
and an empty stderr, or (graph programs only) with status 1 and one stderr
line "program: ..."; never by a signal, never with the sanitizer status, never
after more than a couple of seconds. The span inputs also go through the pair
driver, which fails when the two span programs disagree where they must not.
"""
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
from suite import GRAPH, GROUPS

TIMEOUT = 2


def judge(prog, res):
    """What is wrong with one run, or None."""
    if res.status == 0:
        return harness.show(res.err) if res.err else None
    if res.status == 1 and prog in GRAPH and harness.is_error_line(prog, res.err):
        return None
    how = f"signal {-res.status}" if res.status < 0 else f"status {res.status}"
    return f"{how}, stderr {harness.show(res.err)}"


def timed(exe, data, wrap=()):
    try:
        return harness.run(exe, data, timeout=TIMEOUT, wrap=wrap), None
    except subprocess.TimeoutExpired:
        return None, f"ran longer than {TIMEOUT} s"


def main():
    def options(p):
        p.add_argument("--corpus", required=True, type=Path)
        p.add_argument("--pair", required=True, type=Path, help="the span pair driver")
    args = harness.arguments(__doc__.splitlines()[0], options)
    failures = runs = 0
    for group, progs in GROUPS.items():
        files = sorted((args.corpus / group).glob("*"))
        if not files:
            print(f"FAIL {group}: the corpus is empty")
            failures += 1
        for path in files:
            data = path.read_bytes()
            checks = [(prog, harness.program(args.bin, prog), ()) for prog in progs]
            if group == "spans":
                checks.append(("span_pair", harness.program(args.bin, progs[1]),
                               (args.pair, harness.program(args.bin, progs[0]))))
            for prog, exe, wrap in checks:
                runs += 1
                res, wrong = timed(exe, data, wrap)
                if res is not None:
                    wrong = judge(prog, res)
                if wrong:
                    failures += 1
                    print(f"FAIL {group}/{path.name} [{prog}]: {wrong}\n    input {harness.show(data)}")
    print(f"{runs - failures} of {runs} corpus runs passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
