"""Validator of the tree query format as a judge sets it, the inputs on
which both span programs print the same bytes:

  python3 ancestor_spans/validate.py < INPUT

prints "ok" (status 0) or the first fault in input order (status 1), in the
programs' own words: t, n, u and v 32-bit integers, k and w 64-bit ones;
1 <= n <= 200,200; endpoints 1 to n; edges that form a tree (the first that
closes a cycle, right after its v); weights of at least 1; and, unlike the
programs, which never read past the last case, nothing after it. t = 0 is
an input too, whose answer is empty.
"""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # judge_format, suite
import judge_format
import suite
from judge_format import Fault, Tokens, fault


def check(data: bytes):
    """None for a valid input, else its first fault."""
    tokens = Tokens(data)
    case = 0
    try:
        t = tokens.integer("t", 32)
        if t < 0:
            fault("t", t, "at least 0")
        for case in range(1, t + 1):
            n = tokens.integer("n", 32)
            if not 1 <= n <= suite.MAX_VERTICES:
                fault("n", n, f"in 1 to {suite.MAX_VERTICES}")
            tokens.integer("k", 64)
            up = list(range(n + 1))

            def root(x):
                while up[x] != x:
                    up[x] = up[up[x]]
                    x = up[x]
                return x

            for i in range(1, n):
                u = tokens.integer(f"u of edge {i}", 32)
                if not 1 <= u <= n:
                    fault(f"u of edge {i}", u, f"a vertex 1 to {n}")
                v = tokens.integer(f"v of edge {i}", 32)
                if not 1 <= v <= n:
                    fault(f"v of edge {i}", v, f"a vertex 1 to {n}")
                a, b = root(u), root(v)
                if a == b:
                    raise Fault(f"edge {i} ({u} {v}) closes a cycle")
                up[a] = b
                w = tokens.integer(f"w of edge {i}", 64)
                if w < 1:
                    fault(f"w of edge {i}", w, "at least 1")
        case = 0
        tokens.end("after the last test case")
    except Fault as found:
        return f"{found} (test case {case})" if case else str(found)
    return None


if __name__ == "__main__":
    sys.exit(judge_format.main("ancestor_spans", check))
