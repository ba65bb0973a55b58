"""The graph programs as a strict judge's sandbox runs them: as an
unprivileged user allowed one process, so that no thread can be started,
under an unlimited stack limit, an 8 MiB soft limit under an unlimited hard
one, and an 8 MiB hard limit, each with and without a 256 MiB address-space
limit. The deepest inputs print the bytes they print unrestricted, or, where
neither the stack limit nor a thread can hold the walk, the one line that
says so. Run as root, each run drops to the user nobody (a limit on
processes does not bind root); a limit the caller's own hard limits forbid
is skipped and said; the programs are copied where nobody may run them.
Without the address-space limit in a sanitizer build,
which reserves terabytes, and with its leak check off, which needs a
thread."""
import os
import random
import resource
import shutil
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))  # harness, suite
import harness
from suite import MAX_VERTICES

N = MAX_VERTICES
MIB = 1 << 20
NOBODY = 65534
UNLIMITED = resource.RLIM_INFINITY
STACKS = {
    "no stack limit": (UNLIMITED, UNLIMITED),
    "8 MiB soft, no hard stack limit": (8 * MIB, UNLIMITED),
    "8 MiB hard stack limit": (8 * MIB, 8 * MIB),
}


def tree(n, k, edges):
    return (f"1\n{n} {k}\n" + "".join(f"{u} {v} {w}\n" for u, v, w in edges)).encode()


def legs(spine):
    """Spine vertex x has the spine child x + 1, then a leg of two vertices:
    every spine level is a frame of the jump's walk."""
    edges = []
    for x in range(1, spine + 1):
        edges += ([(x, x + 1, 1)] if x < spine else []) + [
            (x, spine + x, 1),
            (spine + x, 2 * spine + x, 1),
        ]
    return tree(3 * spine, 1, edges)


def span_inputs():
    rng = random.Random(3)
    yield "path", tree(N, 1, [(i, i + 1, 1) for i in range(1, N)])
    yield "path, weight 2, k = 2^62", tree(N, 2**62, [(i + 1, i, 2) for i in range(1, N)])
    yield "star", tree(N, 5, [(1, x, rng.choice([1, 5, 6])) for x in range(2, N + 1)])
    yield "spine with legs", legs(N // 3)
    label = [0, 1] + rng.sample(range(2, N + 1), N - 1)
    yield "random tree", tree(
        N,
        10**12,
        [(label[x], label[rng.randint(max(1, x - 3), x - 1)], 2) for x in range(2, N + 1)],
    )


def split_inputs():
    edges = "".join(f"{i} {i + 1} 1\n" for i in range(1, N))
    yield "path", f"{N} {N - 1}\n{edges}1 {N}\n".encode()
    # A weight below 0 keeps the search as defined, and with it the walk.
    yield "path with a negative edge", f"{N} {N}\n{edges}1 1 -1\n1 {N}\n".encode()


def drop(stack, address):
    """The child's set-up: the limits, then the user nobody when root."""

    def setup():
        resource.setrlimit(resource.RLIMIT_STACK, stack)
        if address is not None:
            resource.setrlimit(resource.RLIMIT_AS, (address, address))
        resource.setrlimit(resource.RLIMIT_NPROC, (1, 1))
        if os.geteuid() == 0:
            os.setgroups([])
            os.setgid(NOBODY)
            os.setuid(NOBODY)

    return setup


def allowed(stack):
    """Whether this process may set the stack limits `stack`."""
    if os.geteuid() == 0:
        return True
    hard = resource.getrlimit(resource.RLIMIT_STACK)[1]
    return hard == UNLIMITED or (stack[1] != UNLIMITED and stack[1] <= hard)


def main():
    args = harness.arguments(
        __doc__.splitlines()[0],
        lambda p: p.add_argument(
            "--sanitized", action="store_true", help="a sanitizer build: no address-space limit"
        ),
    )
    if args.sanitized:
        harness._env["ASAN_OPTIONS"] = harness._env["ASAN_OPTIONS"] + ":detect_leaks=0"
    if os.geteuid() == 0:
        # The build may lie in a folder that only root may enter.
        own = Path(tempfile.mkdtemp(prefix="sandbox-"))
        own.chmod(0o755)
        for prog in ("ancestor_span_jump", "ancestor_span_queue", "two_source_split"):
            shutil.copy2(harness.program(args.bin, prog), own)
        args.bin = own
    runs = [("ancestor_span_jump", n, d) for n, d in span_inputs()]
    runs += [("ancestor_span_queue", n, d) for n, d in span_inputs()]
    runs += [("two_source_split", n, d) for n, d in split_inputs()]
    addresses = [None] if args.sanitized else [None, 256 * MIB]
    failures, skipped, refused = 0, set(), 0
    for prog, name, data in runs:
        exe = harness.program(args.bin, prog)
        free = harness.run(exe, data)
        if free.status or free.err:
            failures += 1
            print(f"FAIL {name} [{prog}] unrestricted: status {free.status}, {free.err[:200]!r}")
            continue
        for label, stack in STACKS.items():
            if not allowed(stack):
                skipped.add(label)
                continue
            for address in addresses:
                at = f"{label}{', 256 MiB address space' if address else ''}"
                res = harness.run(
                    exe, data, stack_limit=(8 * MIB, UNLIMITED), setup=drop(stack, address)
                )
                if res == free:
                    continue
                line = res.err.decode(errors="replace")
                # Only an 8 MiB hard limit may leave the walk nowhere to run.
                if (
                    stack[1] != UNLIMITED
                    and res.status == 1
                    and res.out == b""
                    and line.startswith(f"{prog}: a walk ")
                    and line.endswith(
                        f"the stack limit is {stack[1] >> 20} MiB, and no thread could be started"
                        + (" (test case 1)" if prog != "two_source_split" else "")
                        + "\n"
                    )
                    and line.count("\n") == 1
                ):
                    refused += 1
                    print(f"{name} [{prog}] under {at}: {line.strip()}")
                    continue
                failures += 1
                print(
                    f"FAIL {name} [{prog}] under {at}: status {res.status}, stderr "
                    f"{res.err[:300]!r}, same output {res.out == free.out}"
                )
    if os.geteuid() == 0:
        shutil.rmtree(args.bin)
    for label in sorted(skipped):
        print(f"skipped: {label} (the hard stack limit here is lower)")
    print(
        "sandbox:",
        f"all passed, {refused} walks refused with their line"
        if not failures
        else f"{failures} failures",
    )
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
