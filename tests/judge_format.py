"""What the validators of the integer formats share: tokens read as the
graph programs read them (common/int_token.h), faults phrased as their
fault lines phrase them (common/fault_line.h), and the command line of a
validator.

A token is a maximal run of bytes other than whitespace (9 to 13 and 32);
an integer token is an optional sign and decimal digits, within the
field's width. A fault is "WHERE: FOUND is not EXPECTED", or "WHERE is
missing" at the end of the input.
"""
import argparse
import re
import sys

_token = re.compile(rb"[^ \t\n\v\f\r]+")
_integer = re.compile(rb"[+-]?[0-9]+")


class Fault(Exception):
    pass


def quote(text: bytes) -> str:
    """A refused token as the fault lines show it: its first 40 bytes (37
    and "..." when longer), quotes, backslashes and bytes outside printable
    ASCII as \\xNN."""
    if len(text) > 40:
        text = text[:37] + b"..."
    return (
        '"'
        + "".join(chr(c) if 32 <= c < 127 and c not in b'"\\' else f"\\x{c:02x}" for c in text)
        + '"'
    )


def fault(where, found, expected):
    raise Fault(f"{where}: {found} is not {expected}")


class Tokens:
    def __init__(self, data: bytes):
        self._it = _token.finditer(data)

    def next(self):
        """The next token's bytes, or None at the end of the input."""
        m = next(self._it, None)
        return m.group() if m else None

    def integer(self, where, bits):
        text = self.next()
        if text is None:
            raise Fault(f"{where} is missing")
        # Digits past the width refuse the token as too wide, whatever
        # follows them; digits within it must end the token.
        m = _integer.match(text)
        if m and not -(1 << (bits - 1)) <= int(m.group()) < 1 << (bits - 1):
            fault(where, quote(text), f"a {bits}-bit integer")
        if not m or m.end() != len(text):
            fault(where, quote(text), "an integer")
        return int(text)

    def end(self, where):
        """Refuses a token after the last one the format holds."""
        text = self.next()
        if text is not None:
            fault(where, quote(text), "the end of the input")


def main(name, check):
    """The command line of a validator: the input on standard input, "ok"
    and status 0, or NAME: the first fault and status 1."""
    if len(sys.argv) > 1:
        print(f"usage: python3 {sys.argv[0]} < INPUT", file=sys.stderr)
        return 2
    found = check(sys.stdin.buffer.read())
    print(f"{name}: {found}" if found else "ok")
    return 1 if found else 0


def generator_parser(doc, generators):
    """The command line of a folder's gen.py: the generator's name and its
    seed; the folder adds the generators' parameters."""
    p = argparse.ArgumentParser(description=doc.splitlines()[0])
    p.add_argument("generator", choices=sorted(generators))
    p.add_argument("--seed", type=int, required=True)
    return p


def generate(parser, generators, argv) -> bytes:
    """The input that the command line argv (without the program) makes."""
    a = parser.parse_args(argv)
    return generators[a.generator](a)


def first_fault(read, data: bytes):
    """None when read(tokens) takes the whole input without a fault, else
    the fault's sentence."""
    try:
        read(Tokens(data))
    except Fault as found:
        return str(found)
    return None
