// Floor for verdict_gap_mask and verdict_gap_set through their own word
// reader: the same stream settings, the count by std::cin >>, then up to that
// many words by verdicts::read_word, with no matching and no output. Shown
// beside the plain floor: what the matching costs over the reading.
#include <cstdint>
#include <iostream>
#include <string>

#include "verdicts/verdict_codes.h"

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::int64_t count = 0;
  std::cin >> count;
  std::string word;
  for (std::int64_t i = 0; i < count && verdicts::read_word(std::cin, word); ++i) {
  }
  return 0;
}
