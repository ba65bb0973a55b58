"""Named generators of the verdict list format, one input each, to standard
output, from parameters and a seed:

  python3 verdicts/gen.py list --codes OK,TL --words 1000000 --seed 7
  python3 verdicts/gen.py list --codes none --long 10000000 --seed 2

list: --words words (the count exact), each of the codes of --codes (a
comma-separated subset, all or none) at least once when there is room, the
rest near-codes as stress.py draws them (other case, a byte more or less,
bytes that look like blanks) with --near, or else codes of the subset;
--long L puts a word of L bytes (a code repeated) among them; words
separated by any of the six whitespace bytes.

tests(small) is the package's plan (tests/package.py), classes() what it
must cover: every subset of the six codes among them.
"""
import argparse
import itertools
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # judge_format
import judge_format
import reference
import stress

CODES = [c.decode() for c in reference.CODES]


def subset(text):
    if text == "all":
        return CODES
    if text == "none":
        return []
    codes = text.split(",")
    if any(c not in CODES for c in codes):
        raise argparse.ArgumentTypeError(f"{text}: codes are {','.join(CODES)}, all or none")
    return codes


def word_list(a):
    rng = random.Random(a.seed)
    codes = [c.encode() for c in a.codes]
    words = list(codes[: a.words])
    while len(words) < a.words:
        if not codes or rng.random() < a.near:
            word = stress.near_code(rng)
            # A near-code of a code outside the subset may not become one.
            words.append(word if word.decode(errors="replace") not in CODES else b"ok")
        else:
            words.append(rng.choice(codes))
    rng.shuffle(words)
    if a.long and words:
        seed = codes[0] if codes else b"Ok"
        words[rng.randrange(len(words))] = (seed * (a.long // 2 + 1))[: a.long]
    parts = [str(len(words)).encode()]
    for word in words:
        parts += [stress.blank(rng), word]
    return b"".join(parts) + b"\n"


GENERATORS = {"list": word_list}


def parser():
    p = judge_format.generator_parser(__doc__, GENERATORS)
    p.add_argument("--codes", type=subset, default=CODES)
    p.add_argument("--words", type=int, default=20)
    p.add_argument("--near", type=float, default=0.3)
    p.add_argument("--long", type=int, default=0)
    return p


def make(argv):
    return judge_format.generate(parser(), GENERATORS, argv)


def name(codes):
    return ",".join(codes) if codes else "none"


def tests(small):
    plan = []
    for size in range(7):
        for codes in itertools.combinations(CODES, size):
            plan.append((["list", "--codes", name(codes)], [f"codes {name(codes)}"]))
    plan += [
        (["list", "--codes", "none", "--words", "0"], ["no words"]),
        (["list", "--codes", "none", "--near", "1", "--words", "500"], ["near-codes only"]),
        (
            ["list", "--codes", "OK,PE,TL", "--near", "0.02"]
            + ["--words", "10000" if small else "1000000"],
            ["10^6 words"],
        ),
        (
            [
                "list",
                "--codes",
                "WA,ML",
                "--words",
                "5",
                "--long",
                "10000" if small else "10000000",
            ],
            ["a long word"],
        ),
    ]
    return [(argv + ["--seed", str(seed)], classes) for seed, (argv, classes) in enumerate(plan, 1)]


def classes(small):
    every = [f"codes {name(c)}" for size in range(7) for c in itertools.combinations(CODES, size)]
    return every + ["no words", "near-codes only", "10^6 words", "a long word"]


if __name__ == "__main__":
    sys.stdout.buffer.write(make(sys.argv[1:]))
