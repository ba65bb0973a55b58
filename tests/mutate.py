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
`ctest -R '^GROUP\\.' -LE long --stop-on-failure`, each within its own
timeout (a few times its measured time, tests/timeouts.json), so a fault
that loops is killed in seconds, and the file is put back.
First the unchanged copies must pass those tests: a suite that fails on its
own would kill every fault.

  python3 tests/mutate.py                       the whole table
  python3 tests/mutate.py --only ID [ID ...]    some faults
  python3 tests/mutate.py --check               only that every text is found, and
                                                that every entry of the table of
                                                equivalent generated mutants names one

Prints one line a fault and the kill rate: killed / (all - equivalent).
Exit status 0 when every fault is as the table says, 1 otherwise.

With --generate N the faults are not the table's but N mutants made by rule
(tests/mutgen.py: relational, equality, arithmetic and logical operators,
constants plus and minus one, a dropped statement, swapped arguments) on the
lines of the programs' sources and headers that the release build compiles,
drawn by --seed, and tried by the same copies. A mutant that does not build
is counted apart, not as killed. One that survives and that no input can
show is listed in tests/equivalent_mutants.json with its reason; a survivor
that is not listed fails the run, as does a listed one that is killed. The
kill rate is over the others that build:

  python3 tests/mutate.py --generate 200 --seed S [--list]

Exit status 0 when every mutant drawn is killed, does not build or is listed
as equivalent and survives, and the kill rate is at least --min-rate; 1
otherwise. The results, one object a mutant, go
to generated.json beside the copies.
"""
import argparse
import json
import os
import queue
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

import mutgen
import suite

ROOT = Path(__file__).resolve().parents[1]
TABLE = ROOT / "tests" / "mutants.json"
EQUIVALENTS = ROOT / "tests" / "equivalent_mutants.json"
# The address space of each process of a mutant's tests: a mutant that
# writes without end fills the memory of the test that reads it only so far.
TEST_MEMORY = 4 << 30
KINDS = {
    "comparison",
    "bound",
    "reset",
    "check",
    "variable",
    "width",
    "memory",
    "stream",
    "fault line",
}
INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def sources():
    """The files of the tree, as paths relative to ROOT."""
    try:
        listed = subprocess.run(
            ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
            cwd=ROOT,
            capture_output=True,
            check=True,
        ).stdout
        return [Path(p) for p in listed.decode().split("\0") if p and (ROOT / p).is_file()]
    except (OSError, subprocess.CalledProcessError):
        return [
            p.relative_to(ROOT)
            for p in ROOT.rglob("*")
            if p.is_file() and "build" not in p.relative_to(ROOT).parts and ".git" not in p.parts
        ]


def reach(tasks):
    """For each group, the files its programs are compiled from: their
    sources and every header of the tree they include, however deep."""

    def closure(path, seen):
        if path in seen or not (ROOT / path).is_file():
            return
        seen.add(path)
        for name in INCLUDE.findall((ROOT / path).read_text(errors="replace")):
            closure(name, seen)

    files = {}
    for task in tasks:
        seen = set()
        for prog in task["programs"]:
            closure(f"{task['folder']}/{prog}.cpp", seen)
        files[task["group"]] = seen
    # The fuzz drivers compile the programs' sources too, and the default
    # suite replays the corpus through them (fuzz.replay).
    seen = set()
    for driver in sorted((ROOT / "fuzz").glob("*.cpp")):
        closure(str(driver.relative_to(ROOT)), seen)
    files["fuzz"] = seen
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
            found.append(
                f"the text to replace occurs {text.count(e['find'])} times in "
                f"{e['file']}, not once: {e['find']!r}"
            )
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

    def run(self, argv, timeout=None, memory=None):
        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (memory, memory))

        return subprocess.run(
            argv,
            cwd=self.src,
            capture_output=True,
            text=True,
            timeout=timeout,
            stdin=subprocess.DEVNULL,
            preexec_fn=limit if memory else None,
        )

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
        argv = [
            "ctest",
            "--test-dir",
            str(self.build),
            "-LE",
            "long",
            "-R",
            "^(" + "|".join(sorted(groups)) + r")\.",
            "--timeout",
            str(timeout),
            "-j",
            str(jobs),
            "--output-on-failure",
        ]
        if stop:
            argv.append("--stop-on-failure")
        p = self.run(argv, memory=TEST_MEMORY)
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
        if "mutant" in entry:
            worker.plant(entry, entry["mutant"].apply(original))
        else:
            worker.plant(entry, original.replace(entry["find"], entry["replace"], 1))
        trouble = worker.compile(1)
        if trouble:
            said = [line for line in trouble.splitlines() if "error:" in line]
            return "unbuilt", "does not build: " + (said or trouble.strip().splitlines())[0]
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
    """Whether the result is what the table says of the fault. A generated
    mutant may also not build."""
    if "equivalent" in entry:
        return result == "survived"
    return result == "killed" or (result == "unbuilt" and "mutant" in entry)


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
                    mark = "   <-- " + (
                        "marked equivalent"
                        if "equivalent" in entry
                        else "SURVIVES"
                        if result[0] == "survived"
                        else "ERROR"
                    )
                what = f"   {entry['fault']}" if "mutant" in entry else ""
                print(f"{result[0]:8} {entry['id']:34} {result[1]}{mark}{what}", flush=True)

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
        if result in ("error", "unbuilt"):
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
    print(
        f"{len(entries)} faults: {killed} killed, {survived} survived, {equivalent} equivalent, "
        f"{errors} errors; kill rate {killed}/{judged} = {rate}"
    )
    return wrong


def groups_of(path, reached):
    """The test groups whose builds compile path."""
    groups = {g for g, files in reached.items() if path in files}
    if groups and path.startswith("common/"):
        groups.add("common")  # the tests of common/ itself, named common.*
    return groups


def rules(reached, equivalents):
    """Every mutant the rules make, the table of equivalent ones (key ->
    reason) and the table's problems, among them entries that name no
    mutant the rules make now."""
    candidates = mutgen.generate(ROOT, mutgen.targets(ROOT, reached))
    table, problems = mutgen.load_equivalents(equivalents)
    return candidates, table, problems + mutgen.check_equivalents(table, candidates)


def draw(args, candidates, table, worker):
    """The entries of this run: args.generate of the mutants on lines that
    the release build compiles, drawn by args.seed (or those of --only)."""
    worker.sync()
    worker.configure()
    compiled = mutgen.compiled_lines(worker.build, worker.src, args.jobs)
    pool = [m for m in candidates if m.index in compiled.get(m.file, ())]
    if args.only:
        drawn = [m for m in pool if m.id in args.only]
        unknown = set(args.only) - {m.id for m in drawn}
        if unknown:
            sys.exit(f"no such mutant on a compiled line: {', '.join(sorted(unknown))}")
    else:
        drawn = mutgen.sample(pool, args.generate, args.seed)
    print(
        f"{len(candidates)} mutants by rule, {len(pool)} on lines the build compiles; "
        f"{len(drawn)} drawn with seed {args.seed}",
        flush=True,
    )
    entries = []
    for m in drawn:
        e = {"id": m.id, "kind": m.operator, "file": m.file, "fault": m.describe(), "mutant": m}
        if m.key() in table:
            e["equivalent"] = table[m.key()]
        entries.append(e)
    return entries


def summary_generated(plan, problems, results, min_rate, out):
    """Prints the survivors and the figures of a generated run, writes the
    results to out; returns whether the run failed."""
    print()
    wrong = len(problems)
    for p in problems:
        print(f"ERROR    {p}")
    count = {"killed": 0, "survived": 0, "unbuilt": 0, "equivalent": 0, "error": 0}
    by_operator = {}
    rows = []
    for e, _ in plan:
        result, detail = results[e["id"]]
        m = e["mutant"]
        rows.append(
            {
                "id": m.id,
                "file": m.file,
                "line": m.index + 1,
                "copy": m.copy,
                "operator": m.operator,
                "original": m.line.strip(),
                "mutant": m.new.strip(),
                "result": result,
                "detail": detail,
                **({"equivalent": e["equivalent"]} if "equivalent" in e else {}),
            }
        )
        if result == "error":
            count["error"] += 1
            wrong += 1
            print(f"ERROR    {m.id} {detail}: {e['fault']}")
            continue
        if result == "unbuilt":
            count["unbuilt"] += 1
            continue
        if "equivalent" in e and result == "survived":
            count["equivalent"] += 1
            continue
        if "equivalent" in e:
            wrong += 1
            print(f"KILLED   {m.id}, listed as equivalent: {e['fault']}")
        tally = by_operator.setdefault(m.operator, [0, 0])
        tally[0] += 1
        count[result] += 1
        if result == "killed":
            tally[1] += 1
        else:
            # Either a test is missing or the table is: both are to be fixed.
            wrong += 1
            print(f"SURVIVED {m.id} {e['fault']}")
    out.write_text(json.dumps(rows, indent=1) + "\n")
    judged = count["killed"] + count["survived"]
    rate = 100 * count["killed"] / judged if judged else 100.0
    print(
        "killed by operator: "
        + ", ".join(f"{k} {c[1]}/{c[0]}" for k, c in sorted(by_operator.items()))
    )
    print(
        f"{len(plan)} mutants: {count['unbuilt']} do not build, {count['killed']} killed, "
        f"{count['survived']} survived, {count['equivalent']} listed as equivalent, "
        f"{count['error']} errors; kill rate {count['killed']}/{judged} = {rate:.1f}% "
        f"(at least {min_rate:g}% wanted)"
    )
    print(f"results: {out}")
    return wrong > 0 or rate < min_rate


def run_generated(args, reached):
    """The run of --generate: draws the mutants, tries them, sums them up."""
    candidates, table, problems = rules(reached, args.equivalents)
    scratch = args.scratch or Path(tempfile.mkdtemp(prefix="mutate-"))
    (scratch / "logs").mkdir(parents=True, exist_ok=True)
    files = sources()
    workers = [Worker(scratch / f"copy{i}", files) for i in range(max(1, args.jobs))]
    begin = time.time()
    entries = draw(args, candidates, table, workers[0])
    if args.list:
        for e in entries:
            mark = f"   [equivalent: {e['equivalent']}]" if "equivalent" in e else ""
            print(f"{e['id']} {e['fault']}{mark}")
        for p in problems:
            print(f"ERROR {p}")
    else:
        plan = [(e, groups_of(e["file"], reached)) for e in entries]
        workers = workers[: max(1, min(len(workers), len(plan)))]
        print(f"{len(plan)} mutants to try on {len(workers)} copies in {scratch}", flush=True)
        prepare(
            workers, args.jobs, set().union(*(g for _, g in plan)) if plan else set(), args.timeout
        )
        print(f"copies built and tested in {time.time() - begin:.0f} s", flush=True)
        results = try_all(workers, plan, args.timeout)
        failed = summary_generated(
            plan, problems, results, args.min_rate, scratch / "generated.json"
        )
        print(f"{time.time() - begin:.0f} s")
    if not args.scratch:
        shutil.rmtree(scratch, ignore_errors=True)
    if args.list:
        return 1 if problems else 0
    return 1 if failed else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--table", type=Path, default=TABLE, help="the table of faults")
    parser.add_argument("--tasks", type=Path, help="a build's tasks.json (default: release)")
    parser.add_argument(
        "--scratch",
        type=Path,
        help="folder of the copies, kept for the next run (default: a "
        "temporary folder, removed at the end)",
    )
    parser.add_argument("--jobs", type=int, default=4, help="faults tried side by side")
    parser.add_argument(
        "--timeout",
        type=int,
        default=120,
        help="seconds a test may take where it has no timeout of its own (every default "
        "test has one: tests/timeouts.json)",
    )
    parser.add_argument("--only", nargs="+", metavar="ID", help="try only these faults")
    parser.add_argument(
        "--check",
        action="store_true",
        help="only check that every text of the table is found once and "
        "that every equivalent generated mutant listed is still made",
    )
    parser.add_argument(
        "--generate",
        type=int,
        metavar="N",
        help="try N mutants generated by rule instead of the table",
    )
    parser.add_argument("--seed", type=int, default=1, help="the draw of --generate")
    parser.add_argument(
        "--equivalents",
        type=Path,
        default=EQUIVALENTS,
        help="the generated mutants that no input can show, with reasons",
    )
    parser.add_argument(
        "--min-rate", type=float, default=95.0, help="least kill rate of --generate, in percent"
    )
    parser.add_argument(
        "--list", action="store_true", help="with --generate, print the mutants drawn and try none"
    )
    args = parser.parse_args()
    if args.scratch:
        args.scratch = args.scratch.resolve()  # the copies' commands run inside them

    reached = reach(suite.load(args.tasks))
    if args.generate is not None and not args.check:
        return run_generated(args, reached)
    entries, problems = load(args.table)
    if args.only:
        unknown = set(args.only) - {e.get("id") for e in entries}
        if unknown:
            sys.exit(f"no such fault: {', '.join(sorted(unknown))}")
        entries = [e for e in entries if e.get("id") in args.only]
    plan = []
    for e in entries:
        if e.get("id") in problems:
            continue
        groups = groups_of(e["file"], reached)
        if not groups:
            problems[e["id"]] = [f"{e['file']} is in no program's build"]
            continue
        plan.append((e, groups))
    if args.check:
        bad = [e for e in entries if str(e.get("id")) in problems]
        for e in bad:
            for p in problems[str(e.get("id"))]:
                print(f"ERROR {e.get('id')}: {p}")
        candidates, _, stale = rules(reached, args.equivalents)
        for p in stale:
            print(f"ERROR {p}")
        print(
            f"{len(entries)} faults, {len(bad)} with errors; {len(candidates)} mutants by rule, "
            f"{len(stale)} errors in {args.equivalents.name}"
        )
        return 1 if bad or stale else 0

    scratch = args.scratch or Path(tempfile.mkdtemp(prefix="mutate-"))
    (scratch / "logs").mkdir(parents=True, exist_ok=True)
    files = sources()
    workers = [
        Worker(scratch / f"copy{i}", files) for i in range(max(1, min(args.jobs, len(plan))))
    ]
    print(f"{len(plan)} faults to try on {len(workers)} copies in {scratch}", flush=True)
    begin = time.time()
    prepare(workers, args.jobs, set().union(*(g for _, g in plan)) if plan else set(), args.timeout)
    print(f"copies built and tested in {time.time() - begin:.0f} s", flush=True)
    results = try_all(workers, plan, args.timeout)
    wrong = summary(entries, plan, problems, results)
    print(f"{time.time() - begin:.0f} s")
    if not args.scratch:
        shutil.rmtree(scratch, ignore_errors=True)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
