// deep_stack_test: the stack size of a walk is counted without overflow on
// every width of size_t. At the last depth whose stack a size_t can count
// the size is exact; one level deeper it is refused, and run() says so in
// words with the need in MiB, which is counted in 64 bits and stays exact
// on a 32-bit size_t; a stack no thread can get is refused with its MiB.
// A walk stays on the calling thread up to the room the stack limit leaves
// it and no further, and what it throws on a thread reaches the caller.
#include "common/deep_stack.h"

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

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
  // The deepest walk a size_t counts: no thread gets such a stack.
  said.clear();
  try {
    deep_stack::run(last, frame, [] {});
  } catch (const std::runtime_error& e) {
    said = e.what();
  }
  expect(said == "out of memory: a walk " + std::to_string(last) +
                     " levels deep needs a stack of " +
                     std::to_string(deep_stack::mib_for(last, frame)) + " MiB",
         "refusal of a thread" + at + ": '" + said + "'");
}

// Whether run() keeps a walk that needs `walk` bytes (frames of 1 byte,
// scaled as the build scales them) on the calling thread.
bool runs_inline(std::size_t walk) {
  const pthread_t caller = pthread_self();
  bool same = false;
  deep_stack::run(walk / deep_stack::frame_factor, 1,
                  [&] { same = pthread_equal(pthread_self(), caller) != 0; });
  return same;
}

// Both sides of the room the current stack limit leaves a walk, `room`.
void check_room(std::size_t room, const std::string& at) {
  deep_stack::room() = deep_stack::inline_room();  // read under the new limit
  expect(deep_stack::inline_room() == room, "room " + std::to_string(deep_stack::inline_room()) +
                                                at + ", expected " + std::to_string(room));
  expect(runs_inline(room), "a walk of " + std::to_string(room) + " bytes on the caller" + at);
  expect(!runs_inline(room + deep_stack::frame_factor),
         "a walk of " + std::to_string(room) + " bytes and 1 more level on a thread" + at);
}

// What a walk on a thread throws comes out of run(), the same exception.
void check_thrown() {
  const std::size_t levels = deep_stack::inline_limit + 1;  // more than any room
  bool bad_alloc = false;
  try {
    deep_stack::run(levels, 1, [] { throw std::bad_alloc(); });
  } catch (const std::bad_alloc&) {
    bad_alloc = true;
  }
  expect(bad_alloc, "a failed allocation in the walk's thread reaches the caller");
  std::string said;
  try {
    deep_stack::run(levels, 1, [] { throw std::runtime_error("from the walk"); });
  } catch (const std::runtime_error& e) {
    said = e.what();
  }
  expect(said == "from the walk",
         "an error of the walk's thread reaches the caller: '" + said + "'");
}

// Under stack limits from more than 8 MiB down to a few KiB, where even a
// short walk does not fit on the main thread, up to the hard limit; the
// limit is put back after. The room follows the limit in force as read back:
// an emulator (qemu) may keep a limit set inside it to itself.
void check_limits() {
#if __has_include(<sys/resource.h>)
  rlimit was;
  if (getrlimit(RLIMIT_STACK, &was) != 0) {
    expect(false, "getrlimit");
    return;
  }
  for (rlim_t soft : {rlim_t(16) << 20, rlim_t(1) << 20, (rlim_t(1) << 20) - 16, rlim_t(256) << 10,
                      rlim_t(64) << 10, rlim_t(8) << 10, RLIM_INFINITY}) {
    if (was.rlim_max != RLIM_INFINITY && (soft == RLIM_INFINITY || soft > was.rlim_max)) continue;
    rlimit now = was;
    now.rlim_cur = soft;
    if (setrlimit(RLIMIT_STACK, &now) != 0 || getrlimit(RLIMIT_STACK, &now) != 0) {
      expect(false, "setrlimit");
      continue;
    }
    soft = now.rlim_cur;
    const std::size_t room = soft == RLIM_INFINITY || soft / 4 >= deep_stack::inline_limit
                                 ? deep_stack::inline_limit
                                 : std::size_t(soft / 4);
    check_room(room, " under a stack limit of " +
                         (soft == RLIM_INFINITY ? "none" : std::to_string(soft) + " bytes"));
  }
  setrlimit(RLIMIT_STACK, &was);
#else
  check_room(deep_stack::inline_limit, " (no stack limit to read)");
#endif
}

}  // namespace

int main() {
  for (std::size_t frame : {96, 192, 288, 352, 448}) check(frame);
  check_thrown();
  check_limits();
  // On a 32-bit size_t the queue's 352-byte frame: the last depth whose
  // stack is counted and the first that is refused, not wrapped round.
  if (sizeof(std::size_t) == 4 && deep_stack::frame_factor == 1)
    expect(deep_stack::bytes_for(12198632, 352) != 0 && deep_stack::bytes_for(12198633, 352) == 0,
           "the 32-bit boundary of a 352-byte frame");
  std::printf("deep_stack: %s\n", failures ? "failures" : "all passed");
  return failures ? 1 : 0;
}
