"""Writes the measured time of every default test into tests/timeouts.json,
from which each build gives its tests a timeout of a few times that time
(CMakeLists.txt, suite_timeouts): a fault that loops ends in seconds.

Each build folder named is a preset's (build/PRESET) whose default tests
have run; ctest keeps every test's mean time in
Testing/Temporary/CTestCostData.txt. The times of that preset are replaced,
those of the others kept; a test of no build named keeps its times. Long
tests (label long) carry timeouts of their own and are left out.

  python3 tests/timeouts.py build/release build/sanitize
"""
import argparse
import json
import math
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
TABLE = ROOT / "tests" / "timeouts.json"


def preset_of(build: Path) -> str:
    cache = (build / "CMakeCache.txt").read_text(errors="replace")
    m = re.search(r"^SUITE_PRESET:STRING=(.*)$", cache, re.M)
    return m.group(1) if m and m.group(1) else build.name


def long_tests(build: Path):
    p = subprocess.run(
        ["ctest", "--test-dir", str(build), "-N", "-L", "long"],
        capture_output=True,
        text=True,
        check=True,
    )
    return set(re.findall(r"Test\s+#\d+: (\S+)", p.stdout))


def measured(build: Path):
    """Test name -> mean seconds, as ctest recorded them."""
    cost = build / "Testing" / "Temporary" / "CTestCostData.txt"
    times = {}
    for line in cost.read_text().splitlines():
        if line.startswith("---"):  # the failed tests follow
            break
        parts = line.split()
        if len(parts) == 3:
            times[parts[0]] = float(parts[2])
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("builds", nargs="+", type=Path, help="build folders whose tests have run")
    args = parser.parse_args()
    table = json.loads(TABLE.read_text()) if TABLE.is_file() else {"seconds": {}}
    seconds = table["seconds"]
    for build in args.builds:
        preset = preset_of(build)
        skip = long_tests(build)
        for name, t in measured(build).items():
            if name not in skip:
                # Up to the next tenth: the table never gives less than was seen.
                seconds.setdefault(name, {})[preset] = math.ceil(t * 10) / 10
        print(f"{build}: {preset}")
    table["seconds"] = {k: dict(sorted(v.items())) for k, v in sorted(seconds.items())}
    lines = ['{"why": ' + json.dumps(table.get("why", "")) + ",", ' "seconds": {']
    rows = [f"  {json.dumps(k)}: {json.dumps(v)}" for k, v in table["seconds"].items()]
    TABLE.write_text("\n".join(lines) + "\n" + ",\n".join(rows) + "\n}}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
