// Floor for verdict_gap_mask and verdict_gap_set: the same stream settings and
// the same reads (a count, then up to that many words, stopping once input is
// exhausted), with no matching and no output.
#include <cstdint>
#include <iostream>
#include <string>

int main() {
  std::ios_base::sync_with_stdio(false);
  std::cin.tie(nullptr);
  std::int64_t count = 0;
  std::cin >> count;
  std::string word;
  for (std::int64_t i = 0; i < count && std::cin >> word; ++i) {
  }
  return 0;
}
