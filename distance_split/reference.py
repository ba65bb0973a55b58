"""Slow references for two_source_split, for graphs of a few dozen vertices.

Two of them, built differently from the program:
- exact(): for non-negative weights. All-pairs shortest distances by
  Floyd-Warshall in exact integers (a distance of 10^16 or more counts as
  unreached), labels from them, and a breadth-first search over the vertices
  of non-zero label for the separation.
- replay(): for any weights, where the result depends on the order in which
  vertices are settled. It replays that order with Python's heapq, keyed
  (distance, -vertex), and exact integer sums clamped to the saturation range
  [-(2^63 - 1), 2^63 - 1].
Both return the program's expected standard output as bytes.
"""
import heapq
from collections import deque

UNREACHED = 10**16
HIGH = 2**63 - 1
LOW = -HIGH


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
    adj = [[] for _ in range(n)]
    for a, b, w in edges:
        adj[a].append((b, w))
        adj[b].append((a, w))
    return adj


def render(n, adj, sou, tar, dista, distb):
    res = [1 if x < y else 2 if x > y else 0 for x, y in zip(dista, distb)]
    seen = {sou} if res[sou] else set()
    todo = deque(seen)
    while todo:
        v = todo.popleft()
        for t, _ in adj[v]:
            if res[t] and t not in seen:
                seen.add(t)
                todo.append(t)
    if tar in seen:
        return b"-1\n"
    return "".join(f"{x} " for x in res).encode() + b"\n"


def exact(data: bytes) -> bytes:
    n, edges, sou, tar = parse(data)
    inf = float("inf")
    d = [[0 if i == j else inf for j in range(n)] for i in range(n)]
    for a, b, w in edges:
        assert w >= 0, "exact() needs non-negative weights"
        d[a][b] = d[b][a] = min(d[a][b], w)
    for k in range(n):
        for i in range(n):
            for j in range(n):
                if d[i][k] + d[k][j] < d[i][j]:
                    d[i][j] = d[i][k] + d[k][j]
    cap = [[x if x < UNREACHED else UNREACHED for x in row] for row in d]
    return render(n, lists(n, edges), sou, tar, cap[sou], cap[tar])


def search(n, adj, s):
    d = [UNREACHED] * n
    settled = [False] * n
    d[s] = 0
    heap = [(0, -s)]
    while heap:
        _, v = heapq.heappop(heap)
        v = -v
        if settled[v]:
            continue
        settled[v] = True
        for t, w in adj[v]:
            c = min(max(d[v] + w, LOW), HIGH)
            if c < d[t]:
                d[t] = c
                heapq.heappush(heap, (c, -t))
    return d


def replay(data: bytes) -> bytes:
    n, edges, sou, tar = parse(data)
    adj = lists(n, edges)
    return render(n, adj, sou, tar, search(n, adj, sou), search(n, adj, tar))
