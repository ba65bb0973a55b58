// The span floor with the programs' checked token reader (tree_query.h): the
// same reads as floor_spans, each token refused unless it is an integer ended
// by whitespace, and the same writes, on the main thread. Beside the plain
// floor it shows what the strict reading costs.
#include <cstdint>

#include "ancestor_spans/tree_query.h"
#include "common/console.h"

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

int main() { return console::run("floor_spans_checked", work); }
