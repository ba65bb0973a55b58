"""The largest input of each verdict program, too big to commit: two
million words drawn from the codes OK, PE and TL and from near-codes (ok,
W, TLE, OK., ...), so that WA, RE and ML stay unseen.

  python3 verdicts/examples/largest.py DIR    writes NAME.in, NAME.out
"""
import random
import sys
from pathlib import Path

WORDS = 2_000_000
DRAWN = ["OK", "PE", "TL", "ok", "W", "TLE", "OK.", "Wa", "MLE", "re"]


def examples():
    rng = random.Random(1)
    lines = [str(WORDS)] + [" ".join(rng.choices(DRAWN, k=10)) for _ in range(WORDS // 10)]
    data = ("\n".join(lines) + "\n").encode()
    return [
        ("verdict_gap_mask_largest", data, b"WA\nRE\nML\n"),
        ("verdict_gap_set_largest", data, b"ML\nRE\nWA\n"),
    ]


if __name__ == "__main__":
    sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
    import run_examples

    run_examples.write(examples(), sys.argv[1:])
