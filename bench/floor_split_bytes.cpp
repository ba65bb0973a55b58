// The bytes floor of two_source_split (bench/bytes.h): the same tokens as
// floor_split, taken by hand from whole buffers, and the same "-1" line.
#include "bench/bytes.h"

int main() {
  static bytes::input in;
  static bytes::output out;
  in.integer();
  const std::int64_t m = in.integer();
  for (std::int64_t i = 0; i < m; ++i) in.integer(), in.integer(), in.integer();
  in.integer(), in.integer();
  out.put("-1\n", 3);
  bytes::keep(in.sum);
  return 0;
}
