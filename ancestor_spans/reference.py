"""Slow, direct reference of the span: climb from each vertex, multiplying
exact integers, until a prefix product exceeds k."""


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
