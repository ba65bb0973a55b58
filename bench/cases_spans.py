"""Benchmark inputs of the two span programs, 200,200 vertices unless said.

Every ratio is taken against floor_spans, the plain floor (every token by
std::cin >>); floor_spans_reader, the same tokens and lines through the
programs' own reader and line writer, is shown beside it, and so is
floor_spans_bytes, the bytes floor (whole buffers, tokens taken by hand),
of which each program is also given as a multiple.
ancestor_span_queue refuses weights below 1, so it has no row on the weight-0
and weight -1 paths.
"""
import random

import suite
from cases import Case, Growth

N = suite.MAX_VERTICES
JUMP, QUEUE = "ancestor_span_jump", "ancestor_span_queue"
FLOOR, READER, BYTES = "floor_spans", "floor_spans_reader", "floor_spans_bytes"
BOTH = [FLOOR, READER, BYTES, JUMP, QUEUE]


def render(cases):
    out = [f"{len(cases)}\n"]
    for n, k, edges in cases:
        out.append(f"{n} {k}\n")
        out.append("".join(f"{u} {v} {w}\n" for u, v, w in edges))
    return "".join(out).encode()


def one(n, k, edges):
    return render([(n, k, edges)])


def random_tree(rng, n, weight, shuffled):
    """Vertex x hangs below a random earlier vertex. Shuffled: labels, edge
    order and each edge's orientation random; else labels in insertion order
    and edges listed parent first, in that order."""
    label = list(range(n + 1))
    if shuffled:
        rest = label[2:]
        rng.shuffle(rest)
        label = [0, 1] + rest
    edges = []
    for x in range(2, n + 1):
        u, v = label[rng.randint(1, x - 1)], label[x]
        if shuffled and rng.random() < 0.5:
            u, v = v, u
        edges.append((u, v, weight()))
    if shuffled:
        rng.shuffle(edges)
    return edges


def path(n, w):
    return [(i, i + 1, w) for i in range(1, n)]


def caterpillar(n, w, spine_first):
    """A spine of n / 2 vertices, each with one leaf. Listed spine edge first,
    the walk goes down the spine before each leaf, and every level keeps the
    leaf's pending copy of its queue; leaf first, the leaf is done first."""
    spine = n // 2
    edges = []
    for x in range(1, spine + 1):
        down = [(x, x + 1, w)] if x < spine else []
        leaf = [(x, spine + x, w)]
        edges += down + leaf if spine_first else leaf + down
    if n % 2:
        edges.append((spine, n, w))  # an odd n: a second leaf at the spine's end
    return edges


def span_ratios(jump_target=0.5, queue=True):
    rows = [(JUMP, FLOOR, jump_target)]
    if queue:
        rows += [(QUEUE, FLOOR, 0.5), (QUEUE, JUMP, 1.5, "memory")]
    rows += [(READER, FLOOR, None), (BYTES, FLOOR, None), (JUMP, BYTES, None)]
    return rows + [(QUEUE, BYTES, None)] if queue else rows


def cases():
    rng = random.Random(1)
    heavy = lambda: rng.choice([1, 2, 3, 10**6])  # noqa: E731
    small = lambda: rng.randint(1, 3)  # noqa: E731
    mixed = lambda: rng.choice([1, 1, 1, 2, 3, 5, 10])  # noqa: E731
    yield Case(
        "random tree, labels in insertion order, weights 1/2/3/10^6, k = 10^12",
        one(N, 10**12, random_tree(rng, N, heavy, False)),
        BOTH,
        span_ratios(),
    )
    yield Case(
        "random tree, labels and edge order shuffled, weights 1/2/3/10^6, k = 10^12",
        one(N, 10**12, random_tree(rng, N, heavy, True)),
        BOTH,
        span_ratios(),
    )
    yield Case("path of weight 1, k = 1", one(N, 1, path(N, 1)), BOTH, span_ratios())
    yield Case(
        "path of weight 2, k = 2^40",
        one(N, 2**40, path(N, 2)),
        BOTH + ["queue_deque"],
        span_ratios() + [(QUEUE, "queue_deque", 0.3, "memory")],
    )
    yield Case(
        "star, weights 1-3, k = 5",
        one(N, 5, [(1, x, small()) for x in range(2, N + 1)]),
        BOTH,
        span_ratios(),
    )
    for first, name in [(True, "spine edge first"), (False, "leaf edge first")]:
        yield Case(
            f"caterpillar, {name}, weight 2, k = 2^62",
            one(N, 2**62, caterpillar(N, 2, first)),
            BOTH,
            span_ratios(),
        )
    yield Case(
        "20,000 cases of 10 vertices",
        render(
            [(10, rng.randint(1, 100), random_tree(rng, 10, mixed, True)) for _ in range(20000)]
        ),
        BOTH,
        span_ratios(),
    )
    # The same 2.8 million vertices in cases one level apart in depth: once
    # a walk needs a thread, the run's one thread serves every later case.
    yield Case(
        "3,500 cases of an 800-vertex path, against 4,000 of 700",
        render([(800, 1, path(800, 1))] * 3500),
        [JUMP, QUEUE, JUMP + "@other", QUEUE + "@other"],
        [(JUMP, JUMP + "@other", 1.25), (QUEUE, QUEUE + "@other", 1.25)],
        other=render([(700, 1, path(700, 1))] * 4000),
    )
    yield Case(
        "path of weight 0, k = 10^18",
        one(N, 10**18, path(N, 0)),
        [FLOOR, READER, BYTES, JUMP],
        span_ratios(queue=False),
    )
    yield Case(
        "path of weight -1, k = 1",
        one(N, 1, path(N, -1)),
        [FLOOR, READER, BYTES, JUMP],
        span_ratios(queue=False),
    )


SIZES = [N // 8, N // 4, N // 2, N]


def growth():
    return [
        Growth(JUMP, "path of weight 0, k = 10^18", lambda n: one(n, 10**18, path(n, 0)), SIZES),
        Growth(JUMP, "path of weight -1, k = 1", lambda n: one(n, 1, path(n, -1)), SIZES),
        Growth(
            QUEUE,
            "caterpillar, spine edge first, weight 2, k = 2^62",
            lambda n: one(n, 2**62, caterpillar(n, 2, True)),
            SIZES,
        ),
    ]
