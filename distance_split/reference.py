"""Slow references for two_source_split, for graphs of a few dozen vertices,
written from what the program must compute, in exact Python integers.

- replay(): for any weights. With negative weights the result depends on the
  order in which the search settles the vertices, so search() takes the
  search step by step: a queue of (distance, vertex) whose next entry is the
  smallest distance and, among equal ones, the larger vertex; a stale entry
  skipped; every arc of the settled vertex offered d[v] + w, with d[v] as it
  stands at that arc; only a strict improvement stored and queued, whether or
  not the target is settled. walk() then takes the separation walk step by
  step, its tests in the program's order.
- exact(): for weights of at least 0, where the order does not matter. The
  distances are all-pairs shortest paths (Floyd-Warshall), the separation a
  plain closure over the vertices of non-zero label: nothing is shared with
  replay() but the parsing and the labels, so each checks the other.

The one rule beyond the exact sums is the program's documented saturation,
and only where a sum truly leaves the signed 64-bit range: a candidate below
-2^63 counts as -2^63. It matters, since it ends a run of ever lower
distances at -2^63. A sum above 2^63 - 1 needs no rule here: it is above the
unreached distance either way and replaces nothing.
Both return the program's expected standard output as bytes.
"""
import heapq

UNREACHED = 10**16
LOWEST = -(2**63)


def parse(data: bytes):
    """n, the edges as 0-based (a, b, w) and the 0-based sources."""
    tokens = iter(data.split())  # whatever follows the second source is never read
    n, m = int(next(tokens)), int(next(tokens))
    edges = []
    for _ in range(m):
        a, b, w = (int(next(tokens)) for _ in range(3))
        edges.append((a - 1, b - 1, w))
    return n, edges, int(next(tokens)) - 1, int(next(tokens)) - 1


def lists(n, edges):
    """Each vertex's (neighbour, weight) pairs in input order; an edge sits in
    both endpoints' lists, so a self-loop twice in its vertex's."""
    adj = [[] for _ in range(n)]
    for a, b, w in edges:
        adj[a].append((b, w))
        adj[b].append((a, w))
    return adj


def labels(dista, distb):
    return [1 if x < y else 2 if x > y else 0 for x, y in zip(dista, distb)]


def output(res, touch):
    return b"-1\n" if touch else "".join(f"{x} " for x in res).encode() + b"\n"


def search(adj, s):
    d = [UNREACHED] * len(adj)
    settled = [False] * len(adj)
    d[s] = 0
    # Python's heap gives the smallest tuple: the smallest distance, then
    # the largest vertex, as -vertex is the smallest.
    heap = [(0, -s)]
    while heap:
        _, v = heapq.heappop(heap)
        v = -v
        if settled[v]:
            continue
        settled[v] = True
        for t, w in adj[v]:
            c = max(d[v] + w, LOWEST)
            if c < d[t]:
                d[t] = c
                heapq.heappush(heap, (c, -t))
    return d


def walk(adj, res, sou, tar):
    """True when the walk from sou reaches tar. A call returns at once on a
    flagged vertex or one of label 0, reports tar found, or else flags its
    vertex and calls itself on each neighbour in list order, stopping at the
    first that found tar. The active calls are kept as [vertex, next arc]."""
    used = [False] * len(adj)
    calls = []

    def call(v):
        if used[v] or res[v] == 0:
            return False
        if v == tar:
            return True
        used[v] = True
        calls.append([v, 0])
        return False

    if call(sou):
        return True
    while calls:
        top = calls[-1]
        v, i = top
        if i == len(adj[v]):
            calls.pop()
            continue
        top[1] += 1
        if call(adj[v][i][0]):
            return True
    return False


def replay(data: bytes) -> bytes:
    n, edges, sou, tar = parse(data)
    adj = lists(n, edges)
    res = labels(search(adj, sou), search(adj, tar))
    return output(res, walk(adj, res, sou, tar))


def exact(data: bytes) -> bytes:
    n, edges, sou, tar = parse(data)
    inf = float("inf")
    d = [[0 if i == j else inf for j in range(n)] for i in range(n)]
    for a, b, w in edges:
        assert w >= 0, "exact() needs weights of at least 0"
        d[a][b] = d[b][a] = min(d[a][b], w)
    for k in range(n):
        for i in range(n):
            for j in range(n):
                if d[i][k] + d[k][j] < d[i][j]:
                    d[i][j] = d[i][k] + d[k][j]
    # A vertex whose shortest distance is 10^16 or more keeps the unreached
    # distance; one below it is reached, since with weights of at least 0
    # every vertex on its shortest path is nearer still.
    res = labels(*([x if x < UNREACHED else UNREACHED for x in d[s]] for s in (sou, tar)))
    adj = lists(n, edges)
    seen = {sou} if res[sou] else set()
    todo = list(seen)
    while todo:
        for t, _ in adj[todo.pop()]:
            if res[t] and t not in seen:
                seen.add(t)
                todo.append(t)
    return output(res, tar in seen)


def answer(prog, data: bytes, edges=1_100_000):
    """two_source_split's standard output on data by replay(), checked by
    exact() where that is affordable and applies; None beyond edges edges
    (a minute at most)."""
    n, read, _, _ = parse(data)
    if len(read) > edges:
        return None
    out = replay(data)
    if n <= 60 and all(w >= 0 for _, _, w in read) and exact(data) != out:
        raise AssertionError(f"replay() and exact() disagree: {out!r}, {exact(data)!r}")
    return out


if __name__ == "__main__":
    import sys

    if sys.argv[1:] != ["two_source_split"]:
        sys.exit("usage: python3 distance_split/reference.py two_source_split < INPUT")
    sys.stdout.buffer.write(replay(sys.stdin.buffer.read()))
