// verdict_gap_mask: the verdict codes no word matched, by a bit mask.
//
// Computes: the judge verdict codes that equal none of the words read, in listing order (OK, WA,
//   PE, RE, ML, TL).
// Input: a signed 64-bit count, then that many whitespace-separated words.
// Output: one line per unseen code, once at exit. A read or write that fails is one line on
//   standard error and status 1.
// Limits: none on the input: bad counts and missing words are not faults.
// Cost: time linear in the bytes read; memory constant, a word of any length included (only its
//   first bytes are kept; see verdict_codes.h).
// Tested by: verdicts.cases, verdicts.stress, verdicts.streams.verdict_gap_mask,
//   verdicts.memory_limit, verdicts.long_word (label long), fuzz.replay (fuzz_verdicts).
//   Contract, choices and tests: README.md in this folder.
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
    if (!verdicts::read_word(std::cin, word)) break;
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
