"""Checks that the span pair driver fails exactly where it should.

The driver is run with ancestor_span_jump and a second program: the real
ancestor_span_queue, or a stand-in that disagrees on purpose (one that
echoes its input, one that fails without a word, one that refuses every
input with a proper error line). The refusing stand-in probes the domain of
agreement: the driver must abort on it exactly for inputs inside the domain.
"""
import stat
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness

I64 = 2**63 - 1
GOOD = "1\n3 6\n1 2 2\n3 2 3\n"

# (what the case pins down, second program, input, whether the driver aborts)
CASES = [
    ("agreeing programs pass", "queue", GOOD, False),
    ("weight 0 is outside the domain: queue refuses, jump answers", "queue", "1\n2 5\n1 2 0\n", False),
    ("different output of two successful runs", "echo", GOOD, True),
    ("different output outside the domain too", "echo", "1\n2 5\n1 2 0\n", True),
    ("a failure without an error line", "silent", "1\n2 5\n1 2 0\n", True),
]
# Inputs for the refusing stand-in: whether each lies in the domain.
DOMAIN = [
    ("a plain case", GOOD, True),
    ("no cases", "0\n", True),
    ("negative case count", "-4\n", True),
    ("single vertex", "1\n1 1\n", True),
    ("signs, tabs and tokens after the last case", "+1\t2 +5\n+1 2 +5\n1 x\n", True),
    ("k times the weight at 2^63 - 1", f"1\n2 {I64 // 7}\n2 1 7\n", True),
    ("k times the weight past 2^63 - 1", f"1\n2 {I64 // 7 + 1}\n2 1 7\n", False),
    ("k below 1", "1\n2 0\n1 2 1\n", False),
    ("weight 0", "1\n2 5\n1 2 0\n", False),
    ("vertex 0", "1\n2 5\n0 2 1\n", False),
    ("vertex n + 1", "1\n2 5\n1 3 1\n", False),
    ("edges with a cycle", "1\n3 5\n1 2 1\n2 1 1\n", False),
    ("n above 200200", "1\n200201 5\n", False),
    ("t past 32 bits", "2147483648\n1 5\n", False),
    ("a case cut short", "1\n3 5\n1 2 1\n", False),
    ("a token glued to letters", "1\n2 5\n1 2 3abc\n", False),
    ("a second, bad case", "2\n2 5\n1 2 1\n2 5\n1 2 -1\n", False),
]

STAND_INS = {
    "echo": "#!/bin/sh\nexec cat\n",
    "silent": "#!/bin/sh\nexit 1\n",
    "refuse": "#!/bin/sh\necho 'refuse: no' >&2\nexit 1\n",
}


def main():
    args = harness.arguments(__doc__.splitlines()[0],
                             lambda p: p.add_argument("--pair", required=True, type=Path))
    jump = harness.program(args.bin, "ancestor_span_jump")
    with tempfile.TemporaryDirectory() as tmp:
        programs = {"queue": harness.program(args.bin, "ancestor_span_queue")}
        for name, text in STAND_INS.items():
            path = Path(tmp) / name
            path.write_text(text)
            path.chmod(path.stat().st_mode | stat.S_IXUSR)
            programs[name] = path
        table = CASES + [(f"domain: {what}", "refuse", data, inside) for what, data, inside in DOMAIN]
        failed = 0
        for what, second, data, aborts in table:
            res = harness.run(programs[second], data.encode(), wrap=(args.pair, jump))
            aborted = res.status == -6
            if aborted != aborts or (not aborted and (res.status or res.err)):
                failed += 1
                print(f"FAIL {what}: status {res.status}, stderr {harness.show(res.err)}")
    print(f"{len(table) - failed} of {len(table)} driver checks passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
