// Runs a recursive walk on a stack sized to the walk, so that walks as deep as
// the vertex count fit whatever the shell's stack limit is. The main thread's
// stack cannot be grown reliably from inside the process: setrlimit only
// reaches into the gap the kernel left at start-up, re-executing fails under
// valgrind and with a low hard limit, and glibc ignores linker stack-size
// flags for the main thread. So a deep walk runs on a thread of its own.
//
// That thread's stack is reserved whole when it is created, and an
// address-space limit (the way many judges limit memory) counts the
// reservation. So the stack is sized to what the walk can need, its depth
// times the measured size of one frame with a margin, never a fixed amount;
// a shallow walk runs on the calling thread and costs no thread at all.
//
// Once a second thread has existed glibc locks the FILE on every getc and
// putc, which makes the synchronised std::cin and std::cout about 2.5 times
// slower. Only one thread at a time touches stdin and stdout (the caller
// waits while the walk runs), so their locking is left to us.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>

#if __has_include(<stdio_ext.h>)
#include <stdio_ext.h>
#endif

namespace deep_stack {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DEEP_STACK_ASAN 1
#endif
#endif

// Sanitizer builds need two to three times more stack per frame.
#if defined(__SANITIZE_ADDRESS__) || defined(DEEP_STACK_ASAN)
constexpr std::size_t frame_factor = 4;
#else
constexpr std::size_t frame_factor = 1;
#endif

// Room above and below the walk: the caller's frames, the C library's calls
// inside the walk (an allocation, an exception's unwinding) and the guard.
constexpr std::size_t margin = std::size_t(1) << 20;

// A walk that needs no more than this runs on the calling thread: every
// main thread has that much (Windows gives its main thread 1 MiB).
constexpr std::size_t inline_limit = std::size_t(256) << 10;

// Bytes a walk of `levels` nested calls of `frame` bytes needs.
inline std::size_t bytes_for(std::size_t levels, std::size_t frame) {
  return levels * frame * frame_factor + margin;
}

template <class F>
struct job {
  F* walk;
  std::exception_ptr error;
};

template <class F>
void* start(void* arg) {
  job<F>& j = *static_cast<job<F>*>(arg);
  try {
    (*j.walk)();
  } catch (...) {
    j.error = std::current_exception();
  }
  return nullptr;
}

inline std::string mib(std::size_t bytes) { return std::to_string((bytes + (1 << 20) - 1) >> 20); }

// Calls walk() with room for `levels` nested frames of `frame` bytes each
// (the release build's size; sanitizer builds scale it). An exception thrown
// by the walk reaches the caller. When the stack cannot be had, throws
// std::runtime_error saying how much memory the walk needed.
template <class F>
void run(std::size_t levels, std::size_t frame, F&& walk) {
  const std::size_t bytes = bytes_for(levels, frame);
  if (bytes <= inline_limit + margin) {
    walk();
    return;
  }
#if __has_include(<stdio_ext.h>)
  __fsetlocking(stdin, FSETLOCKING_BYCALLER);
  __fsetlocking(stdout, FSETLOCKING_BYCALLER);
#endif
  using G = std::remove_reference_t<F>;
  job<G> j{&walk, nullptr};
  pthread_attr_t attr;
  pthread_t worker;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    started = pthread_attr_setstacksize(&attr, bytes) == 0 &&
              pthread_create(&worker, &attr, start<G>, &j) == 0;
    pthread_attr_destroy(&attr);
  }
  if (!started)
    throw std::runtime_error("out of memory: a walk " + std::to_string(levels) +
                             " levels deep needs a stack of " + mib(bytes) + " MiB");
  if (pthread_join(worker, nullptr) != 0) throw std::runtime_error("cannot join the walk's thread");
  if (j.error) std::rethrow_exception(j.error);
}

}  // namespace deep_stack
