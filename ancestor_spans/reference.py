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


def spans(n, k, edges, steps=None):
    """Spans of vertices 2..n of the tree on 1..n rooted at 1; edges (u, v, w).
    None once the climbs have taken more than steps edges, when given."""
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
        if steps is not None:
            steps -= span + 1
            if steps < 0:
                return None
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


def answer(prog, data: bytes, steps=10_000_000):
    """prog's standard output on data, or None once the climbs of a case
    have taken more than steps edges (some seconds): in a deep tree of
    weight 1 a climb costs its vertex's depth."""
    cases = parse(data)
    if any(w < 1 for _, _, edges in cases for _, _, w in edges):
        return run(prog, cases)[0]
    out = []
    for n, k, edges in cases:
        found = spans(n, k, edges, steps)
        if found is None:
            return None
        out.append(line(found))
    return "".join(out).encode()


if __name__ == "__main__":
    import sys

    if len(sys.argv) != 2 or sys.argv[1] not in ("ancestor_span_jump", "ancestor_span_queue"):
        sys.exit("usage: python3 ancestor_spans/reference.py PROGRAM < INPUT")
    out, status, error = run(sys.argv[1], parse(sys.stdin.buffer.read()))
    sys.stdout.buffer.write(out)
    if error:
        print(f"{sys.argv[1]}: {error}", file=sys.stderr)
    sys.exit(status)
