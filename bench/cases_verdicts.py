"""Two million words for the verdict programs, against a floor that only reads them.

One list is judge-like: mostly codes, some near-codes. The other holds only
two-letter near-codes, so no code is ever erased or flagged and every word
costs verdict_gap_set a search of its full six-element set.
"""
import random

from run import Case

CODES = [b"OK", b"WA", b"PE", b"RE", b"ML", b"TL"]
NEAR = [b"ok", b"Ok", b"OK.", b"OKAY", b"wa", b"W", b"TLE", b"MLE", b"AC", b"CE"]
NEAR_TWO = [b"ok", b"Ok", b"oK", b"wa", b"Wa", b"tl", b"AC", b"CE"]
WORDS = 2_000_000
PROGRAMS = ["verdict_gap_mask", "verdict_gap_set"]
FLOOR = "floor_verdicts"


def word_list(seed, pick):
    rng = random.Random(seed)
    lines = [str(WORDS).encode()]
    for _ in range(WORDS // 10):
        lines.append(b" ".join(pick(rng) for _ in range(10)))
    return b"\n".join(lines) + b"\n"


def case(name, pick):
    return Case(name, word_list(name, pick), PROGRAMS + [FLOOR],
                [(p, FLOOR, 1.3) for p in PROGRAMS])


def cases():
    judge_like = lambda rng: rng.choice(CODES if rng.random() < 0.8 else NEAR)
    near_only = lambda rng: rng.choice(NEAR_TWO)
    return [case("2M words, 80% codes", judge_like),
            case("2M two-letter near-codes", near_only)]
