"""The suite's task folders as a build lists them, and the limit that tests
and tools share.

Configuring a build folder writes tasks.json there: each task folder's
task.json (cmake/task.cmake says what it holds) with its "folder" added.
The Python tools read it with load(); the shell scripts ask

  python3 tests/suite.py --tasks FILE fuzz [TARGET]

for a line per fuzz target (or the one named, status 2 for an unknown name):
TARGET DRIVER GROUP DICTIONARY MEMORY HANG_MS START_SEEDS CI_SECONDS, where
MEMORY is afl-fuzz's memory limit in MiB or none, and START_SEEDS the
instance-mode seeds a campaign starts from or all.
"""
import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
# The list of the release build, which the tools read unless told otherwise.
RELEASE_TASKS = ROOT / "build" / "release" / "tasks.json"
# Vertices of the largest instance: the fixed tables of ancestor_span_jump and
# two_source_split (their maxn), the size of the deep and benchmark inputs.
MAX_VERTICES = 200200


def load(path=None):
    """The task folders of a build's tasks.json, in the build's order."""
    path = Path(path or RELEASE_TASKS)
    try:
        return json.loads(path.read_text())["tasks"]
    except FileNotFoundError:
        sys.exit(f"{path} is missing: configure that build first (cmake --preset release)")


def fuzz_targets(tasks):
    """Every fuzz target, with its "group" added."""
    return [
        dict(target, group=task["group"])
        for task in tasks
        for target in task.get("fuzz", {}).get("targets", [])
    ]


def fuzz_line(target):
    fields = [
        target["target"],
        target["driver"],
        target["group"],
        target["dictionary"],
        target.get("memory_mb", "none"),
        target["hang_ms"],
        target.get("start_seeds", "all"),
        target["ci_seconds"],
    ]
    return " ".join(str(field) for field in fields)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tasks", type=Path, help="a build's tasks.json (default: release)")
    parser.add_argument("what", choices=["fuzz"])
    parser.add_argument("target", nargs="?")
    args = parser.parse_args(argv)
    targets = fuzz_targets(load(args.tasks))
    if args.target is not None:
        targets = [t for t in targets if t["target"] == args.target]
        if not targets:
            return 2
    for target in targets:
        print(fuzz_line(target))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
