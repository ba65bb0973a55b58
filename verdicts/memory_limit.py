"""Both verdict programs under an address-space limit, the way many judges
enforce a memory limit (RLIMIT_AS, `ulimit -v`).

- Two million words under 256 MiB: the same bytes as without the limit.
- One word of 128 MiB under 32 MiB: only the word's first bytes are kept,
  so it is one word, no code, and the words around it give the answer, as
  without the limit. A program that held the word whole would run out of
  memory here.

Native release builds only: a sanitizer build reserves terabytes of shadow
memory, and an emulator reserves its own.
"""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness

PROGRAMS = ["verdict_gap_mask", "verdict_gap_set"]
CODES = [b"OK", b"WA", b"PE", b"RE", b"ML", b"TL"]


def run(exe, data, limit=None):
    return harness.run(exe, data, timeout=120, address_limit=limit)


def many_words(count, seed=1):
    """Codes but ML among near-codes and a few long words."""
    rng = random.Random(seed)
    pool = [c for c in CODES if c != b"ML"] + [b"ok", b"OKAY", b"M", b"LM", b"TLE", b"W" * 300]
    return str(count).encode() + b"\n" + b" ".join(rng.choice(pool) for _ in range(count)) + b"\n"


def main():
    args = harness.arguments(__doc__.splitlines()[0])
    words = many_words(2_000_000)
    huge = b"5 OK WA " + b"A" * (128 << 20) + b" PE RE\n"
    failed = 0
    for prog in PROGRAMS:
        exe = harness.program(args.bin, prog)
        checks = []
        # Every code but ML occurs among two million words.
        checks.append(("2,000,000 words, no limit", run(exe, words), b"ML\n", 0, None))
        checks.append(
            ("2,000,000 words under 256 MiB", run(exe, words, 256 << 20), b"ML\n", 0, None)
        )
        checks.append(("a 128 MiB word, no limit", run(exe, huge), b"ML\nTL\n", 0, None))
        checks.append(
            ("a 128 MiB word under 32 MiB", run(exe, huge, 32 << 20), b"ML\nTL\n", 0, None)
        )
        for title, res, out, status, error in checks:
            found = harness.problems(prog, res, out, status, error)
            if error is not None and res.err != f"{prog}: {error}\n".encode():
                found.append(f"stderr {harness.show(res.err)} is not exactly '{prog}: {error}'")
            failed += harness.report(f"{prog}: {title}", found)
    print(f"{len(PROGRAMS)} programs, {failed} failures")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
