"""Mutation run: plants each fault of a table in a scratch copy of the tree,
builds it (release) and runs the default tests of the folders whose programs
the fault reaches; a fault that every test lets through survives.

The table (tests/mutants.json by default) lists one fault an entry:
  {"id": "short-name", "kind": "comparison | bound | reset | check | variable
                               | width | memory | stream | fault line",
   "file": "path from the project root", "find": "text", "replace": "text",
   "fault": "what the planted fault does",
   "equivalent": "why no input can tell it apart"}     only for such a fault
"find" must occur exactly once in its file: a text that is not found, or
found twice, is an error of the table (the code has moved on), never a pass,
and so is a fault that does not build. An equivalent fault must survive;
every other one must be killed.

The working tree is never touched: each of --jobs workers keeps a copy of it
(the files git tracks, as they are now, plus new files git does not ignore)
with a release build, under --scratch, which a later run reuses. A fault is
written into a worker's copy, the copy is built, the tests run with
`ctest -R '^GROUP\\.' -LE long --stop-on-failure`, and the file is put back.
First the unchanged copies must pass those tests: a suite that fails on its
own would kill every fault.

  python3 tests/mutate.py                       the whole table
  python3 tests/mutate.py --only ID [ID ...]    some faults
  python3 tests/mutate.py --check               only that every text is found

Prints one line a fault and the kill rate: killed / (all - equivalent).
Exit status 0 when every fault is as the table says, 1 otherwise.
"""
import argparse
import json
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

import suite

ROOT = Path(__file__).resolve().parents[1]
TABLE = ROOT / "tests" / "mutants.json"
KINDS = {"comparison", "bound", "reset", "check", "variable", "width", "memory", "stream",
         "fault line"}
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def sources():
    """The files of the tree, as paths relative to ROOT."""
    try:
        listed = subprocess.run(["git", "ls-files", "-z", "--cached", "--others",
                                 "--exclude-standard"], cwd=ROOT, capture_output=True,
                                check=True).stdout
        return [Path(p) for p in listed.decode().split("\0") if p and (ROOT / p).is_file()]
    except (OSError, subprocess.CalledProcessError):
        return [p.relative_to(ROOT) for p in ROOT.rglob("*")
                if p.is_file() and "build" not in p.relative_to(ROOT).parts
                and ".git" not in p.parts]


def reach():
    """For each group, the files its programs are compiled from: their
    sources and every header of the tree they include, however deep."""
    def closure(path, seen):
        if path in seen or not (ROOT / path).is_file():
            return
        seen.add(path)
        for name in INCLUDE.findall((ROOT / path).read_text(errors="replace")):
            closure(name, seen)
    files = {}
    for group, progs in suite.GROUPS.items():
        seen = set()
        for prog in progs:
            closure(f"{suite.FOLDERS[group]}/{prog}.cpp", seen)
        files[group] = seen
    return files


def load(table):
    """The table's entries, and the problems of each (id -> [sentences])."""
    entries = json.loads(table.read_text())["mutants"]
    problems = {}
    ids = set()
    for e in entries:
        found = []
        for key in ("id", "kind", "file", "find", "replace", "fault"):
            if not isinstance(e.get(key), str):
                found.append(f"no {key}")
        if found:
            problems[str(e.get("id"))] = found
            continue
        if e["id"] in ids:
            found.append("the id is used twice")
        ids.add(e["id"])
        if e["kind"] not in KINDS:
            found.append(f"kind {e['kind']!r} is none of {sorted(KINDS)}")
        path = ROOT / e["file"]
        text = path.read_text() if path.is_file() else None
        if text is None:
            found.append(f"{e['file']} does not exist")
        elif text.count(e["find"]) != 1:
            found.append(f"the text to replace occurs {text.count(e['find'])} times in "
                         f"{e['file']}, not once: {e['find']!r}")
        if e["find"] == e["replace"]:
            found.append("the replacement is the text itself")
        if found:
            problems[e["id"]] = found
    return entries, problems


class Worker:
    """A copy of the tree under dir/src with its release build."""

    def __init__(self, dir: Path, files):
        self.src = dir / "src"
        self.build = self.src / "build" / "release"
        self.log = dir.parent / "logs"
        self.files = files

    def sync(self):
        """Makes the copy's files those of the tree, rewriting only what
        differs, so that the build stays incremental."""
        keep = set()
        for rel in self.files:
            keep.add(rel)
            data = (ROOT / rel).read_bytes()
            dest = self.src / rel
            if not dest.is_file() or dest.read_bytes() != data:
                dest.parent.mkdir(parents=True, exist_ok=True)
                dest.write_bytes(data)
                shutil.copymode(ROOT / rel, dest)
        for path in self.src.rglob("*"):
            rel = path.relative_to(self.src)
            if path.is_file() and rel.parts[0] != "build" and rel not in keep:
                path.unlink()

    def run(self, argv, timeout=None):
        return subprocess.run(argv, cwd=self.src, capture_output=True, text=True,
                              timeout=timeout, stdin=subprocess.DEVNULL)

    def configure(self):
        argv = ["cmake", "--preset", "release"]
        if shutil.which("ninja") and not (self.build / "CMakeCache.txt").exists():
            argv += ["-G", "Ninja"]
        p = self.run(argv)
        if p.returncode != 0:
            sys.exit(f"configuring {self.src} failed:\n{p.stdout}{p.stderr}")

    def compile(self, jobs):
        """Builds the copy; the compiler's complaint when that fails."""
        p = self.run(["cmake", "--build", str(self.build), "-j", str(jobs)])
        return None if p.returncode == 0 else (p.stdout + p.stderr)[-3000:]

    def test(self, groups, timeout, jobs=1, stop=True):
        """Runs the default tests of groups; returns the names of the tests
        that failed (empty when all passed) and ctest's output."""
        argv = ["ctest", "--test-dir", str(self.build), "-LE", "long", "-R",
                "^(" + "|".join(sorted(groups)) + r")\.", "--timeout", str(timeout),
                "-j", str(jobs), "--output-on-failure"]
        if stop:
            argv.append("--stop-on-failure")
        p = self.run(argv)
        failed = re.findall(r"^\s*\d+ - (\S+) \(", p.stdout, re.M)
        if p.returncode != 0 and not failed:
            failed = ["ctest"]
        return failed, p.stdout + p.stderr

    def plant(self, entry, text):
        """Writes text into the copy of entry's file, with a fresh time so
        that the build sees the change whatever the clock's grain."""
        dest = self.src / entry["file"]
        dest.write_text(text)
        stamp = time.time_ns() + 1_000_000_000
        os.utime(dest, ns=(stamp, stamp))


def run_one(worker, entry, groups, timeout):
    """Plants entry in worker's copy: (result, details)."""
    original = (worker.src / entry["file"]).read_text()  # as the copy was synced
    try:
        worker.plant(entry, original.replace(entry["find"], entry["replace"], 1))
        trouble = worker.compile(1)
        if trouble:
            said = [line for line in trouble.splitlines() if "error" in line]
            return "error", "does not build: " + (said or trouble.strip().splitlines())[0]
        start = time.time()
        failed, output = worker.test(groups, timeout)
        (worker.log / f"{entry['id']}.txt").write_text(output)
        spent = f"{time.time() - start:.0f} s"
        if failed:
            return "killed", f"by {failed[0]} ({spent})"
        return "survived", f"all tests of {', '.join(sorted(groups))} pass ({spent})"
    finally:
        worker.plant(entry, original)


def verdict(entry, result):
    """Whether the result is what the table says of the fault."""
    if "equivalent" in entry:
        return result == "survived"
    return result == "killed"


def prepare(workers, jobs, groups, timeout):
    """Makes the copies the tree as it is and builds them side by side; the
    first must then pass, unchanged, every test the faults will run."""
    per = max(1, jobs // len(workers))
    for w in workers:
        w.sync()
        w.configure()
    errors = [None] * len(workers)

    def build(i):
        errors[i] = workers[i].compile(per)
    threads = [threading.Thread(target=build, args=(i,)) for i in range(len(workers))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if any(errors):
        sys.exit("the unchanged tree does not build:\n" + next(e for e in errors if e))
    failed, output = workers[0].test(groups, timeout, jobs=jobs, stop=False)
    if failed:
        print(output)
        sys.exit(f"the unchanged tree fails {', '.join(failed)}: no fault can be judged")


def try_all(workers, plan, timeout):
    """Tries every (entry, groups) of plan, each worker one fault at a time;
    prints each result as it comes and returns them by id."""
    todo = queue.Queue()
    for item in plan:
        todo.put(item)
    results = {}
    lock = threading.Lock()

    def serve(worker):
        while True:
            try:
                entry, groups = todo.get_nowait()
            except queue.Empty:
                return
            try:
                result = run_one(worker, entry, groups, timeout)
            except Exception as error:  # a hung build or ctest: the table cannot judge it
                result = ("error", f"{type(error).__name__}: {error}")
            with lock:
                results[entry["id"]] = result
                mark = ""
                if not verdict(entry, result[0]):
                    mark = "   <-- " + ("marked equivalent" if "equivalent" in entry else
                                        "SURVIVES" if result[0] == "survived" else "ERROR")
                print(f"{result[0]:8} {entry['id']:34} {result[1]}{mark}", flush=True)
    threads = [threading.Thread(target=serve, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    for w in workers:  # the copies as the tree is, for the next run
        w.sync()
    return results


def summary(entries, plan, problems, results):
    """Prints what is not as the table says and the kill rate; returns how
    many entries are wrong."""
    print()
    wrong = errors = 0
    for e in entries:
        for p in problems.get(str(e.get("id")), []):
            wrong += 1
            errors += 1
            print(f"ERROR    {e.get('id')}: {p}")
    by_kind = {}
    killed = survived = equivalent = 0
    for e, _ in plan:
        result = results[e["id"]][0]
        if result == "error":
            wrong += 1
            errors += 1
            continue
        if "equivalent" in e:
            equivalent += 1
            if result != "survived":
                wrong += 1
                print(f"KILLED   {e['id']}, marked equivalent: {e['equivalent']}")
            continue
        tally = by_kind.setdefault(e["kind"], [0, 0])
        tally[0] += 1
        if result == "killed":
            killed += 1
            tally[1] += 1
        else:
            survived += 1
            wrong += 1
            print(f"SURVIVED {e['id']} ({e['file']}): {e['fault']}")
    print("killed by kind: " + ", ".join(f"{k} {c[1]}/{c[0]}" for k, c in sorted(by_kind.items())))
    judged = killed + survived
    rate = f"{100 * killed / judged:.1f}%" if judged else "none"
    print(f"{len(entries)} faults: {killed} killed, {survived} survived, {equivalent} equivalent, "
          f"{errors} errors; kill rate {killed}/{judged} = {rate}")
    return wrong


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", type=Path, default=TABLE, help="the table of faults")
    parser.add_argument("--scratch", type=Path,
                        help="folder of the copies, kept for the next run (default: a "
                        "temporary folder, removed at the end)")
    parser.add_argument("--jobs", type=int, default=4, help="faults tried side by side")
    parser.add_argument("--timeout", type=int, default=120, help="seconds a test may take")
    parser.add_argument("--only", nargs="+", metavar="ID", help="try only these faults")
    parser.add_argument("--check", action="store_true",
                        help="only check that every text of the table is found once")
    args = parser.parse_args()

    entries, problems = load(args.table)
    if args.only:
        unknown = set(args.only) - {e.get("id") for e in entries}
        if unknown:
            sys.exit(f"no such fault: {', '.join(sorted(unknown))}")
        entries = [e for e in entries if e.get("id") in args.only]
    reached = reach()
    plan = []
    for e in entries:
        if e.get("id") in problems:
            continue
        groups = {g for g, files in reached.items() if e["file"] in files}
        if groups and e["file"].startswith("common/"):
            groups.add("common")  # the tests of common/ itself, named common.*
        if not groups:
            problems[e["id"]] = [f"{e['file']} is in no program's build"]
            continue
        plan.append((e, groups))
    if args.check:
        bad = [e for e in entries if str(e.get("id")) in problems]
        for e in bad:
            for p in problems[str(e.get("id"))]:
                print(f"ERROR {e.get('id')}: {p}")
        print(f"{len(entries)} faults, {len(bad)} with errors")
        return 1 if bad else 0

    scratch = args.scratch or Path(tempfile.mkdtemp(prefix="mutate-"))
    (scratch / "logs").mkdir(parents=True, exist_ok=True)
    files = sources()
    workers = [Worker(scratch / f"copy{i}", files)
               for i in range(max(1, min(args.jobs, len(plan))))]
    print(f"{len(plan)} faults to try on {len(workers)} copies in {scratch}", flush=True)
    begin = time.time()
    prepare(workers, args.jobs, set().union(*(g for _, g in plan)) if plan else set(),
            args.timeout)
    print(f"copies built and tested in {time.time() - begin:.0f} s", flush=True)
    results = try_all(workers, plan, args.timeout)
    wrong = summary(entries, plan, problems, results)
    print(f"{time.time() - begin:.0f} s")
    if not args.scratch:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
