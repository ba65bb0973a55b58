"""Runs tables of hand cases and compares every byte of the results.

A table is a JSON file:
  {"programs": ["prog", ...],            default programs of every case
   "cases": [{"name": "what the case pins down",
              "input": "...", "output": "...",
              "status": 1,                optional, default 0
              "error": "text",            the stderr line after "prog: ", whole
              "programs": ["prog"]}]}     optional, overrides the default
Where the programs of a case answer differently, "output" (and likewise
"status" and "error") is an object from program name to its value; the
programs of the case are then its keys.

A case with a status other than 0 must give its error: the standard error
must then be exactly the one line "prog: " + error + a line feed.

To add a case, append one object to "cases" of the folder's cases.json: an
input, the exact bytes expected on standard output, and for a fault the
status 1 and the whole error line after the program's name. The test picks
it up at the next run of ctest.
"""
import json
import sys
from pathlib import Path

import harness


def per_program(case, key, prog, default):
    """The case's value of key for prog: one for all programs, or one each."""
    value = case.get(key, default)
    return value.get(prog, default) if isinstance(value, dict) else value


def main():
    args = harness.arguments(
        __doc__.splitlines()[0], lambda p: p.add_argument("tables", nargs="+", type=Path)
    )
    failed = total = 0
    for table in args.tables:
        tab = json.loads(table.read_text())
        for case in tab["cases"]:
            programs = case.get("programs", tab["programs"])
            if isinstance(case["output"], dict):
                programs = list(case["output"])
            for prog in programs:
                total += 1
                status = per_program(case, "status", prog, 0)
                error = per_program(case, "error", prog, None)
                if status != 0 and error is None:
                    failed += harness.report(
                        f"{table.name}: {case['name']} [{prog}]",
                        [f"status {status} without its error line"],
                    )
                    continue
                res = harness.run(harness.program(args.bin, prog), case["input"].encode())
                found = harness.problems(
                    prog, res, per_program(case, "output", prog, "").encode(), status, error
                )
                failed += harness.report(f"{table.name}: {case['name']} [{prog}]", found)
    print(f"{total - failed} of {total} case runs passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
