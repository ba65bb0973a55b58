"""Benchmarks under a judge's memory limit: every program on the benchmark
inputs and the queue program on trees above 200,200 vertices, each run
without a limit and under an address-space limit of 256 MiB (RLIMIT_AS, as
`ulimit -v 262144` sets), the two alternated.

A row gives the median CPU time (user + system) of each, their ratio (the
target is at most 1.2), the peak resident memory without the limit and per
vertex, and whether the run under the limit printed the same bytes and
status. A row whose run under the limit ends in `out of memory` says so: it
does not fit, and no ratio is taken.

Exit status: 0 when every input that fits takes at most 1.2 times its CPU
time and prints the same bytes, 1 otherwise, 3 when the build fails.
"""
import argparse
import hashlib
import importlib
import random
import resource
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
HERE = Path(__file__).resolve().parent
sys.path[:0] = [str(HERE), str(ROOT / "tests")]
import cases  # noqa: E402  (the benchmarks' build)
import run  # noqa: E402  (the machine's description)

LIMIT = 256 << 20
TARGET = 1.2
QUEUE = "ancestor_span_queue"


def lines(n, k, edges):
    """One case of the tree format, written to a file piece by piece: the
    largest trees are too big to build as one string."""

    def write(path):
        with open(path, "w") as f:
            f.write(f"1\n{n} {k}\n")
            for i in range(0, len(edges), 1 << 16):
                f.write("".join(f"{u} {v} {w}\n" for u, v, w in edges[i : i + (1 << 16)]))

    return write


def caterpillar(h):
    """The spine edge before each leaf edge, weights 2: every spine vertex
    keeps its leaf's copy of the queue while the spine below is walked."""
    edges = []
    for v in range(1, h):
        edges += [(v, v + 1, 2), (v, h + v, 2)]
    return edges + [(h, 2 * h, 2)]


def random_tree(rng, n, window=None):
    """Vertex x below a random earlier vertex (of the `window` before it):
    height about 35 at 2,000,000 vertices, or about n / 25 with a window of 50."""
    return [
        (
            rng.randint(1 if window is None else max(1, x - window), x - 1),
            x,
            rng.randint(1, 3),
        )
        for x in range(2, n + 1)
    ]


def large_trees():
    """(name, program, vertices, writer) of the queue's trees above 200,200."""
    rng = random.Random(18)
    yield "caterpillar, 600,000 vertices, weight 2, k = 2^62", 600000, lines(
        600000, 2**62, caterpillar(300000)
    )
    for n in (640000, 1000000):
        yield f"star, {n:,} vertices, weights 1-3, k = 5", n, lines(
            n, 5, [(1, x, rng.randint(1, 3)) for x in range(2, n + 1)]
        )
    yield "random tree, 2,000,000 vertices, weights 1-3, k = 2^40", 2000000, lines(
        2000000, 2**40, random_tree(rng, 2000000)
    )
    yield "random tree of height about 78,000 (each parent among the 50 vertices before), 2,000,000 vertices, weights 1-3, k = 2^40", 2000000, lines(
        2000000, 2**40, random_tree(rng, 2000000, 50)
    )
    tree = random_tree(rng, 4000000)
    for k in (40, 62):
        yield f"random tree, 4,000,000 vertices, weights 1-3, k = 2^{k}", 4000000, lines(
            4000000, 2**k, tree
        )


def bench_inputs():
    """(name, programs, vertices, writer) of every benchmark input."""
    for g in sorted(p.stem for p in HERE.glob("cases_*.py")):
        module = importlib.import_module(g)
        for case in module.cases():
            programs = [p for p in case.programs if (cases.build / "bin" / p).exists()]
            yield case.name, programs, None, (
                lambda data: lambda path: Path(path).write_bytes(data)
            )(case.data)


def measure(exe, path, limited):
    """CPU seconds, peak KiB, status, stderr and a digest of stdout."""

    def limits():
        if limited:
            resource.setrlimit(resource.RLIMIT_AS, (LIMIT, LIMIT))

    with open(
        path, "rb"
    ) as src, tempfile.NamedTemporaryFile() as result, tempfile.TemporaryFile() as out:
        p = subprocess.run(
            [str(cases.executable("measure")), result.name, str(exe), "60"],
            stdin=src,
            stdout=out,
            stderr=subprocess.PIPE,
            preexec_fn=limits,
        )
        cpu, peak, _ = open(result.name).read().split()
        out.seek(0)
        digest = hashlib.sha256(out.read()).hexdigest()
    return float(cpu), int(peak), p.returncode, p.stderr, digest


def row(name, prog, vertices, path, runs, first=True):
    exe = cases.executable(prog)
    free, held = [], []
    for _ in range(runs):
        free.append(measure(exe, path, False))
        held.append(measure(exe, path, True))
    f_cpu = statistics.median(r[0] for r in free)
    h_cpu = statistics.median(r[0] for r in held)
    peak = max(r[1] for r in free)
    per = f"{peak * 1024 / vertices:.1f}" if vertices else ""
    f0, h0 = free[0], held[0]
    same = all((r[2], r[4]) == (f0[2], f0[4]) for r in free + held) and h0[3] == f0[3]
    refused = h0[2] == 1 and b"out of memory" in h0[3]
    if refused:
        verdict, ok = "does not fit: " + h0[3].decode().strip().split(": ", 1)[1], True
    else:
        ratio = h_cpu / f_cpu if f_cpu > 0 else 1.0
        ok = same and f0[2] == 0 and round(ratio, 2) <= TARGET
        verdict = f"{ratio:.2f} " + ("met" if ok else "MISSED" if same else "DIFFERENT OUTPUT")
    print(
        f"| {name if first else ''} | {prog} | {f_cpu:.3f} | {h_cpu:.3f} | {verdict} | {peak / 1024:.1f} | {per} |",
        flush=True,
    )
    return ok


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=3, help="alternated pairs of runs (3)")
    parser.add_argument("--only", choices=["bench", "large"], help="one table only")
    cases.build_options(parser)
    args = parser.parse_args()
    if args.check:
        print("bench/memory_limit.py: the options are valid; nothing was run")
        return 0
    cases.build = args.build.resolve() if args.build else cases.build
    if not args.no_build:
        cases.build_release()
    print(f"median of {args.runs} alternated runs, release build; {run.machine()}\n")
    print(
        "| input | program | CPU s | CPU s, 256 MiB | ratio (≤ 1.2) | peak MiB | bytes a vertex |"
    )
    print("|---|---|---|---|---|---|---|")
    ok = True
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder) / "case.in"
        if args.only in (None, "large"):
            for name, vertices, write in large_trees():
                write(path)
                ok &= row(name, QUEUE, vertices, path, args.runs)
        if args.only in (None, "bench"):
            for name, programs, vertices, write in bench_inputs():
                write(path)
                for i, prog in enumerate(programs):
                    ok &= row(name, prog, vertices, path, args.runs, i == 0)
    print("\nall inputs that fit met the target" if ok else "\na target was missed: exit status 1")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
