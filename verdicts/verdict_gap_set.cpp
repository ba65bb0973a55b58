// verdict_gap_set: the verdict codes no word matched, by an ordered set.
//
// Computes: the judge verdict codes that equal none of the words read, in ascending byte-wise
//   order (ML, OK, PE, RE, TL, WA).
// Input: a signed 32-bit count, then that many whitespace-separated words.
// Output: one line per unseen code, each flushed. A read or write that fails is one line on
//   standard error and status 1.
// Limits: none on the input: bad counts and missing words are not faults.
// Cost: time linear in the bytes read; memory constant, a word of any length included (only its
//   first bytes are kept; see verdict_codes.h).
// Tested by: verdicts.cases, verdicts.stress, verdicts.streams.verdict_gap_set,
//   verdicts.memory_limit, verdicts.long_word (label long), fuzz.replay (fuzz_verdicts).
//   Contract, choices and tests: README.md in this folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <string_view>

#include "common/console.h"
#include "verdicts/verdict_codes.h"

namespace {

// Every word is read into this buffer, its first verdicts::kept bytes.
// Defined before `unseen`, so it is built before the set and torn down after
// it.
std::string word;

// The order of std::string (unsigned bytes, then the shorter first), written
// out so that it inlines: most words are two bytes long, and a memcmp call per
// comparison would cost more than the rest of the lookup.
struct byte_order {
  bool operator()(const std::string& a, const std::string& b) const {
    std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i)
      if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    return a.size() < b.size();
  }
};

// The codes no word has equalled yet, in the output order.
std::set<std::string, byte_order> unseen = [] {
  std::set<std::string, byte_order> all;
  for (std::string_view code : verdicts::codes) all.emplace(code);
  return all;
}();

// Words still to read; an input with no count leaves it at 0.
std::int32_t count = 0;

int work() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::cin >> count;
  // Counting down only while positive: from a negative count the count-down
  // would never meet 0 and would run past the smallest 32-bit value.
  for (; count > 0; --count) {
    // Every further read would find no word and erase nothing. This also ends
    // the loop at once after a failed count read (no digits, or out of
    // range), which leaves the stream failed.
    if (!verdicts::read_word(std::cin, word)) break;
    unseen.erase(word);
  }
  console::check_input();
  for (const std::string& code : unseen) std::cout << code << std::endl;
  return 0;
}

}  // namespace

int main() { return console::run("verdict_gap_set", work); }
