"""Slow, direct reference of the span programs, from the definition.

spans() climbs from each vertex to the root, forming every prefix product as
an exact integer and stopping at the first one above k: any weights, any k,
no overflow to think of. run() is what a program prints for a whole run of
cases; it adds one rule of the contract where it is needed:
ancestor_span_queue refuses a weight below 1, so its run stops at the first
case holding one, with that case's fault line and the lines of the cases
before. The other rules of the contract (the jump's 200,200 vertices, the
faults of malformed input) concern inputs the stress test does not draw.
"""


def spans(n, k, edges):
    """Spans of vertices 2..n of the tree on 1..n rooted at 1; edges (u, v, w)."""
    adj = [[] for _ in range(n + 1)]
    for u, v, w in edges:
        adj[u].append((v, w))
        adj[v].append((u, w))
    parent = [0] * (n + 1)
    weight = [0] * (n + 1)
    order, seen = [1], {1}
    for x in order:
        for y, w in adj[x]:
            if y not in seen:
                seen.add(y)
                parent[y], weight[y] = x, w
                order.append(y)
    result = []
    for x in range(2, n + 1):
        product, span = 1, 0
        while x != 1:
            product *= weight[x]
            if product > k:
                break
            span += 1
            x = parent[x]
        result.append(span)
    return result


def line(values):
    return "".join(f"{v} " for v in values) + "\n"


def run(prog, cases):
    """(stdout, status, stderr line after "prog: " or None) of prog on the
    run whose test cases are cases, a list of (n, k, edges)."""
    out = []
    for number, (n, k, edges) in enumerate(cases, 1):
        if prog == "ancestor_span_queue":
            # The edges form a tree, so the first weight below 1 in input
            # order is the case's first fault.
            low = next(((i, w) for i, (_, _, w) in enumerate(edges, 1) if w < 1), None)
            if low is not None:
                i, w = low
                return (
                    "".join(out).encode(),
                    1,
                    f"w of edge {i}: {w} is not at least 1 (test case {number})",
                )
        out.append(line(spans(n, k, edges)))
    return "".join(out).encode(), 0, None


def parse(data: bytes):
    """The cases of a well-formed input, a list of (n, k, edges); whatever
    follows the last case is never read."""
    tokens = iter(data.split())
    cases = []
    for _ in range(int(next(tokens))):
        n, k = int(next(tokens)), int(next(tokens))
        edges = [tuple(int(next(tokens)) for _ in range(3)) for _ in range(n - 1)]
        cases.append((n, k, edges))
    return cases


def climbs(cases):
    """The steps spans() takes at most: the sum of the depths."""
    total = 0
    for n, _, edges in cases:
        adj = [[] for _ in range(n + 1)]
        for u, v, _ in edges:
            adj[u].append(v)
            adj[v].append(u)
        depth, order = {1: 0}, [1]
        for x in order:
            for y in adj[x]:
                if y not in depth:
                    depth[y] = depth[x] + 1
                    order.append(y)
        total += sum(depth.values())
    return total


def answer(prog, data: bytes, steps=3_000_000):
    """prog's standard output on data, or None when the climbs would take
    more than steps (a few seconds)."""
    cases = parse(data)
    if climbs(cases) > steps:
        return None
    return run(prog, cases)[0]


if __name__ == "__main__":
    import sys

    if len(sys.argv) != 2 or sys.argv[1] not in ("ancestor_span_jump", "ancestor_span_queue"):
        sys.exit("usage: python3 ancestor_spans/reference.py PROGRAM < INPUT")
    out, status, error = run(sys.argv[1], parse(sys.stdin.buffer.read()))
    sys.stdout.buffer.write(out)
    if error:
        print(f"{sys.argv[1]}: {error}", file=sys.stderr)
    sys.exit(status)
