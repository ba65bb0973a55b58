"""The rules of tests/mutgen.py on small pieces of code: which lines get which
mutants, and which get none (comments, literals, preprocessor lines,
declarations, template brackets, pointers and references)."""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import mutgen  # noqa: E402

# (what the case pins down, the code, every mutated line it must give, each
# as often as it must come)
CASES = [
    (
        "a comparison and a constant; a comment on the line is left alone",
        "  ok = a < 2;  // a < b + 1\n",
        [
            "  ok = a <= 2;  // a < b + 1",
            "  ok = a >= 2;  // a < b + 1",
            "  ok = a < 3;  // a < b + 1",
            "  ok = a < 1;  // a < b + 1",
            "  {}  // a < b + 1",
        ],
    ),
    (
        "a string or character literal is no code",
        "  put(\"x - 1 == y\", 'a', x - y);\n",
        [
            "  put(\"x - 1 == y\", 'a', x + y);",
            "  {}",
            "  put('a', \"x - 1 == y\", x - y);",
            "  put(\"x - 1 == y\", x - y, 'a');",
        ],
    ),
    (
        "preprocessor lines, a continued one too, and block comments are skipped",
        "#define TWICE(x) \\\n  ((x) + \\\n   (x) + 1)\n#if N > 1\n/* y = a + b;\n   z = 1; */\n#endif\n",
        [],
    ),
    (
        "template brackets, pointers and references are no operators; declarations are not dropped",
        "  std::vector<std::pair<int, int>> v;\n  const char* p = &c;\n  edge& e = f;\n",
        [],
    ),
    (
        "shifts on a stream line are the stream's; + beside a string is concatenation",
        '  std::cout << (x >> 1);\n  s = "n = " + std::to_string(n);\n',
        ["  std::cout << (x >> 2);", "  std::cout << (x >> 0);", "  {}", "  {}"],
    ),
    (
        "the body of an if on its line is dropped, the condition kept; so is one comma-joined part",
        "  if (x) a = b, ++c;\n",
        [
            "  if (x) {}",
            "  if (x) ++c;",
            "  if (x) a = b;",
            "  if (x) a = b, --c;",
        ],
    ),
    (
        "a function's last return is kept, an early one dropped; || and && swapped",
        "  if (p || q) return 1;\n  return r;\n",
        [
            "  if (p && q) return 1;",
            "  if (p || q) {}",
            "  if (p || q) return 2;",
            "  if (p || q) return 0;",
        ],
    ),
    (
        "arguments of symmetric calls are not swapped; a line continued from the last is no statement",
        "  z = std::min(a, b) * f(a, b) +\n      g(c, d);\n",
        [
            "  z = std::min(a, b) / f(a, b) +",
            "  z = std::min(a, b) * f(b, a) +",
            "  z = std::min(a, b) * f(a, b) -",
            "      g(d, c);",
        ],
    ),
]


def main():
    failures = 0
    for what, code, want in CASES:
        got = [m.new for m in mutgen.mutants_of("x.cpp", code)]
        if sorted(got) != sorted(want):
            failures += 1
            print(f"FAIL {what}:\n  code {code!r}\n  want {sorted(want)}\n  got  {sorted(got)}")
    # A mutant is named by its line's text and copy, not its number: lines
    # added above it leave its name as it was, and a second copy of the same
    # text gets a name of its own.
    text = "  x = 1;\n  x = 1;\n"
    first, second = [m for m in mutgen.mutants_of("x.cpp", text) if m.new == "  x = 2;"]
    moved = [m for m in mutgen.mutants_of("x.cpp", "  y = 0;\n\n" + text) if m.new == "  x = 2;"]
    if [m.key() for m in moved] != [first.key(), second.key()] or first.key() == second.key():
        failures += 1
        print(f"FAIL the names of moved or repeated lines: {[m.key() for m in moved]}")
    if moved[1].apply("  y = 0;\n\n" + text) != "  y = 0;\n\n  x = 1;\n  x = 2;\n":
        failures += 1
        print("FAIL a mutant is applied to the line it was found on")
    print(f"{len(CASES) + 2} checks, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
