"""Runs the inputs to try of a task folder and compares every byte.

FOLDER/examples/ holds named inputs NAME.in, each with the exact standard
output NAME.out beside it; NAME begins with the name of the program that
reads it and a "_". For a fault, NAME.err holds the one line the program
writes on standard error, and the run must end with status 1; without it
the status is 0 and standard error stays empty. FOLDER/examples/largest.py
makes the largest input of each program, which is too big to commit, and its
expected output; it runs here too.

  python3 tests/run_examples.py distance_split
"""
import importlib.util
import json
import sys
from pathlib import Path

import checker
import harness


def program_of(name, programs):
    """The program an example's name begins with, or None."""
    owners = [p for p in programs if name.startswith(p + "_")]
    return max(owners, key=len) if owners else None


def committed(folder: Path, programs):
    """(title, program, input, output, error line or None) of every
    committed example, and the problems of the folder's layout."""
    found, examples = [], []
    here = folder / "examples"
    files = sorted(p for p in here.iterdir() if p.suffix in (".in", ".out", ".err"))
    for path in files:
        if not path.with_suffix(".in").exists():
            found.append(f"{path.name} has no {path.stem}.in beside it")
    for path in (p for p in files if p.suffix == ".in"):
        prog = program_of(path.stem, programs)
        out, err = path.with_suffix(".out"), path.with_suffix(".err")
        if prog is None:
            found.append(f"{path.name} does not begin with a program of {folder.name}")
        elif not out.exists():
            found.append(f"{path.name} has no {out.name} beside it")
        else:
            error = err.read_bytes() if err.exists() else None
            examples.append((path.name, prog, path.read_bytes(), out.read_bytes(), error))
    for prog in programs:
        if not any(e[1] == prog for e in examples):
            found.append(f"no example of {prog}")
    return examples, found


def largest(folder: Path, programs):
    """The examples that FOLDER/examples/largest.py makes."""
    found = importlib.util.spec_from_file_location("largest", folder / "examples" / "largest.py")
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    for name, data, out in module.examples():
        yield f"{name} (made by largest.py)", program_of(name, programs), data, out, None


def check(prog, res, out, error):
    """What is wrong with one run: an error line must be the one of NAME.err,
    whole, and comes with status 1. A wrong output says where it first
    differs (tests/checker.py)."""
    if error is None:
        found = harness.problems(prog, res, out)
    else:
        head = (prog + ": ").encode()
        if not (error.startswith(head) and error.endswith(b"\n") and error.count(b"\n") == 1):
            return [f"the .err file is not one line '{prog}: ...': {harness.show(error)}"]
        found = harness.problems(prog, res, out, 1, error[len(head) : -1].decode())
    if res.out != out:
        found.append("first difference: " + checker.first_difference(out, res.out))
    return found


def main():
    args = harness.arguments(
        __doc__.splitlines()[0],
        lambda p: p.add_argument("folder", type=Path, help="the task folder, e.g. verdicts"),
    )
    folder = args.folder.resolve()
    manifest = folder / "task.json"
    if not manifest.is_file():
        print(f"{folder.name} is no task folder: it has no task.json")
        return 2
    programs = json.loads(manifest.read_text())["programs"]
    examples, found = committed(folder, programs)
    misplaced = harness.report(f"{folder.name}/examples", found)
    examples += list(largest(folder, programs))
    failed = 0
    for title, prog, data, out, error in examples:
        res = harness.run(harness.program(args.bin, prog), data)
        failed += harness.report(f"{title} [{prog}]", check(prog, res, out, error))
    print(f"{len(examples) - failed} of {len(examples)} examples passed")
    return 1 if failed or misplaced else 0


def write(examples, argv):
    """The command line of a folder's largest.py: writes each example it
    makes into the folder argv names, as NAME.in and NAME.out."""
    if len(argv) != 1:
        sys.exit("usage: largest.py FOLDER (where NAME.in and NAME.out are written)")
    folder = Path(argv[0])
    folder.mkdir(parents=True, exist_ok=True)
    for name, data, out in examples:
        (folder / f"{name}.in").write_bytes(data)
        (folder / f"{name}.out").write_bytes(out)
        print(folder / f"{name}.in")


if __name__ == "__main__":
    sys.exit(main())
