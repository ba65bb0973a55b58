// Claims room on the main thread's stack before it is needed. Linux maps
// that stack on demand, and a page that cannot be mapped (the stack limit,
// an address-space limit, a mapping below) is a SIGSEGV at whatever call
// first reaches it: under a tight address-space limit that may be the
// unwinder throwing the very exception that reports it. A claim reaches the
// room at once, at a point where a refusal can still be taken back.
//
// A frame of the size asked for is taken and a byte written every `stride`
// from its top down: the kernel extends the mapping down to each, or
// refuses with a SIGSEGV, caught here on an alternate stack and undone by
// a jump back. Only address space is taken, and a page of memory a MiB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <setjmp.h>
#include <signal.h>
#include <sys/auxv.h>
#include <sys/resource.h>
#define STACK_CLAIM 1
#endif

namespace stack_claim {

#if defined(STACK_CLAIM)
// The lowest address of the main thread's stack known to be mapped, 0 while
// nothing is claimed.
inline std::uintptr_t& reached() {
  static std::uintptr_t low = 0;
  return low;
}

inline sigjmp_buf& fault_jump() {
  static sigjmp_buf at;
  return at;
}

inline void on_fault(int) { siglongjmp(fault_jump(), 1); }

// The kernel keeps a gap of 256 pages (1 MiB of 4 KiB pages, by default)
// between the stack and the mapping below and refuses to grow into it, so
// writes less than that apart never jump over the gap into another
// mapping; one byte at the bottom alone could land in one.
constexpr std::size_t stride = (std::size_t(1) << 20) - (std::size_t(4) << 10);

[[gnu::noinline]] inline void claim(std::size_t bytes) {
  volatile char* low = static_cast<volatile char*>(__builtin_alloca(bytes));
  for (std::size_t at = bytes; at > stride; at -= stride) low[at - stride] = 0;
  low[0] = 0;
}

// Whether the stack's mapping can be extended `bytes` below the caller's
// frame. The fault, if it comes, is taken on a stack of its own: the main
// one has no room left at that point.
inline bool claimed(std::size_t bytes) {
  static char alternate[64 << 10];
  stack_t own{}, before{};
  own.ss_sp = alternate;
  own.ss_size = sizeof alternate;
  struct sigaction catcher {
  }, segv{}, bus{};
  catcher.sa_handler = on_fault;
  catcher.sa_flags = SA_ONSTACK;
  sigemptyset(&catcher.sa_mask);
  if (sigaltstack(&own, &before) != 0) return false;
  sigaction(SIGSEGV, &catcher, &segv);
  sigaction(SIGBUS, &catcher, &bus);
  volatile bool ok = false;
  if (sigsetjmp(fault_jump(), 1) == 0) {
    claim(bytes);
    ok = true;
  }
  sigaction(SIGSEGV, &segv, nullptr);
  sigaction(SIGBUS, &bus, nullptr);
  sigaltstack(&before, nullptr);
  return ok;
}

// The top of the main thread's stack: the name of the program, which the
// kernel puts above the environment, the arguments and every frame. 0 when
// the C library does not say.
inline std::uintptr_t top() {
  const auto name = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  return name ? reinterpret_cast<std::uintptr_t>(name) + std::strlen(name) + 1 : 0;
}

// Claims up to `bytes` below the caller's frame for the ordinary work of a
// run (reading, writing, throwing and unwinding), as much as the soft stack
// limit leaves. False when not even that can be had.
inline bool reserve(std::size_t bytes) {
  char here_byte;
  const auto here = reinterpret_cast<std::uintptr_t>(&here_byte);
  if (reached() != 0 && here >= bytes && here - bytes >= reached()) return true;
  rlimit limit;
  const std::uintptr_t high = top();
  if (high > here && getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
    // The mapping spans from its top down to the claim, a page more at
    // either end.
    const std::uint64_t used = std::uint64_t(high - here) + (std::uint64_t(8) << 10);
    const std::uint64_t room = limit.rlim_cur > used ? limit.rlim_cur - used : 0;
    if (room < bytes) bytes = std::size_t(room);
  }
  if (bytes == 0 || here < bytes) return true;
  if (!claimed(bytes)) return false;
  reached() = here - bytes;
  return true;
}
#else
inline bool reserve(std::size_t) { return true; }
#endif

}  // namespace stack_claim
