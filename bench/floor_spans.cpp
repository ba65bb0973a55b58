// Floor for the two span programs: reads the tree query format with the same
// checked reader and stream settings, and
// writes one "0 " per non-root vertex and the flushed line feed, computing
// nothing. Every field is read at 64 bits; the 32-bit fields of
// ancestor_span_queue cost the same to extract.
#include <cstdint>

#include "ancestor_spans/tree_query.h"

int work() {
  using tree_query::read;
  std::int64_t t = read<std::int64_t>("t");
  for (std::int64_t c = 0; c < t; ++c) {
    std::int64_t n = read<std::int64_t>("n");
    read<std::int64_t>("k");
    for (std::int64_t i = 1; i < n; ++i) {
      read<std::int64_t>("u");
      read<std::int64_t>("v");
      read<std::int64_t>("w");
    }
    for (std::int64_t i = 1; i < n; ++i) std::cout << 0 << ' ';
    std::cout << std::endl;
  }
  return 0;
}

int main() { return work(); }
