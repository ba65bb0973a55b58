"""Runs the worked example of each program in README.md, as written there:
the input block and the output block after each "example PROGRAM" marker."""
import re
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness

EXAMPLE = re.compile(r"<!-- example (\S+) -->\n.*?```\n(.*?)```\n.*?```\n(.*?)```\n", re.S)


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    text = (Path(__file__).parent / "README.md").read_text()
    examples = EXAMPLE.findall(text)
    failures = 0
    for prog in sorted({"ancestor_span_jump", "ancestor_span_queue"} - {e[0] for e in examples}):
        failures += 1
        print(f"FAIL README has no example of {prog}")
    for prog, given, wanted in examples:
        found = harness.problems(prog, harness.run(harness.program(args.bin, prog), given.encode()), wanted.encode())
        if found:
            failures += 1
            print(f"FAIL README example [{prog}]: " + "; ".join(found))
    print(f"{len(examples)} README examples, {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
