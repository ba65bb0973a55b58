"""Plants each fault of fuzz/faults.json in a scratch copy of the tree and
runs the campaign the table names for it (fuzz/run) until its first finding
or the end of the campaign's time, and says how long the finding took.

The table lists one fault an entry:
  {"id": "short-name", "needs": "size | values", "target": "a fuzz/run target",
   "file": "path from the project root", "find": "text", "replace": "text",
   "fault": "what the planted fault does"}
"find" must occur exactly once in its file. Each fault gets a copy of the
tree (the files git tracks, as they are now, plus new files git does not
ignore) under --scratch, kept for the next run so that its fuzz build stays
incremental; the fault is written into the copy, and the campaign runs
there, with the corpus and seeds of the copy. A finding that a seed already
makes (in the campaign's first pass over its inputs) counts as found at 0 s
and is said so.

  python3 fuzz/hunt.py                     every fault, each for its target's CI time
  python3 fuzz/hunt.py --only ID [ID ...]  some faults
  python3 fuzz/hunt.py --seconds 120       another time for each campaign
  python3 fuzz/hunt.py --bare              campaigns from four instance-mode
                                           seeds alone (FUZZ_SEEDS=bare): what
                                           the fuzzing finds by itself

CI times: each target's ci_seconds in its task.json, as .ci/run runs it
(read from a build's tasks.json, --tasks, the release build's by default). --jobs
campaigns run at once (default 4), each on one core. Exit status 0 when
every fault was found within its time, 1 otherwise.
"""
import argparse
import concurrent.futures
import json
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))
import suite  # noqa: E402
from mutate import sources  # noqa: E402  (the tree's files, as a scratch copy holds them)

ROOT = Path(__file__).resolve().parents[1]
TABLE = ROOT / "fuzz" / "faults.json"


def sync(dest: Path, files):
    """Makes dest's files those of the tree, rewriting only what differs."""
    for rel in files:
        data = (ROOT / rel).read_bytes()
        path = dest / rel
        if not path.is_file() or path.read_bytes() != data:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            shutil.copymode(ROOT / rel, path)


def stat(path: Path, key):
    m = re.search(rf"^{key}\s*:\s*(\S+)", path.read_text(), re.M) if path.is_file() else None
    return m.group(1) if m else None


def hunt(fault, scratch: Path, files, seconds, bare):
    """Runs one fault's campaign; returns (found, seconds or None, how, log)."""
    copy = scratch / fault["id"]
    sync(copy, files)
    target = copy / fault["file"]
    text = target.read_text()
    target.write_text(text.replace(fault["find"], fault["replace"]))
    env = dict(
        os.environ,
        FUZZ_JOBS="1",
        FUZZ_PROGRESS="0",
        AFL_BENCH_UNTIL_CRASH="1",
        FUZZ_SEEDS="bare" if bare else "all",
    )
    started = time.time()
    p = subprocess.run(
        [str(copy / "fuzz" / "run"), fault["target"], str(seconds)],
        cwd=copy,
        env=env,
        capture_output=True,
        text=True,
        stdin=subprocess.DEVNULL,
    )
    target.write_text(text)
    out = copy / "build" / "fuzz-out" / fault["target"] / "out" / "default"
    log = p.stdout + p.stderr
    afl_log = out.parent.parent / "afl.log"
    afl = afl_log.read_text(errors="replace") if afl_log.is_file() else ""
    # Seeds that crash or hang are skipped, and when all of them do, afl-fuzz
    # stops: found either way.
    seeds = re.findall(r"Test case '\S*?orig:([^']+)' results in a (?:crash|timeout)", afl)
    if not seeds and (
        "fuzz/run: afl-fuzz failed" in log or (p.returncode != 0 and "crashes" not in log)
    ):
        return False, None, f"the campaign failed ({time.time() - started:.0f} s)", log
    if seeds:
        given = out.parent.parent / "in"
        kinds = {
            "instance-mode" if (given / s).read_bytes()[:1] >= b"\xe0" else "text"
            for s in seeds
            if (given / s).is_file()
        }
        return True, 0.0, f"by {len(seeds)} seeds ({', '.join(sorted(kinds))}), before fuzzing", log
    crashes = sorted((out / "crashes").glob("id:*")) + sorted((out / "hangs").glob("id:*"))
    if not crashes:
        return False, None, f"not found in {seconds} s", log
    start = int(stat(out / "fuzzer_stats", "start_time") or 0)
    first = min(f.stat().st_mtime for f in crashes)
    kind = "a hang" if "hangs" in str(crashes[0].parent) else "a finding"
    return True, max(0.0, first - start), f"{kind}, by fuzzing", log


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", nargs="+", metavar="ID")
    parser.add_argument("--seconds", type=int, help="each campaign's time (default: its CI time)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--bare", action="store_true", help="no corpus and no seeds")
    parser.add_argument("--scratch", type=Path, default=ROOT / "build" / "hunt")
    parser.add_argument("--tasks", type=Path, help="a build's tasks.json (default: release)")
    args = parser.parse_args()
    ci_seconds = {t["target"]: t["ci_seconds"] for t in suite.fuzz_targets(suite.load(args.tasks))}
    args.scratch = args.scratch.resolve()
    faults = json.loads(TABLE.read_text())["faults"]
    if args.only:
        unknown = set(args.only) - {f["id"] for f in faults}
        if unknown:
            print(f"no such fault: {' '.join(sorted(unknown))}", file=sys.stderr)
            return 2
        faults = [f for f in faults if f["id"] in args.only]
    bad = [
        f["id"]
        for f in faults
        if (ROOT / f["file"]).read_text().count(f["find"]) != 1 or f["target"] not in ci_seconds
    ]
    if bad:
        print(
            f"the text to replace is not found exactly once, or the target is unknown: "
            f"{' '.join(bad)}",
            file=sys.stderr,
        )
        return 2
    files = sources()
    args.scratch.mkdir(parents=True, exist_ok=True)
    missed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        runs = {
            f["id"]: pool.submit(
                hunt, f, args.scratch, files, args.seconds or ci_seconds[f["target"]], args.bare
            )
            for f in faults
        }
        for f in faults:
            found, after, how, log = runs[f["id"]].result()
            seconds = args.seconds or ci_seconds[f["target"]]
            when = f"found after {after:.0f} s" if found else "MISSED"
            print(
                f"{f['id']} ({f['needs']}, {f['target']}, {seconds} s): {when}, {how}", flush=True
            )
            if not found:
                missed += 1
                if "failed" in how:
                    print(log[-2000:])
    print(f"{len(faults) - missed} of {len(faults)} faults found")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
