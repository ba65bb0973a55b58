// deep_stack_test: the stack size of a walk is counted without overflow on
// every width of size_t. At the last depth whose stack a size_t can count
// the size is exact; one level deeper it is refused, and run() says so in
// words with the need in MiB, which is counted in 64 bits and stays exact
// on a 32-bit size_t; a stack no thread can get is refused with its MiB.
// A walk stays on the main thread where its stack can hold it, the soft
// limit raised if need be; else it goes to the run's one thread, which later
// walks share; what it throws on either reaches the caller. With the
// argument "grow", prints how far the kernel lets the main stack grow; with
// "emulated", leaves out what only a kernel's growing stack can show.
#include "common/deep_stack.h"

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>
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
// scaled as the build scales them) on the calling thread; `id` is the
// thread it ran on.
bool runs_inline(std::size_t walk, pthread_t* id = nullptr) {
  const pthread_t caller = pthread_self();
  pthread_t on = caller;
  deep_stack::run(walk / deep_stack::frame_factor, 1, [&] { on = pthread_self(); });
  if (id) *id = on;
  return pthread_equal(on, caller) != 0;
}

// What a walk throws comes out of run(), the same exception; `walk` bytes
// of 1-byte frames.
void check_thrown(std::size_t walk, const std::string& at) {
  bool bad_alloc = false;
  try {
    deep_stack::run(walk / deep_stack::frame_factor, 1, [] { throw std::bad_alloc(); });
  } catch (const std::bad_alloc&) {
    bad_alloc = true;
  }
  expect(bad_alloc, "a failed allocation in the walk reaches the caller" + at);
  std::string said;
  try {
    deep_stack::run(walk / deep_stack::frame_factor, 1,
                    [] { throw std::runtime_error("from the walk"); });
  } catch (const std::runtime_error& e) {
    said = e.what();
  }
  expect(said == "from the walk",
         "an error of the walk reaches the caller" + at + ": '" + said + "'");
}

// A walk beyond what the main thread holds goes to a thread, a smaller one
// after it to the same thread, and a small one stays on the main thread.
void check_thread(std::size_t beyond, const std::string& at) {
  pthread_t first, second, third;
  expect(!runs_inline(beyond, &first), "a walk beyond the main thread's room on a thread" + at);
  expect(!runs_inline(beyond - (beyond >> 3), &second) && pthread_equal(first, second),
         "a smaller walk on the same thread" + at);
  expect(runs_inline(64 << 10, &third), "a small walk on the main thread" + at);
  check_thrown(beyond, " on a thread" + at);
}

#if defined(DEEP_STACK_GROWS)
// Runs f under the soft and hard stack limits given (RLIM_INFINITY for
// none), then puts the limits back. Skipped where the hard limit in force
// is lower than asked: an unprivileged run cannot raise it.
template <class F>
void under(rlim_t soft, rlim_t hard, const std::string& at, F f) {
  rlimit was;
  if (getrlimit(RLIMIT_STACK, &was) != 0) return expect(false, "getrlimit");
  if (was.rlim_max != RLIM_INFINITY && (hard == RLIM_INFINITY || hard > was.rlim_max)) return;
  rlimit now{soft, hard};
  if (setrlimit(RLIMIT_STACK, &now) != 0) return expect(false, "setrlimit" + at);
  f();
  now.rlim_max = was.rlim_max;
  setrlimit(RLIMIT_STACK, &now);
  setrlimit(RLIMIT_STACK, &was);
}

std::string mib_text(rlim_t x) {
  return x == RLIM_INFINITY ? "none" : std::to_string(x >> 20) + " MiB";
}

// A walk stays on the main thread where its stack holds it: under a soft
// limit that leaves room, and under a low soft limit whose hard limit leaves
// room, which the walk raises the soft limit to. Under a low hard limit it
// goes to a thread, and every later walk that thread holds goes to the same
// one. An exception thrown on either reaches the caller.
void check_placement(bool emulated) {
  const std::size_t mib = std::size_t(1) << 20;
  // An emulator (qemu) gives its guest a stack of a fixed size, whatever
  // the limit says: there only the low hard limit's case holds.
  if (!emulated)
    under(8 * mib, RLIM_INFINITY, " (8 MiB soft)", [&] {
      expect(runs_inline(4 * mib), "4 MiB on the main thread under 8 MiB");
      expect(runs_inline(24 * mib), "24 MiB on the main thread, the soft limit raised");
      rlimit now;
      getrlimit(RLIMIT_STACK, &now);
      expect(now.rlim_cur > 24 * mib && now.rlim_cur != RLIM_INFINITY,
             "the soft limit raised to the need, not beyond: " + mib_text(now.rlim_cur));
    });
  check_thrown(2 * mib, " on the main thread");
  under(32 * mib, 32 * mib, " (32 MiB hard)", [&] { check_thread(40 * mib, " (32 MiB hard)"); });
}

// How far the kernel lets the main thread's stack grow under the soft and
// hard limits in force, the soft one raised to the hard one: the largest
// claim that succeeds up to 512 MiB, found by halving, then proved by a
// real recursion that deep. Prints it in MiB.
int depth_of(const volatile char* start, std::size_t bytes) {
  volatile char frame[4096];
  frame[0] = start[0];
  if (std::size_t(start - frame) >= bytes) return frame[0];
  return depth_of(start, bytes) + frame[1];
}

int grow() {
  rlimit limit;
  getrlimit(RLIMIT_STACK, &limit);
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_STACK, &limit);
  std::size_t lo = 0, hi = std::size_t(1) << (sizeof(std::size_t) == 4 ? 30 : 29);
  while (hi - lo > (std::size_t(1) << 20)) {
    const std::size_t mid = lo + (hi - lo) / 2;
    (stack_claim::claimed(mid) ? lo : hi) = mid;
  }
  volatile char start = 0;
  depth_of(&start, lo - deep_stack::margin);  // what the claim left above it
  std::printf("main stack grows to %llu MiB\n", static_cast<unsigned long long>(lo >> 20));
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  for (std::size_t frame : {96, 192, 288, 352, 448}) check(frame);
#if defined(DEEP_STACK_GROWS)
  if (argc == 2 && std::string(argv[1]) == "grow") return grow();
  check_placement(argc == 2 && std::string(argv[1]) == "emulated");
#else
  (void)argc, (void)argv;
  check_thread(deep_stack::inline_limit + (std::size_t(1) << 20), "");
#endif
  // On a 32-bit size_t the queue's 352-byte frame: the last depth whose
  // stack is counted and the first that is refused, not wrapped round.
  if (sizeof(std::size_t) == 4 && deep_stack::frame_factor == 1)
    expect(deep_stack::bytes_for(12198632, 352) != 0 && deep_stack::bytes_for(12198633, 352) == 0,
           "the 32-bit boundary of a 352-byte frame");
  std::printf("deep_stack: %s\n", failures ? "failures" : "all passed");
  return failures ? 1 : 0;
}
