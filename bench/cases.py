"""What a benchmark case module (bench/cases_GROUP.py) is made of, and where
the benchmarks find the programs.

A module defines cases() -> list of Case, and may define growth() -> list of
Growth. bench/run.py times them; every script of bench/ that runs a program
takes it from the one build folder set here (bench/run.py --build).
"""
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path
from typing import Callable

ROOT = Path(__file__).resolve().parents[1]
build = ROOT / "build" / "release"  # the build the programs come from


@dataclass
class Case:
    name: str
    data: bytes
    programs: list  # names in bin/ or bench/ of the build
    # (program, reference, target[, "memory"]): a CPU-time ratio, or with
    # "memory" a peak-memory ratio; target None only reports.
    ratios: list = field(default_factory=list)
    # A second input: a program named NAME@other in `programs` is NAME run
    # on it, so that a row can set a program against itself elsewhere.
    other: bytes = b""


@dataclass
class Growth:
    program: str
    family: str
    make: Callable[[int], bytes]  # size -> input
    sizes: list  # four doubling sizes, smallest first
    unit: str = "vertices"


def fail(message):
    """Stops with one line and status 3: the build or a program failed."""
    print(f"bench/{Path(sys.argv[0]).name}: {message}", file=sys.stderr)
    sys.exit(3)


def executable(name):
    for folder in ("bin", "bench"):
        path = build / folder / name
        if path.exists():
            return path
    fail(f"no program {name} in the build {build}")


def build_release():
    """Configures and builds the release preset, quietly but for errors."""
    for step in (
        ["cmake", "--preset", "release"],
        ["cmake", "--build", "--preset", "release", "-j4"],
    ):
        if subprocess.run(step, cwd=ROOT, stdout=subprocess.DEVNULL).returncode != 0:
            fail(f"{' '.join(step)} failed")


def build_options(parser, check_help="check the options, run nothing"):
    """The options every benchmark script takes: --no-build, --build DIR and
    --check."""
    parser.add_argument(
        "--no-build",
        action="store_true",
        help="use an existing build (the one of --build)",
    )
    parser.add_argument("--build", type=Path, help="build folder, default build/release")
    parser.add_argument("--check", action="store_true", help=check_help)
