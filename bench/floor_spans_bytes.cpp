// The bytes floor of the span programs (bench/bytes.h): the same tokens as
// floor_spans, taken by hand from whole buffers, and the same lines, "0 "
// for each non-root vertex and a line feed for each case.
#include "bench/bytes.h"

int main() {
  static bytes::input in;
  static bytes::output out;
  const std::int64_t t = in.integer();
  for (std::int64_t c = 0; c < t; ++c) {
    const std::int64_t n = in.integer();
    in.integer();
    for (std::int64_t i = 1; i < n; ++i) in.integer(), in.integer(), in.integer();
    for (std::int64_t i = 1; i < n; ++i) out.put("0 ", 2);
    out.put("\n", 1);
  }
  bytes::keep(in.sum);
  return 0;
}
