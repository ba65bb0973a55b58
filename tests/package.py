"""Writes a judge's test package for a task folder:

  python3 tests/package.py FOLDER OUT [--small]

OUT/tests/NN.in and NN.ans (the answer of the folder's first program; where
another program's answer differs, NN.PROGRAM.ans beside it) and
OUT/tests.json: each test's generator command, parameters, seed and the
classes it covers, which answers the folder's reference checked, and for
each class the tests that cover it. The same command writes the same bytes.

The folder's gen.py makes the inputs (its tests() is the plan, classes()
what must be covered), validate.py must find each valid, every program
must answer it with status 0 and nothing on standard error, and wherever
reference.answer() can run at the input's size it must give the same
bytes. Any of these failing, or a class left uncovered, fails the run
(status 1) and writes no package.

  python3 tests/package.py FOLDER --self-test

builds the small package twice and checks it: the same bytes, every answer
checked by the reference, the faults of FOLDER/validate.json, each found
by the validator with its line and, where the case names a program,
refused by that program with the same line, tests/checker.json, what the
checker says of each kind of difference, and, for the programs that
validate.json's "spoil" names, the package's small inputs with one token
spoiled or cut, each refused by the validator with a refusing program's
line.
"""
import importlib
import json
import random
import shutil
import sys
import tempfile
from pathlib import Path

import checker
import harness

ROOT = Path(__file__).resolve().parents[1]


def modules(folder: Path):
    """The folder's gen, validate and reference modules."""
    sys.path.insert(0, str(folder))
    return [importlib.import_module(name) for name in ("gen", "validate", "reference")]


def relative(folder: Path) -> str:
    try:
        return str(folder.resolve().relative_to(ROOT))
    except ValueError:
        return str(folder)


def build(args, folder: Path, small: bool):
    """{file name: bytes} of the package, and the problems found."""
    gen, validate, reference = modules(folder)
    programs = json.loads((folder / "task.json").read_text())["programs"]
    name = relative(folder)
    files, entries, found = {}, [], []
    plan = gen.tests(small)
    width = max(2, len(str(len(plan))))
    for number, (argv, classes) in enumerate(plan, 1):
        test = f"{number:0{width}d}"
        data = gen.make(argv)
        fault = validate.check(data)
        if fault:
            found.append(f"test {test} ({' '.join(argv)}): not valid: {fault}")
            continue
        answers, checked = {}, []
        for prog in programs:
            res = harness.run(harness.program(args.bin, prog), data)
            for problem in harness.problems(prog, res, res.out):
                found.append(f"test {test} [{prog}]: {problem}")
            want = reference.answer(prog, data)
            if want is not None:
                checked.append(prog)
                diff = checker.first_difference(want, res.out)
                if diff:
                    found.append(f"test {test} [{prog}]: differs from the reference: {diff}")
            answers[prog] = res.out
        files[f"tests/{test}.in"] = data
        files[f"tests/{test}.ans"] = answers[programs[0]]
        answer_files = {programs[0]: f"tests/{test}.ans"}
        for prog in programs[1:]:
            if answers[prog] != answers[programs[0]]:
                files[f"tests/{test}.{prog}.ans"] = answers[prog]
                answer_files[prog] = f"tests/{test}.{prog}.ans"
            else:
                answer_files[prog] = f"tests/{test}.ans"
        at = argv.index("--seed")
        seed, parameters = argv[at + 1], argv[1:at] + argv[at + 2 :]
        entries.append(
            {
                "test": test,
                "generator": argv[0],
                "parameters": parameters,
                "seed": int(seed),
                "command": f"python3 {name}/gen.py " + " ".join(argv),
                "classes": classes,
                "answers": answer_files,
                "checked_by_reference": checked,
                "bytes": len(data),
            }
        )
    coverage = {c: [] for c in gen.classes(small)}
    for entry in entries:
        for c in entry["classes"]:
            if c not in coverage:
                found.append(f"test {entry['test']}: class {c!r} is not one the plan knows")
            else:
                coverage[c].append(entry["test"])
    found += [f"no test covers the class {c!r}" for c, tests in coverage.items() if not tests]
    summary = {
        "folder": name,
        "size": "small" if small else "full",
        "validator": f"python3 {name}/validate.py < tests/NN.in",
        "reference": f"python3 {name}/reference.py PROGRAM < tests/NN.in",
        "checker": "python3 tests/checker.py tests/NN.ans OUTPUT",
        "answers_checked_by_reference": sum(len(e["checked_by_reference"]) for e in entries),
        "answers": sum(len(e["answers"]) for e in entries),
        "coverage": coverage,
        "tests": entries,
    }
    files["tests.json"] = (json.dumps(summary, indent=1, ensure_ascii=False) + "\n").encode()
    return files, found


def write(files, out: Path):
    if (out / "tests").is_dir():
        shutil.rmtree(out / "tests")
    for rel, data in files.items():
        path = out / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


def spoiled(args, validate, table, files):
    """The package's small inputs with one token replaced, or cut short
    there: where a program of table["spoil"] refuses one, the validator must
    refuse it too, with one of the refusing programs' lines (the validator
    holds every program's rules, so its first fault is the earliest of
    theirs); where none refuses, the validator may still find a rule of its
    own (t < 0, a token after the last case). Returns the failures."""
    spoil = table.get("spoil")
    if not spoil:
        return 0
    rng = random.Random(1)
    failed = tried = refused = 0
    for name in sorted(k for k in files if k.endswith(".in")):
        words = files[name].split()
        if not 1 < len(words) <= 2000:
            continue
        for _ in range(8):
            at = rng.randrange(len(words))
            junk = rng.choice(spoil["tokens"] + [None])
            data = b" ".join(words[:at] + ([junk.encode()] if junk is not None else []))
            data += b" " + b" ".join(words[at + 1 :]) if junk is not None else b""
            said = validate.check(data)
            lines = []
            for prog in spoil["programs"]:
                res = harness.run(harness.program(args.bin, prog), data)
                if res.status == 1 and harness.is_error_line(prog, res.err):
                    lines.append(res.err.decode()[len(prog) + 2 : -1])
                elif res.status != 0:
                    lines.append(f"status {res.status}: {res.err!r}")
            tried += 1
            refused += bool(lines)
            problems = []
            if lines and said not in lines:
                problems.append(f"validator says {said!r}; the programs {lines}")
            if said is None and lines:
                problems.append("the validator finds it valid")
            failed += harness.report(f"{name} spoiled at token {at + 1}: {data[:200]!r}", problems)
    print(
        f"{tried} spoiled inputs, {refused} refused by a program, "
        f"{failed} where the validator and the programs part"
    )
    return failed


def self_test(args, folder: Path):
    failed = 0
    first, found = build(args, folder, True)
    failed += harness.report("the small package", found)
    again, _ = build(args, folder, True)
    if first != again:
        differ = sorted(k for k in set(first) | set(again) if first.get(k) != again.get(k))
        failed += harness.report("a second run", [f"other bytes in {', '.join(differ)}"])
    summary = json.loads(first["tests.json"])
    unchecked = [e["test"] for e in summary["tests"] if not e["checked_by_reference"]]
    failed += harness.report(
        "reference", [f"tests the reference did not check: {unchecked}"] if unchecked else []
    )
    with tempfile.TemporaryDirectory() as tmp:
        write(first, Path(tmp))
        on_disk = {
            str(p.relative_to(tmp)): p.read_bytes() for p in Path(tmp).rglob("*") if p.is_file()
        }
        failed += harness.report("written", [] if on_disk == first else ["files differ"])
    _, validate, _ = modules(folder)
    table = json.loads((folder / "validate.json").read_text())
    prefix = table["name"] + ": "
    for case in table["cases"]:
        data = case["input"].encode()
        problems = []
        got = validate.check(data)
        if got != case["fault"]:
            problems.append(f"validator says {got!r}, expected {case['fault']!r}")
        if "program" in case:
            prog = case["program"]
            res = harness.run(harness.program(args.bin, prog), data)
            problems += harness.problems(prog, res, res.out, 1, case["fault"])
        failed += harness.report(f"validate.json: {case['name']}", problems)
    failed += spoiled(args, validate, table, first)
    differences = json.loads((ROOT / "tests" / "checker.json").read_text())["cases"]
    for case in differences:
        want, got = case["expected"].encode(), case["found"].encode()
        says = checker.first_difference(want, got)
        if says != case["says"]:
            failed += harness.report(
                f"checker.json: {want!r} against {got!r}", [f"says {says!r}, not {case['says']!r}"]
            )
    n = len(summary["tests"])
    print(
        f"{n} tests, {summary['answers_checked_by_reference']} of {summary['answers']} "
        f"answers checked by the reference, {len(table['cases'])} faults, "
        f"{len(differences)} checker cases, {failed} failures"
    )
    return 1 if failed else 0


def main():
    def options(p):
        p.add_argument("folder", type=Path, help="the task folder, e.g. ancestor_spans")
        p.add_argument("out", type=Path, nargs="?", help="where the package goes")
        p.add_argument("--small", action="store_true", help="small sizes, for a quick look")
        p.add_argument("--self-test", action="store_true", help="build twice and check")
        p.add_argument("--check", action="store_true", help="check the options, run nothing")

    args = harness.arguments(__doc__.splitlines()[0], options)
    folder = args.folder.resolve()
    if not (folder / "gen.py").is_file():
        print(f"{args.folder} has no gen.py: no package to make")
        return 2
    if args.self_test:
        return self_test(args, folder)
    if args.out is None:
        print("give OUT, the folder the package goes into")
        return 2
    if args.check:
        return 0
    files, found = build(args, folder, args.small)
    if harness.report(f"package of {args.folder}", found):
        return 1
    write(files, args.out)
    summary = json.loads(files["tests.json"])
    print(
        f"{args.out}: {len(summary['tests'])} tests, "
        f"{sum(len(v) for k, v in files.items() if k.startswith('tests/'))} bytes, "
        f"{summary['answers_checked_by_reference']} of {summary['answers']} answers "
        "checked by the reference"
    )
    return 0


if __name__ == "__main__":
    sys.exit(main())
