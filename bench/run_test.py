"""The verdict of bench/run.py on scripted timings, with no program run: a
miss is timed again before it counts, a timed miss on a loaded machine by no
more than the noise of that timing is unreliable and ends with status 0, any
other miss with status 1."""
import contextlib
import io
import os
import sys
import types
from pathlib import Path
from typing import Callable, NamedTuple

sys.path.insert(0, str(Path(__file__).resolve().parent))
import cases  # noqa: E402
import run  # noqa: E402

RUNS, AGAIN = 7, 21
QUIET, LOADED = 0.0, 2.0 + (os.cpu_count() or 1)
FLOOR_PEAK = 4096  # KiB


class Scenario(NamedTuple):
    name: str
    times: Callable  # (program, n-th run from 0, input size) -> CPU seconds
    load: float
    status: int
    words: list  # that the output must hold
    runs: int  # of the program
    growth: bool = False  # the growth table, not the ratio table
    peak: int = FLOOR_PEAK  # the program's peak, KiB; its memory target is 1.5


def table(s: Scenario):
    """Runs one table on the scripted times: its output with the last line,
    the exit status, and how many times the program ran."""
    calls = {}

    def measure(exe, input_path):
        n = calls.get(exe.name, 0)
        calls[exe.name] = n + 1
        size = int(Path(input_path).name) if Path(input_path).name.isdigit() else 0
        peak = s.peak if exe.name == "prog" else FLOOR_PEAK
        return s.times(exe.name, n, size), peak, False

    run.measure, run.load, run.executable = measure, lambda: s.load, Path
    ratios = [("prog", "floor", 1.3), ("prog", "floor", 1.5, "memory")]
    case = cases.Case("case", b"1\n", ["prog", "floor"], ratios)
    grows = cases.Growth("prog", "family", lambda size: b"1\n", [1000, 2000, 4000, 8000])
    module = types.SimpleNamespace(cases=lambda: [case], growth=lambda: [grows])
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        tally = (run.growth_table if s.growth else run.ratio_table)([module], RUNS, AGAIN)
        line, status = run.verdict(tally)
    return out.getvalue() + line, status, calls.get("prog")


def first_rounds(slow, fast):
    """The program at `slow` times the floor in the first rounds, `fast` after."""
    return lambda prog, n, size: 1.0 if prog == "floor" else slow if n < RUNS else fast


def noisy(prog, n, size):
    """1.5 times the floor in the first rounds; after them 1.35 and 1.15 in
    turn, a median of 1.35 and a noise of 0.10: a near miss of 1.3."""
    return 1.0 if prog == "floor" else 1.5 if n < RUNS else 1.35 if n % 2 else 1.15


def quadratic(prog, n, size):
    return size**2 * 1e-9


TIMED_AGAIN = "(timed again, 21 rounds, noise 0.00; 1.50 in the first)"
SCENARIOS = [
    Scenario("met at once: not timed again", first_rounds(1.2, 1.2), QUIET, 0,
             ["all 2 targets met"], RUNS),
    Scenario("a miss that the second timing clears", first_rounds(1.5, 1.2), QUIET, 0,
             ["1.20 " + TIMED_AGAIN, "all 2 targets met"], RUNS + AGAIN),
    Scenario("a miss confirmed on a quiet machine", first_rounds(1.5, 1.5), QUIET, 1,
             ["1.50 " + TIMED_AGAIN, "≤ 1.3 MISSED", "1 of 2 targets missed"], RUNS + AGAIN),
    Scenario("a miss beyond the noise on a loaded machine is a miss", first_rounds(1.5, 1.5),
             LOADED, 1, ["≤ 1.3 MISSED", "1 of 2 targets missed"], RUNS + AGAIN),
    Scenario("a near miss within the noise on a loaded machine is unreliable", noisy, LOADED, 0,
             ["1.35 (timed again, 21 rounds, noise 0.10;", "≤ 1.3 missed, unreliable: load",
              "unreliable: 1 of 2 targets missed within the noise"], RUNS + AGAIN),
    Scenario("the same near miss on a quiet machine is a miss", noisy, QUIET, 1,
             ["≤ 1.3 MISSED", "1 of 2 targets missed"], RUNS + AGAIN),
    Scenario("a ratio at its target as printed is met", first_rounds(1.304, 1.304), QUIET, 0,
             ["| 1.30 |", "all 2 targets met"], RUNS),
    Scenario("a memory miss is no load's doing", first_rounds(1.2, 1.2), LOADED, 1,
             ["2.00 (memory) | ≤ 1.5 MISSED", "1 of 2 targets missed"], RUNS, peak=2 * FLOOR_PEAK),
    Scenario("linear growth is met at once", lambda prog, n, size: size * 1e-6, QUIET, 0,
             ["all 1 targets met"], 4 * RUNS, growth=True),
    Scenario("quadratic growth is timed again and missed", quadratic, QUIET, 1,
             ["2.00 (timed again, 21 rounds, noise 0.00; 2.00 in the first)", "MISSED"],
             4 * (RUNS + AGAIN),
             growth=True),
    Scenario("growth that the second timing clears",
             lambda prog, n, size: quadratic(prog, n, size) if n < 4 * RUNS else size * 1e-6,
             QUIET, 0, ["1.00 (timed again", "all 1 targets met"], 4 * (RUNS + AGAIN),
             growth=True),
    Scenario("quadratic growth on a loaded machine is a miss", quadratic, LOADED, 1,
             ["MISSED", "1 of 1 targets missed"], 4 * (RUNS + AGAIN), growth=True),
]  # fmt: skip


def main():
    failed = 0
    for s in SCENARIOS:
        out, status, runs = table(s)
        found = [f"status {status}, expected {s.status}"] if status != s.status else []
        found += [f"no {w!r} in the output" for w in s.words if w not in out]
        if runs != s.runs:
            found.append(f"prog ran {runs} times, expected {s.runs}")
        if found:
            failed += 1
            print(f"FAIL {s.name}\n    " + "\n    ".join(found) + "\n" + out)
    print(f"{len(SCENARIOS) - failed} of {len(SCENARIOS)} verdicts as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
