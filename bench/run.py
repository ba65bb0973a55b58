"""Benchmarks: CPU time as ratios to floor programs, and peak memory.

Builds the release preset, then for every case of every bench/cases_*.py
module runs the case's programs alternately, --runs times each, and prints
the median CPU time (user + system) of each as a ratio to the case's
references, and its peak resident memory. Ratios of programs run side by side
in one run are what these numbers mean; absolute times are not reported.

A module defines cases() -> list of Case.
"""
import argparse
import importlib
import os
import statistics
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
build = ROOT / "build" / "release"


@dataclass
class Case:
    name: str
    data: bytes
    programs: list                      # names in bin/ or bench/ of the build
    # (program, reference, target[, "memory"]): a CPU-time ratio, or with
    # "memory" a peak-memory ratio; target None only reports.
    ratios: list = field(default_factory=list)


def executable(name):
    for folder in ("bin", "bench"):
        path = build / folder / name
        if path.exists():
            return path
    sys.exit(f"no program {name} in the build")


def measure(exe, input_path):
    """CPU seconds and peak resident kilobytes of one run, taken by the small
    bench/measure launcher so that this script's own size stays out of it."""
    with open(input_path, "rb") as src, tempfile.NamedTemporaryFile() as result:
        p = subprocess.run([str(executable("measure")), result.name, str(exe)], stdin=src,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        if p.returncode != 0 or p.stderr:
            sys.exit(f"{exe.name} failed (status {p.returncode}): {p.stderr[:200]!r}")
        cpu, peak = open(result.name).read().split()
    return float(cpu), int(peak)


def run_case(case, runs):
    times = {p: [] for p in case.programs}
    peak = {p: 0 for p in case.programs}
    with tempfile.NamedTemporaryFile() as f:
        f.write(case.data)
        f.flush()
        exes = {p: executable(p) for p in case.programs}
        for _ in range(runs):
            for p in case.programs:
                cpu, rss = measure(exes[p], f.name)
                times[p].append(cpu)
                peak[p] = max(peak[p], rss)
    return {p: statistics.median(t) for p, t in times.items()}, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--only", help="run only the cases_<name>.py module")
    parser.add_argument("--no-build", action="store_true",
                        help="use an existing build (the one of --build)")
    parser.add_argument("--build", type=Path, help="build folder, default build/release")
    args = parser.parse_args()
    global build
    build = args.build.resolve() if args.build else build
    if not args.no_build:
        subprocess.run(["cmake", "--preset", "release"], cwd=ROOT, check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", "--preset", "release"], cwd=ROOT, check=True,
                       stdout=subprocess.DEVNULL)
    sys.path.insert(0, str(Path(__file__).resolve().parent))
    modules = sorted(p.stem for p in Path(__file__).parent.glob("cases_*.py"))
    if args.only:
        modules = [m for m in modules if m == "cases_" + args.only]
    print(f"median of {args.runs} alternated runs\n")
    print("| input | program | reference | measure | ratio | target | peak MB (program / reference) |")
    print("|---|---|---|---|---|---|---|")
    all_met = True
    for module in modules:
        for case in importlib.import_module(module).cases():
            cpu, peak = run_case(case, args.runs)
            for prog, ref, target, *kind in case.ratios:
                of = peak if kind == ["memory"] else cpu
                ratio = of[prog] / of[ref]
                met = target is None or ratio <= target
                all_met &= met
                mark = "" if target is None else f"≤ {target}" + ("" if met else " MISSED")
                print(f"| {case.name} | {prog} | {ref} | {'memory' if kind else 'CPU'} | "
                      f"{ratio:.2f} | {mark} | {peak[prog] / 1024:.1f} / {peak[ref] / 1024:.1f} |",
                      flush=True)
    return 0 if all_met else 1


if __name__ == "__main__":
    sys.exit(main())
