// Runs a program's whole work on a thread with a 256 MiB stack, so that
// recursive walks as deep as the vertex count (200,200 levels) fit whatever the
// shell's stack limit is. The main thread's stack cannot be grown reliably
// from inside the process: setrlimit only reaches into the gap the kernel left
// at start-up, re-executing fails under valgrind and with a low hard limit,
// and glibc ignores linker stack-size flags for the main thread.
//
// Once a second thread exists glibc locks the FILE on every getc and putc,
// which makes the synchronised std::cin and std::cout about 2.5 times slower.
// Only the worker touches stdin and stdout, so their locking is left to us.
//
// The worker's status is returned to main, which returns it, so the normal
// exit flushes the streams. An exception that escapes the work becomes one
// line "name: what" on standard error and status 1.
#pragma once

#include <pthread.h>
#include <stdio_ext.h>

#include <cstddef>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>

namespace deep_stack {

// Sanitizer builds need two to three times more stack per frame.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DEEP_STACK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(DEEP_STACK_ASAN)
constexpr std::size_t stack_bytes = std::size_t(1) << 30;
#else
constexpr std::size_t stack_bytes = std::size_t(256) << 20;
#endif

struct job {
  const char* name;
  int (*work)();
  int status;
};

inline void* start(void* arg) {
  job& j = *static_cast<job*>(arg);
  try {
    j.status = j.work();
  } catch (const std::bad_alloc&) {
    std::cerr << j.name << ": out of memory\n";
    j.status = 1;
  } catch (const std::exception& e) {
    std::cerr << j.name << ": " << e.what() << '\n';
    j.status = 1;
  }
  return nullptr;
}

inline int run(const char* name, int (*work)()) {
  __fsetlocking(stdin, FSETLOCKING_BYCALLER);
  __fsetlocking(stdout, FSETLOCKING_BYCALLER);
  job j{name, work, 1};
  pthread_attr_t attr;
  pthread_t worker;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    started = pthread_attr_setstacksize(&attr, stack_bytes) == 0 &&
              pthread_create(&worker, &attr, start, &j) == 0;
    pthread_attr_destroy(&attr);
  }
  if (!started || pthread_join(worker, nullptr) != 0) {
    std::fprintf(stderr, "%s: cannot start the worker thread\n", name);
    return 1;
  }
  return j.status;
}

}  // namespace deep_stack
