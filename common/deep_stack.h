// Runs a recursive walk where the stack can hold it, so that walks as deep as
// the tree is tall fit under a judge's limits: the main thread when its stack
// can grow that far, else one thread of the whole run with a stack sized to
// the walk.
//
// The main thread first. Its stack is mapped on demand, so a walk there costs
// the address space and memory of the depth it really reaches, and it needs
// no thread, which a sandbox may forbid. The kernel grows that mapping as far
// as the soft stack limit allows, which the program may raise up to the hard
// limit, and as far as the gap below it and the address-space limit allow.
// Before the walk the whole need is claimed at once (stack_claim.h): a
// refusal is taken back, and the walk never starts there, where it would
// have crashed at some depth.
//
// Else a thread. Its stack is reserved whole when it is created, and an
// address-space limit counts the reservation, so it is sized to the walk,
// never a fixed amount; the first thread gets the program's largest walk
// when that much can be reserved, and serves every later walk of the run
// that it holds, so that many cases start one thread, not one each. Windows
// has no stack limit to raise: a walk beyond a quarter of the main thread's
// stack goes to the thread there.
//
// Once a second thread has existed glibc locks the FILE on every getc and
// putc, which makes the synchronised std::cin and std::cout far slower. Only
// one thread at a time touches stdin and stdout (the caller waits while the
// walk runs), so their locking is left to us. For the same reason one malloc
// arena serves both threads: a new thread's first allocation would otherwise
// map an arena of its own, a 64 MiB reservation that fails under an
// address-space limit, again on every allocation of the walk.
//
// Built with DEEP_STACK_MEASURE, run() always uses a thread, fills its stack
// with a pattern first and writes to stderr how much of it the walk touched,
// which a test divides by the depth and compares with the frame.
#pragma once

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
#include "common/stack_claim.h"
#if defined(STACK_CLAIM)
#include <sys/mman.h>
#include <sys/resource.h>
#define DEEP_STACK_GROWS 1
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

// Room a walk on the main thread keeps below its frames for the C
// library's calls inside it. Half the stack that console::run claims at
// start, so that a short walk (the queue's always) needs no claim of its
// own, which a tight address-space limit could refuse.
constexpr std::size_t main_slack = std::size_t(128) << 10;

// Where the main thread's stack cannot grow (Windows reserves it whole at
// start, 1 MiB by Microsoft's linker, 2 MiB by mingw-w64's), a walk of up to
// a quarter of it runs there.
constexpr std::size_t inline_limit = std::size_t(256) << 10;

// Bytes a walk of `levels` nested calls of `frame` bytes needs, or 0 when
// that is more than a size_t can count (a 32-bit one overflows from about
// 12 million levels of 352 bytes): no address space holds such a stack.
inline std::size_t bytes_for(std::size_t levels, std::size_t frame) {
  const std::size_t per = frame * frame_factor;
  if (levels > (std::numeric_limits<std::size_t>::max() - margin) / per) return 0;
  return levels * per + margin;
}

// A size in MiB, rounded up.
inline std::uint64_t mib(std::uint64_t bytes) { return (bytes >> 20) + ((bytes & 0xfffff) != 0); }

// The need of bytes_for in MiB, counted in 64 bits so that it can be told
// even when bytes_for overflows.
inline std::uint64_t mib_for(std::size_t levels, std::size_t frame) {
  const std::uint64_t per = frame * frame_factor, unit = std::uint64_t(1) << 20;
  const std::uint64_t whole = std::uint64_t(levels) >> 20,
                      part = std::uint64_t(levels) & (unit - 1);
  return whole * per + (part * per + margin + unit - 1) / unit;
}

// Why the main thread could not take the last walk it was offered, for the
// fault line when no thread can be had either.
struct main_refusal {
  std::uint64_t limit = 0;  // the hard stack limit, when it is what fell short
  bool cannot_grow = false;
};

inline main_refusal& last_refusal() {
  static main_refusal said;
  return said;
}

#if defined(DEEP_STACK_GROWS)
// Whether the main thread's stack holds `bytes` below this frame, raising the
// soft stack limit up to the hard one if need be and claiming the room.
// The lowest address claimed is kept, so that later walks of no more need
// cost nothing.
inline bool main_holds(std::size_t bytes) {
  // The walk's frames and room for the C library's calls inside it: the
  // caller's own frames are already claimed (stack_claim::reserve).
  const std::size_t need = bytes - margin + main_slack;
  std::uintptr_t& reached = stack_claim::reached();
  char here_byte;
  const auto here = reinterpret_cast<std::uintptr_t>(&here_byte);
  if (here < need) return false;
  const std::uintptr_t low = here - need;
  if (reached != 0 && low >= reached) return true;
  rlimit limit;
  if (getrlimit(RLIMIT_STACK, &limit) != 0) return false;
  const std::uintptr_t top = stack_claim::top();
  if (top != 0 && top > here) {
    // The mapping spans from its top down to low, a page more at either end.
    const std::uint64_t total = std::uint64_t(top - low) + (std::uint64_t(8) << 10);
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < total) {
      if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < total) {
        last_refusal() = {limit.rlim_max, false};
        return false;
      }
      // An emulator (qemu) may take the new limit and keep its guest's
      // stack as it was, with no gap below it to refuse a claim: the limit
      // must read back as raised.
      rlimit raised = limit;
      raised.rlim_cur = rlim_t(total);
      if (setrlimit(RLIMIT_STACK, &raised) != 0 || getrlimit(RLIMIT_STACK, &raised) != 0 ||
          raised.rlim_cur < total) {
        last_refusal() = {0, true};
        return false;
      }
    }
  } else if (limit.rlim_cur != RLIM_INFINITY && need > limit.rlim_cur / 4) {
    // Where the top is unknown, a walk gets a quarter of the limit, as the
    // arguments and the environment may take as much.
    last_refusal() = {limit.rlim_cur, false};
    return false;
  }
  if (!stack_claim::claimed(need)) {
    last_refusal() = {0, true};
    return false;
  }
  reached = low;
  return true;
}
#else
inline bool main_holds(std::size_t bytes) { return bytes - margin <= inline_limit; }
#endif

// Whether a walk of `levels` frames of `frame` bytes can run on the main
// thread, which must be the caller; if so the room is claimed for it.
inline bool fits_main(std::size_t levels, std::size_t frame) {
  const std::size_t bytes = bytes_for(levels, frame);
  return bytes != 0 && main_holds(bytes);
}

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

// The run's one extra thread: it waits for a task, runs it while the caller
// waits, and serves the next. Its stack holds `stack` bytes.
struct worker {
  pthread_t thread;
  pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t turn = PTHREAD_COND_INITIALIZER;
  void (*task)(void*) = nullptr;
  void* arg = nullptr;
  bool quit = false;
  std::size_t stack = 0;
};

inline void stop(worker* w);

// The run's worker, stopped and joined at the normal exit.
inline worker*& current_worker() {
  struct joined {
    worker* w = nullptr;
    ~joined() {
      if (w != nullptr) stop(w);
    }
  };
  static joined kept;
  return kept.w;
}

inline void* serve(void* arg) {
  worker& w = *static_cast<worker*>(arg);
  pthread_mutex_lock(&w.lock);
  for (;;) {
    while (w.task == nullptr && !w.quit) pthread_cond_wait(&w.turn, &w.lock);
    if (w.task == nullptr) break;
    w.task(w.arg);
    w.task = nullptr;
    pthread_cond_broadcast(&w.turn);
  }
  pthread_mutex_unlock(&w.lock);
  return nullptr;
}

// Hands the task to the worker and waits until it is done.
inline void hand(worker& w, void (*task)(void*), void* arg) {
  pthread_mutex_lock(&w.lock);
  w.task = task;
  w.arg = arg;
  pthread_cond_broadcast(&w.turn);
  while (w.task != nullptr) pthread_cond_wait(&w.turn, &w.lock);
  pthread_mutex_unlock(&w.lock);
}

inline void stop(worker* w) {
  pthread_mutex_lock(&w->lock);
  w->quit = true;
  pthread_cond_broadcast(&w->turn);
  pthread_mutex_unlock(&w->lock);
  pthread_join(w->thread, nullptr);
  delete w;
}

// Whether `bytes` of address space can be had now: a thread's stack of that
// size would be. Where nothing tells, the thread's creation does.
inline bool reservable(std::size_t bytes) {
#if defined(DEEP_STACK_GROWS)
  void* p = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  munmap(p, bytes);
#else
  (void)bytes;
#endif
  return true;
}

// A worker whose stack holds `bytes`, or null when no thread can be started.
inline worker* start_worker(std::size_t bytes) {
  auto* w = new worker;
  w->stack = bytes;
  pthread_attr_t attr;
  bool started = false;
  if (pthread_attr_init(&attr) == 0) {
    started = pthread_attr_setstacksize(&attr, bytes) == 0 &&
              pthread_create(&w->thread, &attr, serve, w) == 0;
    pthread_attr_destroy(&attr);
  }
  if (!started) {
    delete w;
    return nullptr;
  }
  return w;
}

[[noreturn]] inline void refuse(std::size_t levels, std::size_t frame, const std::string& why) {
  throw std::runtime_error("a walk " + std::to_string(levels) + " levels deep needs a stack of " +
                           std::to_string(mib_for(levels, frame)) + " MiB" + why);
}

[[noreturn]] inline void refuse_memory(std::size_t levels, std::size_t frame, bool beyond) {
  throw std::runtime_error("out of memory: a walk " + std::to_string(levels) +
                           " levels deep needs a stack of " +
                           std::to_string(mib_for(levels, frame)) + " MiB" +
                           (beyond ? ", more than the address space holds" : ""));
}

template <class F>
struct job {
  F* walk;
  std::exception_ptr error;
  std::size_t stack;  // bytes of the thread's stack, for the measurement
};

template <class F>
void call(void* arg) {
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
}

// The worker the walk runs on: the current one if its stack holds `bytes`,
// else a new one, with room for `most` levels if that can be reserved.
inline worker* worker_for(std::size_t levels, std::size_t frame, std::size_t most) {
  const std::size_t bytes = bytes_for(levels, frame);
  worker*& w = current_worker();
  if (w != nullptr && w->stack >= bytes) return w;
  if (w != nullptr) stop(w), w = nullptr;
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
  if (bytes > std::numeric_limits<unsigned>::max() - margin) refuse_memory(levels, frame, false);
#endif
  const std::size_t largest = most > levels ? bytes_for(most, frame) : 0;
  if (largest != 0 && largest <= std::numeric_limits<unsigned>::max() - margin &&
      reservable(largest))
    w = start_worker(largest);
  if (w == nullptr) {
    if (!reservable(bytes)) refuse_memory(levels, frame, false);
    w = start_worker(bytes);
  }
  if (w == nullptr) {
#if defined(_WIN32)
    refuse_memory(levels, frame, false);
#else
    const main_refusal why = last_refusal();
    refuse(levels, frame,
           why.cannot_grow ? ": the main thread's stack cannot grow to it, and no thread could be "
                             "started"
                           : ": the stack limit is " + std::to_string(mib(why.limit)) +
                                 " MiB, and no thread could be started");
#endif
  }
  return w;
}

// Calls walk() with room for `levels` nested frames of `frame` bytes each
// (the release build's size; sanitizer builds scale it): on the main thread,
// which must be the caller, when its stack holds the walk, else on the run's
// worker thread. `most` is the deepest walk the program can ask for, which
// the first thread is sized for when that much can be reserved. An
// exception thrown by the walk reaches the caller. When the stack cannot be
// had, throws std::runtime_error saying how much the walk needed and what
// was missing.
template <class F>
void run(std::size_t levels, std::size_t frame, F&& walk, std::size_t most = 0) {
  const std::size_t bytes = bytes_for(levels, frame);
  if (bytes == 0) refuse_memory(levels, frame, true);
#if defined(DEEP_STACK_MEASURE)
  std::fprintf(stderr, "deep_stack: %llu levels of %llu bytes\n",
               static_cast<unsigned long long>(levels),
               static_cast<unsigned long long>(frame * frame_factor));
  most = 0;
#else
  if (main_holds(bytes)) {
    walk();
    return;
  }
#endif
  worker* w = worker_for(levels, frame, most);
  using G = std::remove_reference_t<F>;
  job<G> j{&walk, nullptr, w->stack};
  hand(*w, call<G>, &j);
  if (j.error) std::rethrow_exception(j.error);
}

}  // namespace deep_stack
