// deep_stack_test: the stack size of a walk is counted without overflow on
// every width of size_t. At the last depth whose stack a size_t can count
// the size is exact; one level deeper it is refused, and run() says so in
// words with the need in MiB, which is counted in 64 bits and stays exact
// on a 32-bit size_t.
#include "common/deep_stack.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

int failures = 0;

void expect(bool ok, const std::string& what) {
  if (!ok) {
    ++failures;
    std::printf("FAIL %s\n", what.c_str());
  }
}

void check(std::size_t frame) {
  const std::size_t per = frame * deep_stack::frame_factor;
  const std::size_t most = std::numeric_limits<std::size_t>::max();
  const std::size_t last = (most - deep_stack::margin) / per;  // the deepest that fits
  const std::string at = " (frame " + std::to_string(frame) + ")";
  expect(deep_stack::bytes_for(last, frame) == last * per + deep_stack::margin, "last fits" + at);
  expect(deep_stack::bytes_for(last + 1, frame) == 0, "one more level is refused" + at);
  expect(deep_stack::bytes_for(0, frame) == deep_stack::margin, "no level" + at);
  // The MiB, exactly where 64 bits hold the product (always on 32 bits).
  for (std::size_t levels : {std::size_t(1), last, last + 1}) {
    const std::uint64_t unit = std::uint64_t(1) << 20;
    if (std::uint64_t(levels) > (std::numeric_limits<std::uint64_t>::max() - 2 * unit) / per)
      continue;
    const std::uint64_t want = (std::uint64_t(levels) * per + deep_stack::margin + unit - 1) / unit;
    expect(deep_stack::mib_for(levels, frame) == want,
           "MiB of " + std::to_string(levels) + " levels" + at);
  }
  std::string said;
  try {
    deep_stack::run(last + 1, frame, [] {});
  } catch (const std::runtime_error& e) {
    said = e.what();
  }
  const std::string want = "out of memory: a walk " + std::to_string(last + 1) +
                           " levels deep needs a stack of " +
                           std::to_string(deep_stack::mib_for(last + 1, frame)) +
                           " MiB, more than the address space holds";
  expect(said == want, "refusal" + at + ": '" + said + "'");
}

}  // namespace

int main() {
  for (std::size_t frame : {96, 192, 288, 352, 448}) check(frame);
  // On a 32-bit size_t the queue's 352-byte frame overflowed from
  // 12,201,612 levels; now the stack is refused from 12,198,633.
  if (sizeof(std::size_t) == 4 && deep_stack::frame_factor == 1)
    expect(deep_stack::bytes_for(12198632, 352) != 0 && deep_stack::bytes_for(12198633, 352) == 0,
           "the 32-bit boundary of a 352-byte frame");
  std::printf("deep_stack: %s\n", failures ? "failures" : "all passed");
  return failures ? 1 : 0;
}
