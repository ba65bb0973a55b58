"""Benchmarks: CPU time as ratios to floor programs, peak memory, growth.

Builds the release preset, then for every case of every bench/cases_*.py
module runs the case's programs alternately, --runs rounds, and prints for
each the median over the rounds of its CPU time (user + system) as a ratio
to the case's reference in the same round (the plain floor, unless the row
says otherwise), and its peak resident memory. Ratios of programs run side
by side in one run are what these numbers mean; absolute times are not
reported there.

With --growth it prints instead, for each program on its worst input family
at four doubling sizes, the median CPU seconds and the peak memory, and the
exponent of a least-squares fit of log time (and log memory) over log size;
with --plot FILE.svg it also draws them (matplotlib, imported only then).

Memory is the peak resident set in MiB (2^20 bytes). A ratio or exponent is
compared with its target as printed, to two decimals.

A row that misses its target on time is timed again, --again alternated
rounds, and only that second figure decides: a CPU ratio with its program
and reference alone, a growth exponent over all four sizes. That timing
also gives the row's noise: half the interquartile range of the figure taken
round by round (the ratio of each round, the exponent fitted to each round's
times). The load average is read after every round: a row during which it
stood above half the processors (beside the benchmark's own run) was timed
on a loaded machine, and a miss there by no more than the noise is reported
as unreliable. A miss by more than the noise is a miss at any load, as is a
memory peak or a run killed at the limit, which are no load's doing.

A run that uses more than --limit CPU seconds is killed; its program is not
run again on that input, and its row shows a lower bound.

Exit status: 0 when every target is met, or when every miss was a near miss
on a loaded machine (the verdict is then "unreliable"); 1 when a target is
missed otherwise (a ratio above its target, a growth exponent above 1.15, a
run killed at the limit); 2 on a usage error (an --only that names no group,
--plot where no Python at hand has matplotlib); 3 when the build or a
program fails. The last line of the output says which.

--plot needs matplotlib: when the running Python lacks it and the system's
/usr/bin/python3 has it, the script runs itself again there and says so.

The case modules and their types: bench/cases.py.
"""
import argparse
import importlib
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

import cases
from cases import Growth, executable, fail

ROOT = Path(__file__).resolve().parents[1]
HERE = Path(__file__).resolve().parent
limit = 10  # CPU seconds a run may take; set by --limit
plot_path = None  # where --plot draws the growth table
GROWTH_TARGET = 1.15
# Past half the processors busy with other work, that work shares the caches
# and the memory bandwidth the programs wait on, and a ratio moves from one
# table to the next by more than many rows lie from their targets.
LOADED_SHARE = 0.5
# Where --plot looks for matplotlib when the running Python lacks it.
SYSTEM_PYTHON = "/usr/bin/python3"


def measure(exe, input_path):
    """CPU seconds, peak resident kilobytes and whether the run was killed at
    the limit, taken by the small bench/measure launcher so that this script's
    own size stays out of the peak."""
    with open(input_path, "rb") as src, tempfile.NamedTemporaryFile() as result:
        p = subprocess.run(
            [str(executable("measure")), result.name, str(exe), str(limit)],
            stdin=src,
            stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE,
        )
        cpu, peak, signal = open(result.name).read().split()
    killed = int(signal) in (24, 9)  # SIGXCPU, or SIGKILL at the hard limit
    if not killed and (p.returncode != 0 or p.stderr):
        fail(f"{exe.name} failed (status {p.returncode}): {p.stderr[:200]!r}")
    return float(cpu), int(peak), killed


@dataclass
class Result:
    cpu: float = math.nan  # median CPU seconds; nan when killed
    peak: int = 0  # largest peak over the runs, KiB
    killed: bool = False
    times: list = field(default_factory=list)  # CPU seconds of each round, in order
    load: float = 0.0  # highest load average seen after a round


def load():
    """The load average over the last minute."""
    return os.getloadavg()[0]


def loaded(load_seen):
    """Whether a load average means other work competed with the runs: the
    benchmark's own run counts as one."""
    return load_seen - 1 > LOADED_SHARE * (os.cpu_count() or 1)


def run_alternated(jobs, path_of, runs, stops=lambda job: [job]):
    """Runs every job (name -> executable) `runs` times in turn, A B C A B C,
    on the input file path_of(name). A job killed at the limit is not run
    again, nor is any job of stops(job); a job's time is the median of the
    rounds it ran, none for a job killed."""
    times = {j: [] for j in jobs}
    res = {j: Result() for j in jobs}
    live = set(jobs)
    seen = load()
    for _ in range(runs):
        for j, exe in jobs.items():
            if j not in live:
                continue
            cpu, peak, killed = measure(exe, path_of(j))
            res[j].peak = max(res[j].peak, peak)
            if killed:
                res[j].killed = True
                live.difference_update(stops(j))
            else:
                times[j].append(cpu)
        seen = max(seen, load())
    for j in jobs:
        res[j].load = seen
        if times[j] and not res[j].killed:
            res[j].cpu = statistics.median(times[j])
            res[j].times = times[j]
    return res


def mib(kib):
    return f"{kib / 1024:.1f}"


def within(value, target):
    """Whether value, rounded to the two decimals it is printed with, meets
    target: a ratio printed 1.30 meets a target of 1.3."""
    return round(value, 2) <= target


def noise(values):
    """Half the interquartile range of a row's figures taken round by round:
    how far one timing of the row strays from the next on this machine."""
    if len(values) < 2:
        return 0.0
    q1, _, q3 = statistics.quantiles(values, n=4)
    return (q3 - q1) / 2


def paired(a, b):
    """The median over the rounds of the ratio of two programs' CPU times in
    the same round. The machine's speed changes from one moment to the next
    (by a third and more, on a shared virtual machine): a run of each in one
    round sees nearly the same speed, while the medians of the two lists
    taken apart may come from different speeds."""
    return statistics.median(x / y for x, y in zip(a, b))


@dataclass
class Tally:
    """The verdict of a table: targets, misses on a quiet machine, misses on
    a loaded one, and the highest load average seen."""

    targets: int = 0
    missed: int = 0
    unreliable: int = 0
    load: float = 0.0

    @staticmethod
    def doubtful(timed, load_seen, near):
        """Whether a miss may be the load's doing: a miss of CPU times
        (timed; a memory peak or a run killed at the CPU limit is not), on a
        loaded machine, by no more than the noise of its row (near)."""
        return timed and near and loaded(load_seen)

    def count(self, target, met, load_seen, timed, near=True):
        """Counts a row."""
        self.targets += target is not None
        self.load = max(self.load, load_seen)
        if not met:
            if self.doubtful(timed, load_seen, near):
                self.unreliable += 1
            else:
                self.missed += 1

    def mark(self, target, met, load_seen, timed, near=True):
        """The target cell of a row."""
        if target is None:
            return ""
        if met:
            return f"≤ {target}"
        if self.doubtful(timed, load_seen, near):
            return f"≤ {target} missed, unreliable: load {load_seen:.1f}"
        return f"≤ {target} MISSED"


OTHER = "@other"  # a job's name ends so when it runs on a case's second input


def program(job):
    """The executable of a job: its name without OTHER."""
    return executable(job[: -len(OTHER)] if job.endswith(OTHER) else job)


def ratio_row(case, res, prog, ref, target, kind, again, path_of, tally, first):
    """One table row: a CPU ratio that misses is timed again, prog and ref
    alone, `again` rounds, and that figure is the row's."""
    memory = kind == ["memory"]
    a, b = res[prog], res[ref]
    load_seen, timed, near = a.load, False, True
    if memory:
        ratio = a.peak / b.peak
        text = ("≥ " if a.killed else "") + f"{ratio:.2f} (memory)"
        met = target is None or (not a.killed and within(ratio, target))
    elif b.killed:
        text = f"none ({ref} killed after {limit} s)"
        met = target is None
    elif a.killed:
        text = f"> {limit / b.cpu:.0f} (killed after {limit} s)"
        met = target is None
    else:
        ratio = paired(a.times, b.times)
        text = f"{ratio:.2f}"
        met = target is None or within(ratio, target)
        timed = True
        if not met:
            res2 = run_alternated({p: program(p) for p in (prog, ref)}, path_of, again)
            a2, b2 = res2[prog], res2[ref]
            load_seen = max(load_seen, a2.load)
            if a2.killed or b2.killed:
                text += f"; killed when timed again ({again} rounds)"
                timed = False
            else:
                ratio = paired(a2.times, b2.times)
                spread = noise([x / y for x, y in zip(a2.times, b2.times)])
                near = round(ratio, 2) - target <= spread
                text = (
                    f"{ratio:.2f} (timed again, {again} rounds, noise {spread:.2f}; "
                    f"{text} in the first)"
                )
                met = within(ratio, target)
    tally.count(target, met, load_seen, timed, near)
    print(
        f"| {case.name if first else ''} | {prog} | {ref} | {text} | "
        f"{tally.mark(target, met, load_seen, timed, near)} | {mib(a.peak)} / {mib(b.peak)} |",
        flush=True,
    )


def ratio_table(modules, runs, again):
    print(
        "| input | program | reference | CPU time ratio, or memory | target | "
        "peak MiB (program / reference) |"
    )
    print("|---|---|---|---|---|---|")
    tally = Tally(load=load())
    for module in modules:
        for case in module.cases():
            with tempfile.NamedTemporaryFile() as f, tempfile.NamedTemporaryFile() as g:
                f.write(case.data)
                f.flush()
                g.write(case.other)
                g.flush()
                path_of = lambda job: g.name if job.endswith(OTHER) else f.name  # noqa: E731
                jobs = {p: program(p) for p in case.programs}
                res = run_alternated(jobs, path_of, runs)
                for i, (prog, ref, target, *kind) in enumerate(case.ratios):
                    ratio_row(case, res, prog, ref, target, kind, again, path_of, tally, i == 0)
    return tally


def slope(xs, ys):
    """Least-squares slope of log y over log x."""
    # A time that reads 0 has no logarithm: it counts as a millisecond.
    lx, ly = [math.log(x) for x in xs], [math.log(max(y, 1e-3)) for y in ys]
    mx, my = statistics.fmean(lx), statistics.fmean(ly)
    return sum((a - mx) * (b - my) for a, b in zip(lx, ly)) / sum((a - mx) ** 2 for a in lx)


def time_sizes(exe, paths, sizes, runs):
    """Runs exe on the sizes alternately; a size killed at the limit stops
    every larger one. The result of each size, and the highest load seen."""
    res = run_alternated(
        {size: exe for size in sizes},
        paths.__getitem__,
        runs,
        stops=lambda killed: [s for s in sizes if s >= killed],
    )
    return res, res[sizes[0]].load


def growth_row(g, runs, again, tally):
    """Runs one program on the four sizes alternately; a size killed at the
    limit and every larger one are left out of the fit (and not run). An
    exponent above the target over all four sizes is timed again, `again`
    rounds, and that fit is the row's."""
    exe = executable(g.program)
    note, near = "", True
    with tempfile.TemporaryDirectory() as folder:
        paths = {}
        for size in g.sizes:
            paths[size] = os.path.join(folder, str(size))
            Path(paths[size]).write_bytes(g.make(size))
        res, load_seen = time_sizes(exe, paths, g.sizes, runs)
        if all(not math.isnan(res[s].cpu) for s in g.sizes):
            first = slope(g.sizes, [res[s].cpu for s in g.sizes])
            if not within(first, GROWTH_TARGET):
                res, seen = time_sizes(exe, paths, g.sizes, again)
                load_seen = max(load_seen, seen)
                rounds = list(zip(*(res[s].times for s in g.sizes)))
                spread = noise([slope(g.sizes, r) for r in rounds])
                if all(not math.isnan(res[s].cpu) for s in g.sizes):
                    fit = slope(g.sizes, [res[s].cpu for s in g.sizes])
                    near = round(fit, 2) - GROWTH_TARGET <= spread
                note = (
                    f" (timed again, {again} rounds, noise {spread:.2f}; {first:.2f} in the first)"
                )
    done = [s for s in g.sizes if not math.isnan(res[s].cpu)]
    cpu_text = ", ".join(
        f"{res[s].cpu:.3f}" if s in done else f"> {limit} (killed)" if res[s].killed else "not run"
        for s in g.sizes
    )
    mem_text = ", ".join(mib(res[s].peak) if res[s].peak else "-" for s in g.sizes)
    e_cpu = slope(done, [res[s].cpu for s in done]) if len(done) >= 2 else math.nan
    e_mem = slope(done, [res[s].peak for s in done]) if len(done) >= 2 else math.nan
    met = len(done) == len(g.sizes) and within(e_cpu, GROWTH_TARGET)
    fitted = "" if len(done) == len(g.sizes) else f" (over {len(done)} sizes)"
    timed = len(done) == len(g.sizes)
    tally.count(GROWTH_TARGET, met, load_seen, timed, near)
    sizes = ", ".join(f"{s:,}" for s in g.sizes)
    print(
        f"| {g.program} | {g.family} | {sizes} {g.unit} | {cpu_text} | {mem_text} | "
        f"{e_cpu:.2f}{fitted}{note} | {abs(e_mem) if abs(e_mem) < 0.005 else e_mem:.2f} | "
        f"{tally.mark(GROWTH_TARGET, met, load_seen, timed, near)} |",
        flush=True,
    )
    return Line(
        g,
        done,
        [res[s].cpu for s in done],
        [res[s].peak / 1024 for s in done],
        e_cpu,
        e_mem,
    )


@dataclass
class Line:
    """One row of the growth table, as drawn: the sizes that finished."""

    growth: Growth
    sizes: list
    cpu: list  # median CPU seconds
    peak: list  # MiB
    e_cpu: float
    e_mem: float


def plot(lines, path):
    """Draws the growth table into path (its suffix names the format): CPU
    time and peak memory against input size on log-log axes, one line per
    program and input family, in the same colour on both, and the fitted
    exponents in the legend."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import matplotlib.ticker

    plt.rcParams["svg.hashsalt"] = "bench"  # the same ids, and so the same file, every time
    plt.rcParams["svg.fonttype"] = "none"  # text stays text: a smaller file, searchable
    fig, (cpu, mem) = plt.subplots(1, 2, figsize=(12, 7.5))
    for line in lines:
        g = line.growth
        label = (
            f"{g.program}: {g.family} ({g.unit}); exponent CPU {line.e_cpu:.2f}, "
            f"memory {abs(line.e_mem) if abs(line.e_mem) < 0.005 else line.e_mem:.2f}"
        )
        cpu.loglog(line.sizes, line.cpu, marker="o", label=label)
        mem.loglog(line.sizes, line.peak, marker="o")
    for axes, title in [
        (cpu, "CPU time, s (median of the runs)"),
        (mem, "peak resident memory, MiB"),
    ]:
        axes.set_title(title)
        axes.set_xlabel("input size, in the unit the legend gives")
        axes.grid(True, which="both", alpha=0.3)
        # Plain numbers at 1, 2, 3 and 5 times each power of ten: a memory axis
        # spans less than two decades, where powers of ten alone say little.
        axes.yaxis.set_major_locator(matplotlib.ticker.LogLocator(subs=(1, 2, 3, 5)))
        axes.yaxis.set_major_formatter(matplotlib.ticker.FormatStrFormatter("%g"))
        axes.yaxis.set_minor_formatter(matplotlib.ticker.NullFormatter())
    fig.legend(
        loc="lower center",
        ncol=1,
        fontsize="small",
        frameon=False,
        title="exponent: least-squares slope of log cost over log size (1 is linear)",
    )
    fig.subplots_adjust(left=0.07, right=0.98, top=0.95, bottom=0.38, wspace=0.2)
    fig.savefig(path, metadata={"Date": None})


def growth_table(modules, runs, again):
    print(
        "| program | input | sizes | CPU s (median) | peak MiB | exponent CPU | "
        "exponent memory | target (CPU) |"
    )
    print("|---|---|---|---|---|---|---|---|")
    tally = Tally(load=load())
    lines = []
    for module in modules:
        for g in getattr(module, "growth", lambda: [])():
            lines.append(growth_row(g, runs, again, tally))
    if plot_path:
        plot(lines, plot_path)
        print(f"\ndrawn into {plot_path}")
    return tally


def save_inputs(modules, folder):
    folder.mkdir(parents=True, exist_ok=True)
    for module in modules:
        for i, case in enumerate(module.cases(), 1):
            # Numbered: names alike but for a sign (weight 1, weight -1) stay apart.
            slug = re.sub(r"[^a-z0-9]+", "_", case.name.lower()).strip("_")
            name = f"{module.__name__[len('cases_'):]}_{i:02d}_{slug}.in"
            (folder / name).write_bytes(case.data)
            print(folder / name)
    return 0


def verdict(tally):
    """The last line of the output and the exit status."""
    cpus = os.cpu_count() or 1
    machine_load = f"load average up to {tally.load:.1f} on {cpus} processors"
    if tally.missed:
        also = f", {tally.unreliable} more on a loaded machine" if tally.unreliable else ""
        return (
            f"{tally.missed} of {tally.targets} targets missed{also}: exit status 1",
            1,
        )
    if tally.unreliable:
        return (
            f"unreliable: {tally.unreliable} of {tally.targets} targets missed within the "
            f"noise while the machine was loaded ({machine_load}); time them again on a "
            "quieter one"
        ), 0
    if loaded(tally.load):
        return (
            f"all {tally.targets} targets met, on a loaded machine ({machine_load})",
            0,
        )
    return f"all {tally.targets} targets met ({machine_load})", 0


def has_matplotlib(python):
    try:
        return (
            subprocess.run(
                [python, "-c", "import matplotlib"],
                stdout=subprocess.DEVNULL,
                stderr=subprocess.DEVNULL,
            ).returncode
            == 0
        )
    except OSError:
        return False


def find_matplotlib():
    """Returns when this Python imports matplotlib. Else runs the script again
    under the system's Python when that one has it, or stops with one line."""
    try:
        import matplotlib  # noqa: F401  (checked before the runs, not after)

        return
    except ImportError:
        pass
    tried = [sys.executable]
    for python in (SYSTEM_PYTHON, shutil.which("python3")):
        if python and python not in tried and os.environ.get("BENCH_RUN_AGAIN") != python:
            tried.append(python)
            if has_matplotlib(python):
                print(
                    f"bench/run.py: {sys.executable} has no matplotlib; running again under "
                    f"{python}, which has it",
                    file=sys.stderr,
                    flush=True,
                )
                os.environ["BENCH_RUN_AGAIN"] = python
                os.execv(python, [python, str(Path(__file__).resolve()), *sys.argv[1:]])
    print(
        f"bench/run.py: --plot needs matplotlib, which none of {', '.join(tried)} can "
        "import (Debian: the package python3-matplotlib)",
        file=sys.stderr,
    )
    sys.exit(2)


def machine():
    model = "unknown CPU"
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
        mem = next(
            int(line.split()[1]) for line in open("/proc/meminfo") if line.startswith("MemTotal")
        )
        memory = f", {mem / 2**20:.0f} GiB"
    except (OSError, StopIteration):
        memory = ""
    return f"{model}, {os.cpu_count()} CPUs{memory}, load average {load():.1f}"


def main():
    global limit, plot_path
    groups = sorted(p.stem[len("cases_") :] for p in HERE.glob("cases_*.py"))
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        epilog="Exits with status 1 when a target is missed (on a loaded machine: by more than "
        "the noise), 2 on a usage error, 3 when the build or a program fails; 0 when every "
        "target is met.",
    )
    parser.add_argument("--runs", type=int, default=7, help="alternated runs per program (7)")
    parser.add_argument(
        "--again",
        type=int,
        metavar="ROUNDS",
        help="alternated rounds of a row timed again after a miss " "(three times --runs)",
    )
    parser.add_argument(
        "--only",
        metavar="GROUP",
        help="run only the group cases_GROUP.py: " + ", ".join(groups),
    )
    parser.add_argument(
        "--growth",
        action="store_true",
        help="print the growth table instead of the ratio table",
    )
    parser.add_argument(
        "--plot",
        type=Path,
        metavar="FILE.svg",
        help="with --growth: draw the growth table into FILE (needs matplotlib)",
    )
    parser.add_argument(
        "--limit",
        type=int,
        default=limit,
        metavar="SECONDS",
        help=f"CPU seconds after which a run is killed ({limit})",
    )
    parser.add_argument(
        "--save-inputs",
        type=Path,
        metavar="FOLDER",
        help="write every case's input into FOLDER, one file a case, and stop",
    )
    cases.build_options(parser, "check the options (and find matplotlib for --plot), run nothing")
    args = parser.parse_args()
    if args.only is not None and args.only not in groups:
        parser.error(f"--only {args.only}: no such group (groups: {', '.join(groups)})")
    again = 3 * args.runs if args.again is None else args.again
    if args.runs < 1 or args.limit < 1 or again < 1:
        parser.error("--runs, --again and --limit must be at least 1")
    if args.plot is not None:
        if not args.growth:
            parser.error("--plot draws the growth table: give --growth too")
        find_matplotlib()
        plot_path = args.plot
    if args.check:
        print("bench/run.py: the options are valid; nothing was run")
        return 0
    cases.build = args.build.resolve() if args.build else cases.build
    limit = args.limit
    if not args.no_build:
        cases.build_release()
    sys.path.insert(0, str(ROOT / "tests"))  # tests/suite.py, for the case modules
    modules = [importlib.import_module("cases_" + g) for g in groups if args.only in (None, g)]
    if args.save_inputs:
        return save_inputs(modules, args.save_inputs)
    print(
        f"median of {args.runs} alternated rounds ({again} for a row timed again), release "
        f"build; {machine()}\n"
    )
    table = growth_table if args.growth else ratio_table
    line, status = verdict(table(modules, args.runs, again))
    print(f"\n{line}")
    return status


if __name__ == "__main__":
    sys.exit(main())
