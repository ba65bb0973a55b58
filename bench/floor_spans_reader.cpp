// The span floor through the programs' own reader and line writer
// (common/int_token.h, common/line_writer.h): the same reads as floor_spans,
// each token refused unless it is an integer ended by whitespace, and the
// same lines. Nothing is stored or computed: beside the plain floor it shows
// how far a program is from the cost of its own bytes.
#include <cstdint>

#include "ancestor_spans/tree_query.h"
#include "common/console.h"
#include "common/line_writer.h"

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
    line_writer::line out;
    for (std::int64_t i = 1; i < n; ++i) out.put(0);
    out.end();
  }
  return 0;
}

int main() { return console::run("floor_spans_reader", work); }
