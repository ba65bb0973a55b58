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

A run that uses more than --limit CPU seconds is killed; its program is not
run again on that input, and its row shows a lower bound.

Exit status: 0 when every target is met, 1 when one is missed (a ratio above
its target, a growth exponent above 1.15, a run killed at the limit), 2 on a
usage error (an --only that names no group), 3 when the build or a program
fails. The last line of the output says which.

A module defines cases() -> list of Case, and may define growth() -> list of
Growth.
"""
import argparse
import importlib
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable

ROOT = Path(__file__).resolve().parents[1]
HERE = Path(__file__).resolve().parent
build = ROOT / "build" / "release"
limit = 10  # CPU seconds a run may take; set by --limit
plot_path = None  # where --plot draws the growth table
GROWTH_TARGET = 1.15


@dataclass
class Case:
    name: str
    data: bytes
    programs: list                      # names in bin/ or bench/ of the build
    # (program, reference, target[, "memory"]): a CPU-time ratio, or with
    # "memory" a peak-memory ratio; target None only reports.
    ratios: list = field(default_factory=list)


@dataclass
class Growth:
    program: str
    family: str
    make: Callable[[int], bytes]        # size -> input
    sizes: list                         # four doubling sizes, smallest first
    unit: str = "vertices"


def executable(name):
    for folder in ("bin", "bench"):
        path = build / folder / name
        if path.exists():
            return path
    fail(f"no program {name} in the build {build}")


def fail(message):
    print(f"bench/run.py: {message}", file=sys.stderr)
    sys.exit(3)


def measure(exe, input_path):
    """CPU seconds, peak resident kilobytes and whether the run was killed at
    the limit, taken by the small bench/measure launcher so that this script's
    own size stays out of the peak."""
    with open(input_path, "rb") as src, tempfile.NamedTemporaryFile() as result:
        p = subprocess.run([str(executable("measure")), result.name, str(exe), str(limit)],
                           stdin=src, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        cpu, peak, signal = open(result.name).read().split()
    killed = int(signal) in (24, 9)  # SIGXCPU, or SIGKILL at the hard limit
    if not killed and (p.returncode != 0 or p.stderr):
        fail(f"{exe.name} failed (status {p.returncode}): {p.stderr[:200]!r}")
    return float(cpu), int(peak), killed


@dataclass
class Result:
    cpu: float = math.nan               # median CPU seconds; nan when killed
    peak: int = 0                       # largest peak over the runs, KiB
    killed: bool = False
    times: list = field(default_factory=list)  # CPU seconds of each round, in order


def run_alternated(jobs, path_of, runs):
    """Runs every job (name -> executable) `runs` times in turn, A B C A B C,
    on the input file path_of(name); a job killed at the limit is dropped."""
    times = {j: [] for j in jobs}
    res = {j: Result() for j in jobs}
    for _ in range(runs):
        for j, exe in jobs.items():
            if res[j].killed:
                continue
            cpu, peak, killed = measure(exe, path_of(j))
            res[j].peak = max(res[j].peak, peak)
            if killed:
                res[j].killed = True
            else:
                times[j].append(cpu)
    for j in jobs:
        if not res[j].killed:
            res[j].cpu = statistics.median(times[j])
            res[j].times = times[j]
    return res


def run_case(case, runs):
    with tempfile.NamedTemporaryFile() as f:
        f.write(case.data)
        f.flush()
        return run_alternated({p: executable(p) for p in case.programs}, lambda _: f.name, runs)


def mib(kib):
    return f"{kib / 1024:.1f}"


def within(value, target):
    """Whether value, rounded to the two decimals it is printed with, meets
    target: a ratio printed 1.30 meets a target of 1.3."""
    return round(value, 2) <= target


def paired(a, b):
    """The median over the rounds of the ratio of two programs' CPU times in
    the same round. The machine's speed changes from one moment to the next
    (by a third and more, on a shared virtual machine): a run of each in one
    round sees nearly the same speed, while the medians of the two lists
    taken apart may come from different speeds."""
    return statistics.median(x / y for x, y in zip(a, b))


def ratio_row(case, res, prog, ref, target, kind):
    """One table row, and whether its target is met."""
    memory = kind == ["memory"]
    a, b = res[prog], res[ref]
    if memory:
        ratio = a.peak / b.peak
        text = ("≥ " if a.killed else "") + f"{ratio:.2f}"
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
    mark = "" if target is None else f"≤ {target}" + ("" if met else " MISSED")
    print(f"| {case.name} | {prog} | {ref} | {'memory' if memory else 'CPU'} | {text} | {mark} | "
          f"{mib(a.peak)} / {mib(b.peak)} |", flush=True)
    return met


def ratio_table(modules, runs):
    print("| input | program | reference | measure | ratio | target | "
          "peak MiB (program / reference) |")
    print("|---|---|---|---|---|---|---|")
    targets = missed = 0
    for module in modules:
        for case in module.cases():
            res = run_case(case, runs)
            for prog, ref, target, *kind in case.ratios:
                met = ratio_row(case, res, prog, ref, target, kind)
                targets += target is not None
                missed += not met
    return targets, missed


def slope(xs, ys):
    """Least-squares slope of log y over log x."""
    # A time that reads 0 has no logarithm: it counts as a millisecond.
    lx, ly = [math.log(x) for x in xs], [math.log(max(y, 1e-3)) for y in ys]
    mx, my = statistics.fmean(lx), statistics.fmean(ly)
    return sum((a - mx) * (b - my) for a, b in zip(lx, ly)) / sum((a - mx) ** 2 for a in lx)


def growth_row(g, runs):
    """Runs one program on the four sizes alternately; a size killed at the
    limit and every larger one are left out of the fit (and not run)."""
    exe = executable(g.program)
    with tempfile.TemporaryDirectory() as folder:
        paths = {}
        for size in g.sizes:
            paths[size] = os.path.join(folder, str(size))
            Path(paths[size]).write_bytes(g.make(size))
        res = {size: Result() for size in g.sizes}
        live = list(g.sizes)
        times = {size: [] for size in g.sizes}
        for _ in range(runs):
            for size in list(live):
                if size not in live:
                    continue
                cpu, peak, killed = measure(exe, paths[size])
                res[size].peak = max(res[size].peak, peak)
                if killed:
                    res[size].killed = True
                    live = [s for s in live if s < size]
                else:
                    times[size].append(cpu)
        for size in g.sizes:
            if times[size] and not res[size].killed:
                res[size].cpu = statistics.median(times[size])
    done = [s for s in g.sizes if not math.isnan(res[s].cpu)]
    cpu_text = ", ".join(f"{res[s].cpu:.3f}" if s in done else
                         f"> {limit} (killed)" if res[s].killed else "not run" for s in g.sizes)
    mem_text = ", ".join(mib(res[s].peak) if res[s].peak else "-" for s in g.sizes)
    e_cpu = slope(done, [res[s].cpu for s in done]) if len(done) >= 2 else math.nan
    e_mem = slope(done, [res[s].peak for s in done]) if len(done) >= 2 else math.nan
    met = len(done) == len(g.sizes) and within(e_cpu, GROWTH_TARGET)
    fitted = "" if len(done) == len(g.sizes) else f" (over {len(done)} sizes)"
    mark = f"≤ {GROWTH_TARGET}" + ("" if met else " MISSED")
    sizes = ", ".join(f"{s:,}" for s in g.sizes)
    print(f"| {g.program} | {g.family} | {sizes} {g.unit} | {cpu_text} | {mem_text} | "
          f"{e_cpu:.2f}{fitted} | {abs(e_mem) if abs(e_mem) < 0.005 else e_mem:.2f} | {mark} |",
          flush=True)
    return met, Line(g, done, [res[s].cpu for s in done], [res[s].peak / 1024 for s in done],
                     e_cpu, e_mem)


@dataclass
class Line:
    """One row of the growth table, as drawn: the sizes that finished."""
    growth: Growth
    sizes: list
    cpu: list                           # median CPU seconds
    peak: list                          # MiB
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
        label = (f"{g.program}: {g.family} ({g.unit}); exponent CPU {line.e_cpu:.2f}, "
                 f"memory {abs(line.e_mem) if abs(line.e_mem) < 0.005 else line.e_mem:.2f}")
        cpu.loglog(line.sizes, line.cpu, marker="o", label=label)
        mem.loglog(line.sizes, line.peak, marker="o")
    for axes, title in [(cpu, "CPU time, s (median of the runs)"),
                        (mem, "peak resident memory, MiB")]:
        axes.set_title(title)
        axes.set_xlabel("input size, in the unit the legend gives")
        axes.grid(True, which="both", alpha=0.3)
        # Plain numbers at 1, 2, 3 and 5 times each power of ten: a memory axis
        # spans less than two decades, where powers of ten alone say little.
        axes.yaxis.set_major_locator(matplotlib.ticker.LogLocator(subs=(1, 2, 3, 5)))
        axes.yaxis.set_major_formatter(matplotlib.ticker.FormatStrFormatter("%g"))
        axes.yaxis.set_minor_formatter(matplotlib.ticker.NullFormatter())
    fig.legend(loc="lower center", ncol=1, fontsize="small", frameon=False,
               title="exponent: least-squares slope of log cost over log size (1 is linear)")
    fig.subplots_adjust(left=0.07, right=0.98, top=0.95, bottom=0.38, wspace=0.2)
    fig.savefig(path, metadata={"Date": None})


def growth_table(modules, runs):
    print("| program | input | sizes | CPU s (median) | peak MiB | exponent CPU | "
          "exponent memory | target (CPU) |")
    print("|---|---|---|---|---|---|---|---|")
    targets = missed = 0
    lines = []
    for module in modules:
        for g in getattr(module, "growth", lambda: [])():
            met, line = growth_row(g, runs)
            targets += 1
            missed += not met
            lines.append(line)
    if plot_path:
        plot(lines, plot_path)
        print(f"\ndrawn into {plot_path}")
    return targets, missed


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


def machine():
    model = "unknown CPU"
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
        mem = next(int(line.split()[1]) for line in open("/proc/meminfo")
                   if line.startswith("MemTotal"))
        memory = f", {mem / 2**20:.0f} GiB"
    except (OSError, StopIteration):
        memory = ""
    load = ", load average {:.1f}".format(os.getloadavg()[0])
    return f"{model}, {os.cpu_count()} CPUs{memory}{load}"


def main():
    global build, limit, plot_path
    groups = sorted(p.stem[len("cases_"):] for p in HERE.glob("cases_*.py"))
    parser = argparse.ArgumentParser(
        description=__doc__.split("\n\n")[0],
        epilog="Exits with status 1 when a target is missed, 2 on a usage error, 3 when the "
               "build or a program fails; 0 when every target is met.")
    parser.add_argument("--runs", type=int, default=7, help="alternated runs per program (7)")
    parser.add_argument("--only", metavar="GROUP",
                        help="run only the group cases_GROUP.py: " + ", ".join(groups))
    parser.add_argument("--growth", action="store_true",
                        help="print the growth table instead of the ratio table")
    parser.add_argument("--plot", type=Path, metavar="FILE.svg",
                        help="with --growth: draw the growth table into FILE (needs matplotlib)")
    parser.add_argument("--limit", type=int, default=limit, metavar="SECONDS",
                        help=f"CPU seconds after which a run is killed ({limit})")
    parser.add_argument("--save-inputs", type=Path, metavar="FOLDER",
                        help="write every case's input into FOLDER, one file a case, and stop")
    parser.add_argument("--no-build", action="store_true",
                        help="use an existing build (the one of --build)")
    parser.add_argument("--build", type=Path, help="build folder, default build/release")
    args = parser.parse_args()
    if args.only is not None and args.only not in groups:
        parser.error(f"--only {args.only}: no such group (groups: {', '.join(groups)})")
    if args.runs < 1 or args.limit < 1:
        parser.error("--runs and --limit must be at least 1")
    if args.plot is not None:
        if not args.growth:
            parser.error("--plot draws the growth table: give --growth too")
        try:
            import matplotlib  # noqa: F401  (checked before the runs, not after)
        except ImportError:
            parser.error(f"--plot needs matplotlib, which {sys.executable} cannot import "
                         "(Debian: the package python3-matplotlib, for /usr/bin/python3)")
        plot_path = args.plot
    build = args.build.resolve() if args.build else build
    limit = args.limit
    if not args.no_build:
        for step in (["cmake", "--preset", "release"],
                     ["cmake", "--build", "--preset", "release", "-j8"]):
            if subprocess.run(step, cwd=ROOT, stdout=subprocess.DEVNULL).returncode != 0:
                fail(f"{' '.join(step)} failed")
    sys.path[:0] = [str(HERE), str(ROOT / "tests")]  # the case modules and tests/suite.py
    # The case modules import this script as `run`: they must share its
    # settings (the build of --build), not load a second copy of it.
    sys.modules.setdefault("run", sys.modules[__name__])
    modules = [importlib.import_module("cases_" + g) for g in groups
               if args.only in (None, g)]
    if args.save_inputs:
        return save_inputs(modules, args.save_inputs)
    print(f"median of {args.runs} alternated rounds, release build; {machine()}\n")
    table = growth_table if args.growth else ratio_table
    targets, missed = table(modules, args.runs)
    print()
    if missed:
        print(f"{missed} of {targets} targets missed: exit status 1")
        return 1
    print(f"all {targets} targets met")
    return 0


if __name__ == "__main__":
    sys.exit(main())
