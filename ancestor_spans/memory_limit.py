"""Both programs under an address-space limit of 256 MiB, the way judges
often limit memory: the largest inputs (the star also under 48 MiB), and
for ancestor_span_queue a star of 1,000,000 vertices, a shallow tree of
2,000,000, caterpillars of 400,000 and brooms of 1,000,000 in both child
orders, a queued path of 640,000, cases as large as the limit allows after
smaller and larger ones, and a star and a path of 3,000,000 alone and in
either order under 144 MiB, print the same bytes as without the limit, and a case that cannot get its memory ends the run with
one line naming that case, a walk's stack that cannot be had with the MiB
it needs. Under any limit in which a one-vertex case runs, a truncated or
malformed input gets the line of its first fault. A walk just past what may
run on the calling thread runs under a 32 KiB shell stack limit. Release
build only: the sanitizers reserve terabytes."""
import random
import re
import resource
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
import frames
from suite import MAX_VERTICES

N = MAX_VERTICES
LIMIT = 256 << 20
PROGRAMS = ["ancestor_span_jump", "ancestor_span_queue"]


def render(n, k, edges):
    return (f"1\n{n} {k}\n" + "".join(f"{u} {v} {w}\n" for u, v, w in edges)).encode()


def largest():
    rng = random.Random(5)
    yield "path of weight 1", render(N, 1, [(i, i + 1, 1) for i in range(1, N)])
    yield "path of weight 2, k = 2^40", render(N, 2**40, [(i + 1, i, 2) for i in range(1, N)])
    # The queue hands its window of 62 edges down the path: a copy kept
    # alive at every level would need over 200 MB.
    yield "path of weight 2, k = 2^62", render(N, 2**62, [(i, i + 1, 2) for i in range(1, N)])
    yield "star", render(N, 5, [(1, x, rng.choice([1, 2, 3, 7])) for x in range(2, N + 1)])
    label = [0, 1] + rng.sample(range(2, N + 1), N - 1)
    tree = [
        (label[x], label[rng.randint(1, x - 1)], rng.choice([1, 1, 2, 3])) for x in range(2, N + 1)
    ]
    rng.shuffle(tree)
    yield "random tree, shuffled labels", render(N, 10**12, tree)
    spine = N // 2
    # Each spine vertex's edge down the spine comes before its leaf's edge.
    cat = [
        e
        for x in range(1, spine + 1)
        for e in ([(x, x + 1, 2)] if x < spine else []) + [(x, spine + x, 2)]
    ]
    yield "caterpillar, weight 2, k = 2^62", render(N, 2**62, cat)


def case(n, k, edges):
    return f"{n} {k}\n" + "".join(f"{u} {v} {w}\n" for u, v, w in edges)


def caterpillar(spine, spine_first):
    """Spine vertex x has the spine child x + 1 and the leaf spine + x, in
    that order or the other; weight 2, k = 2^62, so windows of 62 edges."""
    edges = []
    for x in range(1, spine + 1):
        down, leaf = ([(x, x + 1, 2)] if x < spine else []), [(x, spine + x, 2)]
        edges += down + leaf if spine_first else leaf + down
    return case(2 * spine, 2**62, edges)


def star(rng, n):
    return case(n, 5, [(1, x, rng.randint(1, 3)) for x in range(2, n + 1)])


def beyond():
    """The queue's trees above the jump's cap, whose walks are shallow or
    hold a window at every level."""
    rng = random.Random(6)
    yield "star of 1,000,000 vertices", f"1\n{star(rng, 1000000)}".encode()
    yield "random tree of 2,000,000 vertices", render(
        2000000, 2**40, [(rng.randint(1, x - 1), x, rng.randint(1, 3)) for x in range(2, 2000001)]
    )
    # The spine child is the heavy one at every level, first or last in its
    # parent's list: walked with a copy of the queue, every spine level would
    # keep a window of 62 edges pending, 200 MB in all.
    for first, order in [(True, "spine child first"), (False, "spine child last")]:
        yield f"caterpillar of 400,000 vertices, {order}", f"1\n{caterpillar(200000, first)}".encode()
    for first, order in [(True, "side branch first"), (False, "side branch last")]:
        yield f"broom of 1,000,000 vertices, {order}", f"1\n{broom(200000, first)}".encode()
    # One queue handed down the whole path, a push and a pop a level: with
    # the popped slots kept it would grow by 16 bytes a level, doubling as
    # vectors do, and the path and its stack are as long as fit the limit.
    yield "path of 640,000 vertices, weight 2, k = 2^62", render(
        640000, 2**62, [(i, i + 1, 2) for i in range(1, 640000)]
    )
    # Cases as large as the limit allows, each after a smaller and a larger
    # one: neither the tables of a case before nor a malloc arena of its
    # walk's thread (which copies queues) may stay behind.
    path = case(440000, 5, [(i, i + 1, 2) for i in range(1, 440000)])
    yield "a 1,000-level caterpillar, a star of 4,000,000 vertices, a path of 440,000", f"3\n{caterpillar(1000, False)}{star(rng, 4000000)}{path}".encode()


def broom(spine, side_first):
    """Spine vertex x has a side root with three leaves of its own and its
    spine child, in that order or the other: the spine child is the heavy
    one, the first listed or the last, never the one with the most
    children. Weight 2, k = 2^62: a spine child walked with a copy of the
    queue would keep a window of 62 edges pending at every level."""
    edges, top = [], spine
    for x in range(1, spine + 1):
        side = top + 1
        kids = [(x, side, 2)] + ([(x, x + 1, 2)] if x < spine else [])
        edges += (kids if side_first else kids[::-1]) + [(side, side + i, 2) for i in range(1, 4)]
        top += 4
    return case(top, 2**62, edges)


def least_limit(exe):
    """The least address-space limit, to 64 KiB, in which a one-vertex case
    runs."""

    def runs(limit):
        return harness.run(exe, b"1\n1 5\n", address_limit=limit).out == b"\n"

    low, high = 1 << 20, 64 << 20
    if not runs(high):
        return None
    while high - low > 64 << 10:
        mid = (low + high) // 2
        low, high = (low, mid) if runs(mid) else (mid, high)
    return high


# (programs, input, room): read until its first fault, which needs `room`
# bytes beyond what a one-vertex case does: the edges read before it, kept
# to tell whether they close a cycle, which would come first.
FAULTY = [
    (["ancestor_span_queue"], b"1\n2147483647 5\n1 2 1\n", 0),
    (["ancestor_span_queue"], b"1\n2147483647 5\n1 2 1\n2 3 x\n", 0),
    (["ancestor_span_queue"], b"1\n2147483647\n", 0),
    (["ancestor_span_queue"], b"1\n2147483647 5\n1 2 1\n3 4 0\n", 0),
    (PROGRAMS, b"1\n200200 5\n1 2 1\n", 0),
    (PROGRAMS, b"1\n200200 5\n1 2 1\n2 1 1\n", 0),
    (
        PROGRAMS,
        b"1\n200200 5\n"
        + b"".join(b"%d %d 2\n" % (i, i + 1) for i in range(1, 5000))
        + b"5000 200201 1\n",
        256 << 10,
    ),
    (PROGRAMS, b"2\n2 5\n1 2 1\n200200 5\n1 2", 0),
]


def faults_under_limits(bin_dir):
    """Each faulty input's line and output, without a limit and under limits
    from the least in which the program runs at all up to 256 MiB."""
    failures = []
    for prog in PROGRAMS:
        exe = harness.program(bin_dir, prog)
        least = least_limit(exe)
        if least is None:
            failures.append(f"{prog} does not run a one-vertex case under 64 MiB")
            continue
        for progs, data, room in FAULTY:
            if prog not in progs:
                continue
            free = harness.run(exe, data)
            for limit in (
                least + room,
                least + room + (256 << 10),
                2 * least + room,
                40000 << 10,
                LIMIT,
            ):
                held = harness.run(exe, data, address_limit=limit)
                if free.status != 1 or held != free:
                    failures.append(
                        f"{harness.show(data, 60)} [{prog}] under {limit >> 10} KiB: "
                        f"status {held.status}, stderr {held.err[:200]!r}, without "
                        f"a limit status {free.status}, stderr {free.err[:200]!r}"
                    )
    return failures


# A walk that needs at most this much stack runs on the calling thread.
INLINE = 256 << 10
SMALL_STACK = 32 << 10


def past_inline_limit(bin_dir):
    """The spine-and-legs tree of spans.frames, every spine level a call,
    with the shortest spine whose walk needs more than INLINE bytes (as the
    measuring build NAME_stack reports it): that walk gets a thread of its
    own, so under a shell stack limit of 32 KiB it prints what it prints
    under 8 MiB. Run on the calling thread, it would overflow that stack."""
    failures = []
    for prog in PROGRAMS:

        def need(spine):
            res = harness.run(harness.program(bin_dir, prog + "_stack"), frames.caterpillar(spine))
            m = re.search(rb"deep_stack: (\d+) levels of (\d+) bytes", res.err)
            return int(m.group(1)) * int(m.group(2))

        low, high = 1, 1 << 12  # need(low) <= INLINE < need(high)
        while high - low > 1:
            mid = (low + high) // 2
            low, high = (mid, high) if need(mid) <= INLINE else (low, mid)
        data = frames.caterpillar(high)
        exe = harness.program(bin_dir, prog)
        free = harness.run(exe, data)
        held = harness.run(
            exe,
            data,
            setup=lambda: resource.setrlimit(resource.RLIMIT_STACK, (SMALL_STACK, SMALL_STACK)),
        )
        if free.status or held != free:
            failures.append(
                f"a walk of {need(high)} bytes, spine {high} [{prog}]: under a "
                f"{SMALL_STACK >> 10} KiB stack status {held.status}, stderr "
                f"{held.err[:200]!r}, same output: {held.out == free.out}"
            )
    return failures


def in_sequence(bin_dir):
    """A star and a path of 3,000,000 vertices each, alone and after each
    other, under a limit a little above what the larger alone needs: the
    memory of a case must not depend on the cases before it. A path walks
    in one frame, however long."""
    limit = 144 << 20
    star = case(3000000, 1, [(1, x, 1) for x in range(2, 3000001)])
    # Weight 2 and k = 2^62: one queue of 62 edges goes down the whole path,
    # a push and a pop a level, so a queue that kept its popped slots would
    # not fit.
    path = case(3000000, 2**62, [(i, i + 1, 2) for i in range(1, 3000000)])
    runs = {
        "star": f"1\n{star}",
        "path": f"1\n{path}",
        "star, then path": f"2\n{star}{path}",
        "path, then star": f"2\n{path}{star}",
    }
    failures = []
    exe = harness.program(bin_dir, "ancestor_span_queue")
    for name, text in runs.items():
        data = text.encode()
        free = harness.run(exe, data)
        held = harness.run(exe, data, address_limit=limit)
        if free.status or free.err or held != free:
            failures.append(
                f"{name} of 3,000,000 vertices under {limit >> 20} MiB [ancestor_span_queue]: "
                f"status {held.status}, stderr {held.err[:200]!r}, same output {held.out == free.out}"
            )
    return failures


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    failures = faults_under_limits(args.bin) + past_inline_limit(args.bin)
    runs = [(name, data, PROGRAMS) for name, data in largest()]
    runs += [(name, data, ["ancestor_span_queue"]) for name, data in beyond()]
    for name, data, progs in runs:
        for prog in progs:
            free = harness.run(harness.program(args.bin, prog), data)
            held = harness.run(harness.program(args.bin, prog), data, address_limit=LIMIT)
            if free.status or free.err or held != free:
                failures.append(
                    f"{name} [{prog}]: without the limit status {free.status}, "
                    f"with it status {held.status}, stderr {held.err[:200]!r}, "
                    f"same output: {held.out == free.out}"
                )
    failures += in_sequence(args.bin)
    # The same cases after a small one, under a 32 KiB stack limit as well:
    # there even the queue's short walks run on the thread, whose copies of
    # the queue must come from the one malloc arena, not one of its own
    # that would keep 64 MiB of address space.
    exe = harness.program(args.bin, "ancestor_span_queue")
    for name, data in beyond():
        if name.startswith("a 1,000-level caterpillar"):
            free = harness.run(exe, data)
            held = harness.run(exe, data, address_limit=LIMIT, stack_limit=SMALL_STACK)
            if free.status or held != free:
                failures.append(
                    f"{name} under {LIMIT >> 20} MiB and a {SMALL_STACK >> 10} KiB stack "
                    f"[ancestor_span_queue]: status {held.status}, stderr {held.err[:200]!r}"
                )
    # A star is one level deep: its walk needs no stack sized for n levels,
    # which a thread would reserve whole.
    star = render(N, 5, [(1, x, 1 + x % 3) for x in range(2, N + 1)])
    for prog in PROGRAMS:
        exe = harness.program(args.bin, prog)
        free = harness.run(exe, star)
        held = harness.run(exe, star, address_limit=48 << 20)
        if free.status or held != free:
            failures.append(
                f"star under 48 MiB [{prog}]: status {held.status}, stderr {held.err[:200]!r}"
            )
    for f in failures:
        print("FAIL " + f)
    print("memory limit:", "all passed" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
