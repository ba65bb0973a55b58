"""Every program under address-space limits from the least at which the
loader can start it upwards, in steps of 64 KiB for 24 MiB and then up to
256 MiB: each run ends with its answer, or with one line on stderr and
status 1 after the lines of the cases it finished; never a signal, an
abort or a message of the C++ runtime. Below that least the loader itself
fails (status 127, its own message). Prints each program's least limit.
Release build only: the sanitizers reserve terabytes."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))  # harness
import harness

KIB = 1 << 10
LOADER = 127


def path(n):
    return f"{n} 1\n" + "".join(f"{i} {i + 1} 1\n" for i in range(1, n))


# (program, input): a small case and one whose walk and tables need more.
RUNS = [
    ("ancestor_span_jump", f"2\n3 6\n1 2 2\n3 2 3\n{path(30000)}"),
    ("ancestor_span_queue", f"2\n3 6\n1 2 2\n3 2 3\n{path(30000)}"),
    ("two_source_split", "3 2\n1 2 1\n2 3 1\n1 3\n"),
    ("two_source_split", f"30000 30000\n{path(30000)[8:]}1 1 -1\n1 30000\n"),
    ("verdict_gap_mask", "3 OK RE " + "x" * 300000 + "\n"),
    ("verdict_gap_set", "3 OK RE " + "x" * 300000 + "\n"),
    ("bisection_solver", "3 5 0\n"),
]


def limits(least):
    yield from range(least, least + 24 * 1024 * KIB, 64 * KIB)
    yield from range(least + 24 * 1024 * KIB, 256 * 1024 * KIB, 4096 * KIB)


def judge(prog, free, held):
    """What is wrong with the run under a limit, or None."""
    if held == free:
        return None
    line = held.err.decode(errors="replace")
    if (
        held.status == 1
        and line.startswith(f"{prog}: ")
        and line.count("\n") == 1
        and line.endswith("\n")
        and free.out.startswith(held.out)
        and held.out.count(b"\n") == len(held.out.splitlines())
    ):
        return None
    return f"status {held.status}, stderr {held.err[:200]!r}, output {harness.show(held.out, 60)}"


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    failures = 0
    for prog, text in RUNS:
        exe = harness.program(args.bin, prog)
        data = text.encode()
        free = harness.run(exe, data)
        low, high = 256 * KIB, 64 * 1024 * KIB  # the loader fails at low, not at high
        while high - low > 16 * KIB:
            mid = (low + high) // 2
            started = harness.run(exe, data, address_limit=mid).status != LOADER
            low, high = (low, mid) if started else (mid, high)
        print(f"{prog}: the loader starts it from {high >> 10} KiB")
        for limit in limits(high):
            wrong = judge(prog, free, harness.run(exe, data, address_limit=limit))
            if wrong:
                failures += 1
                print(f"FAIL {prog} under {limit >> 10} KiB: {wrong}")
                break
    print("address limits:", "all passed" if not failures else f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
