"""Replays the fuzz corpus and the fresh seeds through the fuzz drivers of
this build.

Each driver judges every input of its group (the committed corpus, then the
seeds that seeds.py makes, the trees and graphs of thousands of vertices
among them) against its reference, all of them one after the other in one
process, as a campaign runs them: a wrong answer, a wrong fault line or a
lost reset makes it abort and say which input and why. The seeds include
inputs of the drivers' instance mode, so that the instances they build,
200,200 vertices and a million words among them, are judged on every
platform that runs the drivers, under its emulator (--emulator) for a cross
build. Every run has an 8 MiB stack limit. Under the sanitizer preset the
programs inside the drivers carry the sanitizers too.
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # suite
import seeds  # noqa: E402
import suite  # noqa: E402

TIMEOUT = 120
STACK = 8 << 20  # a default shell's stack limit, as in a campaign


# glibc keeps the stacks of finished threads and gives one to a new thread
# that asks for up to a quarter as much: a walk would run on more stack than
# it reserved, and a stack reserved too small would go unseen. With no cache
# every walk's thread gets the stack it asks for.
ENV = dict(
    os.environ,
    GLIBC_TUNABLES="glibc.pthread.stack_cache_size=0"
    + (":" + os.environ["GLIBC_TUNABLES"] if os.environ.get("GLIBC_TUNABLES") else ""),
)


def limit_stack():
    resource.setrlimit(resource.RLIMIT_STACK, (STACK, STACK))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--corpus", required=True, type=Path)
    parser.add_argument("--drivers", required=True, type=Path, help="the folder of the drivers")
    parser.add_argument("--tasks", type=Path, help="the build's tasks.json (default: release)")
    parser.add_argument(
        "--emulator",
        action="append",
        default=[],
        help="a word of the command that runs a cross build's programs",
    )
    parser.add_argument(
        "--instances",
        type=int,
        help="replay only the first N instance-mode seeds of each group "
        "(an emulator runs the largest instances ten times slower)",
    )
    args, _ = parser.parse_known_args()
    failures = 0
    made = tempfile.TemporaryDirectory()
    for task in suite.load(args.tasks):
        group = task["group"]
        drivers = [target["driver"] for target in task.get("fuzz", {}).get("targets", [])]
        if not drivers:
            continue
        files = sorted(str(p) for p in (args.corpus / group).glob("*"))
        if not files:
            print(f"FAIL {group}: the corpus is empty")
            failures += 1
            continue
        seeds.write(task, Path(made.name) / group, args.instances)
        files += sorted(str(p) for p in (Path(made.name) / group).glob("*"))
        for driver in drivers:
            if not (args.drivers / driver).exists():
                print(f"{driver}: not built on this platform")
                continue
            try:
                res = subprocess.run(
                    [*args.emulator, str(args.drivers / driver)] + files,
                    stdin=subprocess.DEVNULL,
                    capture_output=True,
                    timeout=TIMEOUT,
                    env=ENV,
                    preexec_fn=limit_stack,
                )
            except subprocess.TimeoutExpired:
                print(f"FAIL {driver}: ran longer than {TIMEOUT} s on {len(files)} inputs")
                failures += 1
                continue
            if res.returncode != 0:
                failures += 1
                print(f"FAIL {driver} (status {res.returncode}):")
                print(res.stderr.decode("latin-1")[-3000:])
            else:
                print(f"{driver}: {len(files)} inputs of {group} judged right")
    made.cleanup()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
