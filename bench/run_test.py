"""The verdict of bench/run.py on scripted timings, with no program run: a
miss is timed again before it counts, a miss on a loaded machine is
unreliable and ends with status 0, one on a quiet machine with status 1."""
import contextlib
import io
import os
import sys
import types
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import run  # noqa: E402

RUNS, AGAIN = 7, 21
QUIET, LOADED = 0.0, 2.0 + (os.cpu_count() or 1)


def scripted(times):
    """A stand-in for run.measure: times(program, n, size) gives the CPU
    seconds of the program's n-th run (from 0) on an input of that size."""
    calls = {}

    def measure(exe, input_path):
        n = calls.get(exe.name, 0)
        calls[exe.name] = n + 1
        size = int(Path(input_path).name) if Path(input_path).name.isdigit() else 0
        return times(exe.name, n, size), 4096, False

    return measure, calls


def table(times, machine_load, growth=False):
    """Runs one table on the scripted times: its output, exit status and
    the number of runs of each program."""
    measure, calls = scripted(times)
    run.measure, run.load, run.executable = measure, lambda: machine_load, Path
    case = run.Case("case", b"1\n", ["prog", "floor"], [("prog", "floor", 1.3)])
    grows = run.Growth("prog", "family", lambda size: b"1\n", [1000, 2000, 4000, 8000])
    module = types.SimpleNamespace(cases=lambda: [case], growth=lambda: [grows])
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        tally = (run.growth_table if growth else run.ratio_table)([module], RUNS, AGAIN)
        line, status = run.verdict(tally)
    return out.getvalue() + line, status, calls


def first_rounds(slow, fast):
    """The program at `slow` times the floor in the first rounds, `fast` after."""
    return lambda prog, n, size: 1.0 if prog == "floor" else slow if n < RUNS else fast


CASES = [
    # name, times, load, growth table, status, words in the output, runs of prog
    (
        "met at once: not timed again",
        first_rounds(1.2, 1.2),
        QUIET,
        False,
        0,
        ["all 1 targets met"],
        RUNS,
    ),
    (
        "a miss that the second timing clears",
        first_rounds(1.5, 1.2),
        QUIET,
        False,
        0,
        ["1.20 (timed again, 21 rounds; 1.50 in the first)", "all 1 targets met"],
        RUNS + AGAIN,
    ),
    (
        "a miss confirmed on a quiet machine",
        first_rounds(1.5, 1.5),
        QUIET,
        False,
        1,
        ["≤ 1.3 MISSED", "1 of 1 targets missed: exit status 1"],
        RUNS + AGAIN,
    ),
    (
        "a miss confirmed on a loaded machine",
        first_rounds(1.5, 1.5),
        LOADED,
        False,
        0,
        [
            "missed, unreliable",
            "unreliable: 1 of 1 targets missed while the machine was loaded",
        ],
        RUNS + AGAIN,
    ),
    (
        "a ratio at its target as printed is met",
        first_rounds(1.304, 1.304),
        QUIET,
        False,
        0,
        ["1.30", "all 1 targets met"],
        RUNS,
    ),
    (
        "linear growth is met at once",
        lambda prog, n, size: size * 1e-6,
        QUIET,
        True,
        0,
        ["all 1 targets met"],
        4 * RUNS,
    ),
    (
        "quadratic growth is timed again and missed",
        lambda prog, n, size: size**2 * 1e-9,
        QUIET,
        True,
        1,
        ["(timed again, 21 rounds; 2.00 in the first)", "MISSED"],
        4 * (RUNS + AGAIN),
    ),
    (
        "growth that the second timing clears",
        lambda prog, n, size: size**2 * 1e-9 if n < 4 * RUNS else size * 1e-6,
        QUIET,
        True,
        0,
        ["1.00 (timed again", "all 1 targets met"],
        4 * (RUNS + AGAIN),
    ),
    (
        "quadratic growth on a loaded machine is unreliable",
        lambda prog, n, size: size**2 * 1e-9,
        LOADED,
        True,
        0,
        ["unreliable"],
        4 * (RUNS + AGAIN),
    ),
]


def main():
    failed = 0
    for name, times, machine_load, growth, status, words, runs in CASES:
        out, got, calls = table(times, machine_load, growth)
        found = [f"status {got}, expected {status}"] if got != status else []
        found += [f"no {w!r} in the output" for w in words if w not in out]
        if calls.get("prog") != runs:
            found.append(f"prog ran {calls.get('prog')} times, expected {runs}")
        if found:
            failed += 1
            print(f"FAIL {name}\n    " + "\n    ".join(found) + "\n" + out)
    print(f"{len(CASES) - failed} of {len(CASES)} verdicts as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
