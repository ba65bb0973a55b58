"""Random verdict lists against the slow reference (reference.py), for both
verdict programs, one list a run, compared byte for byte.

Each case draws a count (in range, zero, negative, far above the words present,
outside the 32-bit or 64-bit range, not a number, or missing) and a list of
words that mixes the six codes with near-codes (other case, a byte added or
missing, bytes that look like blanks but are not whitespace), separated by
every kind of whitespace, the first word now and then right after the
count's digits. Case i draws from its own seed S + i (--seed S,
--count N); a mismatch prints the input and the command that replays it.
"""
import random
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests"))  # harness, suite
import harness
import reference

CODES = reference.CODES
WHITESPACE = reference.WHITESPACE


def near_code(rng) -> bytes:
    code = bytearray(rng.choice(CODES))
    how = rng.randrange(8)
    if how == 0:
        return bytes(code.lower())
    if how == 1:
        code[rng.randrange(2)] |= 0x20
        return bytes(code)
    if how == 2:
        return bytes(code[:1] if rng.random() < 0.5 else code[1:])
    if how == 3:  # a byte before or after that is no whitespace
        extra = bytes([rng.choice(b".!A0\x00\x1c\x1f\x7f\x85\xa0\xff")])
        return extra + bytes(code) if rng.random() < 0.5 else bytes(code) + extra
    if how == 4:  # equal to a code as a C string, but longer
        return bytes(code) + b"\x00" * rng.randint(1, 2)
    if how == 5:
        return bytes(code) * rng.randint(2, 2000)
    if how == 6:
        return bytes(code[::-1])
    return rng.choice([b"AC", b"CE", b"OKAY", b"TLE", b"MLE", b"W", b"-"])


def count_text(rng, words: int) -> bytes:
    how = rng.randrange(10)
    if how <= 3:
        value = rng.randint(0, words)
    elif how == 4:
        value = words + rng.randint(1, 5)
    elif how == 5:
        value = rng.choice([0, -1, -words, -(1 << 31), -(1 << 63)])
    elif how == 6:
        value = rng.choice([2_000_000_000, (1 << 31) - 1, 10**18, (1 << 63) - 1])
    elif how == 7:  # just outside one of the two widths
        value = rng.choice([1 << 31, -(1 << 31) - 1, 1 << 63, -(1 << 63) - 1, 10**30])
    elif how == 8:  # not a number
        return rng.choice([b"x3", b"-", b"+", b"-x", b"OK", b"\xa03"])
    else:  # no count at all
        return b""
    text = str(value).encode()
    if value >= 0 and rng.random() < 0.2:
        text = rng.choice([b"+", b"0", b"00"]) + text
    return text


def blank(rng) -> bytes:
    return bytes(rng.choice(WHITESPACE) for _ in range(rng.randint(1, 3)))


def case(seed: int) -> bytes:
    rng = random.Random(seed)
    words = [
        rng.choice(CODES) if rng.random() < 0.4 else near_code(rng)
        for _ in range(rng.randint(0, 14))
    ]
    count = count_text(rng, len(words))
    if not count:
        words = []
    data = (blank(rng) if rng.random() < 0.3 else b"") + count
    for i, word in enumerate(words):
        # Now and then the first word follows the count's digits directly.
        glued = i == 0 and count[-1:].isdigit() and rng.random() < 0.1
        data += (b"" if glued else blank(rng)) + word
    return data + (blank(rng) if rng.random() < 0.7 else b"")


def main():
    args = harness.stress_arguments(__doc__.splitlines()[0], 150)
    failed = 0
    for seed in range(args.seed, args.seed + args.count):
        data = case(seed)
        for prog in reference.PROGRAMS:
            res = harness.run(harness.program(args.bin, prog), data)
            found = harness.problems(prog, res, reference.output(prog, data))
            if found:
                failed += 1
                harness.mismatch(prog, seed, data, found)
    print(
        f"{args.count} random lists (seeds {args.seed} to {args.seed + args.count - 1}), "
        f"{failed} mismatches"
    )
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
