"""Runs the commands of every README.md of the project, from the project root.

A command is a line of a ```sh block (a line that ends in a backslash goes
on on the next). Each runs under bash with pipefail, from the project root,
and must end with status 0; its steps joined by " && " run one by one. A
```text block right after a sh block is that block's whole standard output,
byte for byte. A command in inline code (`python3 ...`) would never run,
and is an error: it belongs in a sh block.

Some commands cannot run inside the suite: they build or test the suite
itself, take minutes, time the machine, or install packages. Each is
checked in a way that fails where the command would:
- cmake --preset P, cmake --build --preset P, cmake --workflow --preset P:
  P is a preset of that kind in CMakePresets.json, not a hidden one;
- ctest ...: run with -N, which must list at least one test (from a folder
  with no tests, ctest lists none and exits with status 0);
- python3 bench/run.py, bench/memory_limit.py, bench/extended_cost.py,
  tests/mutate.py, tests/package.py: run with --check, which checks the options and runs
  nothing;
- fuzz/run TARGET SECONDS: TARGET is a fuzz target of the release build's
  tasks.json, SECONDS a positive number (.ci/run runs a campaign of every
  target);
- apt-get, dpkg: every package or architecture named is one .ci/run
  installs.
"""
import argparse
import json
import re
import shlex
import subprocess
import sys
from pathlib import Path

import suite

ROOT = Path(__file__).resolve().parents[1]
TIMEOUT = 600
FENCE = re.compile(r"^```(\w*)\s*$")
INLINE = re.compile(r"`([^`]+)`")
# The first words of a command, as opposed to a file name or a flag.
COMMANDS = {
    "python3",
    "cmake",
    "ctest",
    "printf",
    "apt-get",
    "dpkg",
    "bash",
    "cat",
    "ls",
    "clang-format",
    "echo",
}
CHECKED = (
    "bench/run.py",
    "bench/memory_limit.py",
    "bench/extended_cost.py",
    "tests/mutate.py",
    "tests/package.py",
)
PRESET_KINDS = {"--workflow": "workflowPresets", "--build": "buildPresets"}


def readmes():
    """Every README.md of the tree, build folders and hidden ones aside."""
    return sorted(
        p
        for p in ROOT.rglob("README.md")
        if not any(part == "build" or part.startswith(".") for part in p.relative_to(ROOT).parts)
    )


def blocks(text):
    """(info, first line number, lines) of each fenced block, and the text
    outside them, with the blocks' lines left empty."""
    found, outside, block = [], [], None
    for number, line in enumerate(text.split("\n"), 1):
        fence = FENCE.match(line)
        if block is None and fence:
            block = (fence.group(1), number + 1, [])
        elif block is not None and line.strip() == "```":
            found.append(block)
            block = None
        elif block is not None:
            block[2].append(line)
        outside.append("" if block is not None or fence else line)
    return found, "\n".join(outside)


def commands(lines, first):
    """(line number, command) of the block's commands, whose lines begin at
    line first: one a line, a trailing backslash joining the next."""
    joined, current, start = [], "", first
    for number, line in enumerate(lines, first):
        if not current:
            start = number
        current += line
        if current.endswith("\\"):
            current = current[:-1]
        else:
            if current.strip():
                joined.append((start, current.strip()))
            current = ""
    return joined


def looks_like_command(code):
    """Whether inline code is a command that someone would type."""
    first = code.split()[0]
    return " " in code.strip() and (first in COMMANDS or first.startswith(("build/", "fuzz/")))


def shell(command, timeout=TIMEOUT):
    return subprocess.run(
        ["bash", "-o", "pipefail", "-c", command],
        cwd=ROOT,
        capture_output=True,
        timeout=timeout,
        stdin=subprocess.DEVNULL,
    )


def preset(words):
    kind = next((v for k, v in PRESET_KINDS.items() if k in words), "configurePresets")
    name = words[words.index("--preset") + 1]
    presets = json.loads((ROOT / "CMakePresets.json").read_text())[kind]
    known = {p["name"] for p in presets if not p.get("hidden")}
    return None if name in known else f"no {kind[:-1]} named {name}"


def listed_tests(words):
    p = shell(shlex.join([*words, "-N"]))
    listed = re.search(r"Total Tests: (\d+)", p.stdout.decode())
    if p.returncode or not listed or listed.group(1) == "0":
        return f"ctest -N lists no test (status {p.returncode}): {tail(p)}"
    return None


def options(words):
    p = shell(shlex.join([*words, "--check"]))
    return f"--check ended with status {p.returncode}: {tail(p)}" if p.returncode else None


def fuzz_target(words):
    targets = [t["target"] for t in suite.fuzz_targets(suite.load())]
    if len(words) == 3 and words[1] in targets and words[2].isdigit() and int(words[2]) > 0:
        return None
    return f"fuzz/run takes one of its targets ({' '.join(targets)}) and seconds"


def installed_by_ci(words):
    name = re.compile(r"[\w.+-]+")  # a package or an architecture; wine32:i386 is two
    ci = set(name.findall((ROOT / ".ci" / "run").read_text()))
    missing = [w for w in words[1:] if not w.startswith("-") and not set(name.findall(w)) <= ci]
    return f".ci/run does not install {', '.join(missing)}" if missing else None


# Commands checked instead of run: (whether words are one, the check).
CHECKS = [
    (lambda w: w[0] == "cmake" and "--preset" in w, preset),
    (lambda w: w[0] == "ctest", listed_tests),
    (lambda w: w[0] == "python3" and w[1:2] and w[1] in CHECKED, options),
    (lambda w: w[0] == "fuzz/run", fuzz_target),
    (lambda w: w[0] in ("apt-get", "dpkg"), installed_by_ci),
]


def check_step(step):
    """Runs or checks one step: its standard output (None when checked) and
    what is wrong, or None."""
    words = shlex.split(step, comments=True)
    for applies, check in CHECKS:
        if applies(words):
            return None, check(words)
    p = shell(step)
    return p.stdout, f"status {p.returncode}: {tail(p)}" if p.returncode else None


def tail(p):
    text = (p.stderr or p.stdout).decode(errors="replace").strip().splitlines()
    return " / ".join(text[-3:])


def check_readme(path):
    """The problems of one README: (line, what) pairs."""
    found = []
    fenced, outside = blocks(path.read_text())
    for match in INLINE.finditer(outside):
        code = " ".join(match.group(1).split())
        if looks_like_command(code):
            number = outside.count("\n", 0, match.start()) + 1
            found.append((number, f"a command in inline code is never run: {code}"))
    for i, (info, number, lines) in enumerate(fenced):
        if info != "sh":
            continue
        shown, ran = b"", 0
        for line, command in commands(lines, number):
            for step in command.split(" && "):
                out, problem = check_step(step)
                ran += 1
                if problem:
                    found.append((line, f"{step}: {' / '.join(problem.splitlines())}"))
                    break
                shown += out or b""
        after = fenced[i + 1] if i + 1 < len(fenced) else None
        # The closing fence is at number + len(lines); a blank line may follow.
        if after and after[0] == "text" and after[1] - 1 - (number + len(lines)) in (1, 2):
            wanted = "\n".join(after[2]).encode() + b"\n"
            if shown != wanted:
                found.append(
                    (
                        after[1],
                        f"the block prints {shown[:300]!r}, " f"the README says {wanted[:300]!r}",
                    )
                )
        if not ran:
            found.append((number, "a sh block without a command"))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("readmes", nargs="*", type=Path, help="these READMEs only")
    args = parser.parse_args()
    paths = [p.resolve() for p in args.readmes] or readmes()
    failed = 0
    for path in paths:
        for number, what in check_readme(path):
            failed += 1
            name = path.relative_to(ROOT) if path.is_relative_to(ROOT) else path
            print(f"FAIL {name}:{number}: {what}")
    print(f"{len(paths)} READMEs, {failed} problems")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
