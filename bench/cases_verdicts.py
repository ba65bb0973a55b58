"""Two million words for the verdict programs, against a floor that only reads them.

floor_verdicts is the plain floor: the programs' stream settings (not
synchronised, not tied), the count and the words read by std::cin >>, no
matching. It writes nothing; the programs write at most six short lines.
floor_verdicts_reader reads the words through the programs' own reader,
which keeps a word's first three bytes: shown beside, it tells the matching's
cost from the reading's.

One list is judge-like: mostly codes, some near-codes. The other holds only
two-letter near-codes, so no code is ever erased or flagged and every word
costs verdict_gap_set a search of its full six-element set.

floor_verdicts_bytes, the bytes floor, takes the count and the words by hand
from whole buffers; each program is also given as a multiple of it.
"""
import random

from cases import Case, Growth

CODES = [b"OK", b"WA", b"PE", b"RE", b"ML", b"TL"]
NEAR = [b"ok", b"Ok", b"OK.", b"OKAY", b"wa", b"W", b"TLE", b"MLE", b"AC", b"CE"]
NEAR_TWO = [b"ok", b"Ok", b"oK", b"wa", b"Wa", b"tl", b"AC", b"CE"]
WORDS = 2_000_000
PROGRAMS = ["verdict_gap_mask", "verdict_gap_set"]
FLOOR, READER, BYTES = "floor_verdicts", "floor_verdicts_reader", "floor_verdicts_bytes"


def word_list(seed, pick, words=WORDS):
    rng = random.Random(seed)
    lines = [str(words).encode()]
    for _ in range(words // 10):
        lines.append(b" ".join(pick(rng) for _ in range(10)))
    return b"\n".join(lines) + b"\n"


def judge_like(rng):
    return rng.choice(CODES if rng.random() < 0.8 else NEAR)


def near_only(rng):
    return rng.choice(NEAR_TWO)


def case(name, pick):
    return Case(
        name,
        word_list(name, pick),
        PROGRAMS + [FLOOR, READER, BYTES],
        [(p, FLOOR, 1.3) for p in PROGRAMS]
        + [(p, READER, None) for p in PROGRAMS]
        + [(BYTES, FLOOR, None)]
        + [(p, BYTES, None) for p in PROGRAMS],
    )


def cases():
    return [case("2M words, 80% codes", judge_like), case("2M two-letter near-codes", near_only)]


def growth():
    sizes = [WORDS // 8, WORDS // 4, WORDS // 2, WORDS]
    return [
        Growth(
            p, "two-letter near-codes", lambda w: word_list("growth", near_only, w), sizes, "words"
        )
        for p in PROGRAMS
    ]
