// verdict_gap_mask: the judge verdict codes that equal none of the words read,
// in listing order (OK, WA, PE, RE, ML, TL).
//
// Input: a signed 64-bit count, then that many whitespace-separated words;
// whatever follows them is never read. A word is a code only when equal to it
// byte for byte (case counts, nothing trimmed). Output: one line per unseen
// code, flushed once at exit; empty when all six occur.
// Limits: a count that is missing, not a number, out of the 64-bit range, zero
// or negative reads no word, so all six codes print. Reading stops once
// standard input is exhausted, so a count far above the words present costs
// nothing more.
// Time: linear in the length of the words read. Memory: one word, six bits.
// Tested by cases.json (hand cases) and stress.py (random lists against a
// reference) in this folder.
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

#include "common/console.h"
#include "verdicts/verdict_codes.h"

namespace {

void solve() {
  // An input with no count leaves this 0: the extraction then stores nothing.
  std::int64_t count = 0;
  std::cin >> count;
  std::bitset<verdicts::code_count> seen;
  for (std::int64_t i = 0; i < count; ++i) {
    std::string word;
    // Every further read would find no word and set nothing. This also ends
    // the loop at once after a failed count read (no digits, or out of
    // range), which leaves the stream failed.
    if (!(std::cin >> word)) break;
    for (std::size_t k = 0; k < verdicts::code_count; ++k)
      if (word == verdicts::codes[k]) seen.set(k);
  }
  console::check_input();
  for (std::size_t k = 0; k < verdicts::code_count; ++k)
    if (!seen.test(k)) std::cout << verdicts::codes[k] << '\n';
}

int work() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  solve();
  return 0;
}

}  // namespace

int main() { return console::run("verdict_gap_mask", work); }
