"""Runs tables of hand cases and compares every byte of the results.

A table is a JSON file:
  {"programs": ["prog", ...],            default programs of every case
   "cases": [{"name": "what the case pins down",
              "input": "...", "output": "...",
              "status": 1,                optional, default 0
              "error": "text",            optional, part of the stderr line
              "programs": ["prog"]}]}     optional, overrides the default
"""
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import harness  # noqa: E402


def main():
    args = harness.arguments(__doc__.splitlines()[0],
                             lambda p: p.add_argument("tables", nargs="+", type=Path))
    failed = total = 0
    for table in args.tables:
        tab = json.loads(table.read_text())
        for case in tab["cases"]:
            for prog in case.get("programs", tab["programs"]):
                total += 1
                res = harness.run(harness.program(args.bin, prog), case["input"].encode())
                found = harness.problems(prog, res, case["output"].encode(),
                                         case.get("status", 0), case.get("error"))
                if found:
                    failed += 1
                    print(f"FAIL {table.name}: {case['name']} [{prog}]")
                    for line in found:
                        print("    " + line)
    print(f"{total - failed} of {total} case runs passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
