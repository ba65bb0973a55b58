// The bytes floor of the verdict programs (bench/bytes.h): the count and up
// to that many words, taken by hand from whole buffers, as floor_verdicts
// reads them; nothing written.
#include "bench/bytes.h"

int main() {
  static bytes::input in;
  const std::int64_t count = in.integer();
  for (std::int64_t i = 0; i < count && in.token(); ++i) {
  }
  bytes::keep(in.sum);
  return 0;
}
