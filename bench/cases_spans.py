"""Benchmark inputs of the two span programs."""
import random

from run import Case

N = 200200
JUMP, QUEUE, FLOOR = "ancestor_span_jump", "ancestor_span_queue", "floor_spans"


def render(cases):
    out = [f"{len(cases)}\n"]
    for n, k, edges in cases:
        out.append(f"{n} {k}\n")
        out.append("".join(f"{u} {v} {w}\n" for u, v, w in edges))
    return "".join(out).encode()


def random_tree(rng, n, weight):
    label = list(range(2, n + 1))
    rng.shuffle(label)
    label = [0, 1] + label
    edges = [(label[x], label[rng.randint(1, x - 1)], weight()) for x in range(2, n + 1)]
    rng.shuffle(edges)
    return edges


def cases():
    rng = random.Random(1)
    floor_ratios = [(JUMP, FLOOR, 1.3), (QUEUE, FLOOR, 1.5)]
    mixed = lambda: rng.choice([1, 1, 1, 2, 3, 5, 10])  # noqa: E731
    tree = render([(N, 10**12, random_tree(rng, N, mixed))])
    yield Case("random tree, 200,200 vertices", tree, [FLOOR, JUMP, QUEUE],
               floor_ratios)
    yield Case("path of weight 1, 200,200 vertices",
               render([(N, 1, [(i, i + 1, 1) for i in range(1, N)])]), [FLOOR, JUMP, QUEUE], floor_ratios)
    yield Case("20,000 cases of 10 vertices",
               render([(10, rng.randint(1, 100), random_tree(rng, 10, mixed)) for _ in range(20000)]),
               [FLOOR, JUMP, QUEUE], floor_ratios)
    yield Case("path of weight 2, k = 2^40",
               render([(N, 2**40, [(i, i + 1, 2) for i in range(1, N)])]),
               [FLOOR, JUMP, QUEUE, "queue_deque"],
               [(QUEUE, JUMP, 2.0), (QUEUE, "queue_deque", 0.3, "memory"), (QUEUE, FLOOR, None)])
    yield Case("star, 200,200 vertices", render([(N, 5, [(1, x, mixed()) for x in range(2, N + 1)])]),
               [FLOOR, JUMP, QUEUE], [(JUMP, FLOOR, None), (QUEUE, FLOOR, None)])
    spine = N // 2
    cat = [(x - 1, x, mixed()) for x in range(2, spine + 1)] + \
          [(x, spine + x, mixed()) for x in range(1, spine + 1)]
    yield Case("caterpillar, 200,200 vertices", render([(N, 10**9, cat)]),
               [FLOOR, JUMP, QUEUE], [(JUMP, FLOOR, None), (QUEUE, FLOOR, None)])
