"""The suite's programs, by folder, and the limit that tests and tools share.

The one list of the programs: the case runner's tables, the fuzz scripts,
.ci/run and the benchmarks take it from here. Shell scripts ask for it with
`python3 tests/suite.py programs` (one name a line) or
`python3 tests/suite.py group PROGRAM`.
"""
import sys

GROUPS = {
    "spans": ["ancestor_span_jump", "ancestor_span_queue"],
    "split": ["two_source_split"],
    "verdicts": ["verdict_gap_mask", "verdict_gap_set"],
    "bisection": ["bisection_solver"],
}
# The folder of each group; a group's ctest names begin with "GROUP.".
FOLDERS = {"spans": "ancestor_spans", "split": "distance_split", "verdicts": "verdicts",
           "bisection": "bisection"}
PROGRAMS = [prog for progs in GROUPS.values() for prog in progs]
# Programs that refuse input outside their format with one line and status 1.
GRAPH = {"ancestor_span_jump", "ancestor_span_queue", "two_source_split"}
# Vertices of the largest instance: the fixed tables of ancestor_span_jump and
# two_source_split (their maxn), the size of the deep and benchmark inputs.
MAX_VERTICES = 200200


def group_of(prog):
    return next(group for group, progs in GROUPS.items() if prog in progs)


def main(argv):
    if argv == ["programs"]:
        print("\n".join(PROGRAMS))
    elif len(argv) == 2 and argv[0] == "group" and argv[1] in PROGRAMS:
        print(group_of(argv[1]))
    else:
        print("usage: suite.py programs | group PROGRAM", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
