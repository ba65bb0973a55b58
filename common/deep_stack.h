// Runs a recursive walk on a stack sized to the walk, so that walks as deep as
// the tree is tall fit whatever the shell's stack limit is. The main thread's
// stack cannot be grown reliably from inside the process: setrlimit only
// reaches into the gap the kernel left at start-up, re-executing fails under
// valgrind and with a low hard limit, and glibc ignores linker stack-size
// flags for the main thread. So a deep walk runs on a thread of its own.
//
// That thread's stack is reserved whole when it is created, and an
// address-space limit (the way many judges limit memory) counts the
// reservation. So the stack is sized to what the walk needs, its depth
// times the measured size of one frame with a margin, never a fixed amount;
// a shallow walk runs on the calling thread and costs no thread at all, as
// long as the shell's stack limit leaves it room there.
//
// Once a second thread has existed glibc locks the FILE on every getc and
// putc, which makes the synchronised std::cin and std::cout far slower. Only one thread at a time
// touches stdin and stdout (the caller waits while the walk runs), so their locking is left to us.
//
// For the same reason one malloc arena serves both threads. A new thread's
// first allocation would otherwise make glibc map an arena of its own, a
// 64 MiB reservation doubled for alignment; under an address-space limit
// that fails, and glibc tries again on every allocation of the walk, with
// four failed mmap calls and a chunk mapped and unmapped each time.
//
// Built with DEEP_STACK_MEASURE, run() always starts the thread, fills its
// stack with a pattern first and writes to stderr how much of it the walk
// touched, which a test divides by the depth and compares with the frame.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#if __has_include(<stdio_ext.h>)
#include <stdio_ext.h>
#endif
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if __has_include(<sys/resource.h>)
#include <sys/resource.h>
#endif

namespace deep_stack {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DEEP_STACK_ASAN 1
#endif
#endif

// Sanitizer builds need more stack per frame than the release frame each
// program states; spans.frames and split.frames check, in the sanitize
// build, that this factor covers it.
#if defined(__SANITIZE_ADDRESS__) || defined(DEEP_STACK_ASAN)
constexpr std::size_t frame_factor = 4;
#else
constexpr std::size_t frame_factor = 1;
#endif

// Room above and below the walk: the caller's frames, the C library's calls
// inside the walk (an allocation, an exception's unwinding) and the guard.
constexpr std::size_t margin = std::size_t(1) << 20;

// A walk that needs no more than this may run on the calling thread: a
// quarter of the main thread's stack on Windows, 1 MiB as Microsoft's linker
// reserves it (mingw-w64's reserves 2 MiB).
constexpr std::size_t inline_limit = std::size_t(256) << 10;

// The most a walk may need and still run on the calling thread. The shell's
// stack limit bounds the main thread's whole stack, of which the arguments
// and the environment may take a quarter and the caller's frames and the C
// library's calls inside the walk some more: a walk gets at most a quarter
// of the limit there, so that a small limit sends even a short walk to a
// thread, whose stack no limit bounds. Windows has no such limit.
inline std::size_t inline_room() {
#if __has_include(<sys/resource.h>)
  rlimit limit;
  if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      limit.rlim_cur / 4 < inline_limit)
    return static_cast<std::size_t>(limit.rlim_cur / 4);
#endif
  return inline_limit;
}

// inline_room() as read by the first walk, kept: the programs never change
// their stack limit, and a walk per case of many small cases would
// otherwise cost a system call each. A test that changes the limit stores
// inline_room() here again.
inline std::size_t& room() {
  static std::size_t kept = inline_room();
  return kept;
}

// Bytes a walk of `levels` nested calls of `frame` bytes needs, or 0 when
// that is more than a size_t can count (a 32-bit one overflows from about
// 12 million levels of 352 bytes): no address space holds such a stack.
inline std::size_t bytes_for(std::size_t levels, std::size_t frame) {
  const std::size_t per = frame * frame_factor;
  if (levels > (std::numeric_limits<std::size_t>::max() - margin) / per) return 0;
  return levels * per + margin;
}

// The same need in MiB, rounded up, counted in 64 bits so that it can be
// told even when bytes_for overflows.
inline std::uint64_t mib_for(std::size_t levels, std::size_t frame) {
  const std::uint64_t per = frame * frame_factor, unit = std::uint64_t(1) << 20;
  const std::uint64_t whole = std::uint64_t(levels) >> 20,
                      part = std::uint64_t(levels) & (unit - 1);
  return whole * per + (part * per + margin + unit - 1) / unit;
}

template <class F>
struct job {
  F* walk;
  std::exception_ptr error;
  std::size_t stack;  // bytes of the thread's stack, for the measurement
};

#if defined(DEEP_STACK_MEASURE)
constexpr unsigned char paint = 0xa5;
// Room left unpainted at both ends of the thread's stack: the C library
// keeps its thread data and the guard page there.
constexpr std::size_t unpainted = std::size_t(64) << 10;

// Fills the stack from a little below this frame down to `low`, byte by byte
// from the top, the order in which a stack committed on demand grows. Only
// the few bytes next to the frame are left, where a leaf call may keep its
// values below the stack pointer.
[[gnu::noinline, gnu::no_sanitize_address]] inline void fill(volatile unsigned char* low) {
  volatile unsigned char mark = 0;
  for (volatile unsigned char* p = &mark - 1024; p-- != low;) *p = paint;
}

// Bytes from `top` down to the lowest byte below it that the walk changed.
[[gnu::noinline, gnu::no_sanitize_address]] inline std::size_t touched(
    const volatile unsigned char* low, const volatile unsigned char* top) {
  const volatile unsigned char* p = low;
  while (p != top && *p == paint) ++p;
  return std::size_t(top - p);
}
#endif

template <class F>
void* start(void* arg) {
  job<F>& j = *static_cast<job<F>*>(arg);
#if defined(DEEP_STACK_MEASURE)
  volatile unsigned char here = 0;
  volatile unsigned char* const low = &here - (j.stack - 2 * unpainted);
  fill(low);
#endif
  try {
    (*j.walk)();
  } catch (...) {
    j.error = std::current_exception();
  }
#if defined(DEEP_STACK_MEASURE)
  std::fprintf(stderr, "deep_stack: %llu bytes touched\n",
               static_cast<unsigned long long>(touched(low, &here)));
#endif
  return nullptr;
}

[[noreturn]] inline void refuse(std::size_t levels, std::size_t frame, bool beyond) {
  throw std::runtime_error("out of memory: a walk " + std::to_string(levels) +
                           " levels deep needs a stack of " +
                           std::to_string(mib_for(levels, frame)) + " MiB" +
                           (beyond ? ", more than the address space holds" : ""));
}

// Calls walk() with room for `levels` nested frames of `frame` bytes each
// (the release build's size; sanitizer builds scale it), on the calling
// thread when that needs at most room(), else on a thread of its own.
// An exception thrown by the walk reaches the caller. When the stack cannot
// be had, throws std::runtime_error saying how much memory the walk needed.
template <class F>
void run(std::size_t levels, std::size_t frame, F&& walk) {
  const std::size_t bytes = bytes_for(levels, frame);
  if (bytes == 0) refuse(levels, frame, true);
#if defined(DEEP_STACK_MEASURE)
  std::fprintf(stderr, "deep_stack: %llu levels of %llu bytes\n",
               static_cast<unsigned long long>(levels),
               static_cast<unsigned long long>(frame * frame_factor));
#else
  if (bytes - margin <= room()) {
    walk();
    return;
  }
#endif
#if __has_include(<stdio_ext.h>)
  __fsetlocking(stdin, FSETLOCKING_BYCALLER);
  __fsetlocking(stdout, FSETLOCKING_BYCALLER);
#endif
#if defined(M_ARENA_MAX)
  mallopt(M_ARENA_MAX, 1);
#endif
#if defined(_WIN32)
  // winpthreads hands the size to _beginthreadex as an unsigned int, and
  // Windows rounds it up to its granularity: a size past 4 GiB keeps only
  // its low 32 bits (a thread asked for 4 GiB and 8 MiB gets 8 MiB), and
  // one within a rounding of 4 GiB wraps round to a small one.
  if (bytes > std::numeric_limits<unsigned>::max() - margin) refuse(levels, frame, false);
#endif
  using G = std::remove_reference_t<F>;
  job<G> j{&walk, nullptr, bytes};
  pthread_attr_t attr;
  pthread_t worker;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    started = pthread_attr_setstacksize(&attr, bytes) == 0 &&
              pthread_create(&worker, &attr, start<G>, &j) == 0;
    pthread_attr_destroy(&attr);
  }
  if (!started) refuse(levels, frame, false);
  if (pthread_join(worker, nullptr) != 0) throw std::runtime_error("cannot join the walk's thread");
  if (j.error) std::rethrow_exception(j.error);
}

}  // namespace deep_stack
