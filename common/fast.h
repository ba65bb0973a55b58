// Hints that only make a program faster. Where the compiler lacks the
// builtin behind one, a portable form with the same result takes its place,
// so that no program needs an extension to be right.
#pragma once

#include <cstdint>
#include <limits>

#if defined(__has_builtin)
#if __has_builtin(__builtin_prefetch)
#define FAST_HAS_PREFETCH 1
#endif
#if __has_builtin(__builtin_mul_overflow) && !defined(FAST_PORTABLE_ONLY)
#define FAST_HAS_MUL_OVERFLOW 1
#endif
#if __has_builtin(__builtin_clzll) && __has_builtin(__builtin_ctzll) && !defined(FAST_PORTABLE_ONLY)
#define FAST_HAS_BIT_SCAN 1
#endif
#endif

namespace fast {

// Asks for the cache line of p ahead of its use; nothing where unsupported.
inline void prefetch(const void* p) {
#ifdef FAST_HAS_PREFETCH
  __builtin_prefetch(p);
#else
  (void)p;
#endif
}

// The same, for a line about to be written.
inline void prefetch_write(const void* p) {
#ifdef FAST_HAS_PREFETCH
  __builtin_prefetch(p, 1);
#else
  (void)p;
#endif
}

// a * b into r when the exact product fits 64 bits; false (r unchanged)
// when it does not.
inline bool mul(std::int64_t a, std::int64_t b, std::int64_t& r) {
#ifdef FAST_HAS_MUL_OVERFLOW
  std::int64_t t;
  if (__builtin_mul_overflow(a, b, &t)) return false;
  r = t;
  return true;
#else
  // a b lies in [lo, hi] when a lies between the bounds that b allows, the
  // quotients rounded toward zero, which for integers is the same test;
  // no quotient overflows, since lo is divided only by a positive value.
  constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
  bool fits;
  if (a == 0 || b == 0)
    fits = true;
  else if (a > 0)
    fits = b > 0 ? a <= hi / b : b >= lo / a;
  else
    fits = b > 0 ? a >= lo / b : a >= hi / b;
  if (fits) r = a * b;
  return fits;
#endif
}

// The number of bits x needs: 0 for 0, k + 1 when bit k is its highest.
inline int width(std::uint64_t x) {
#ifdef FAST_HAS_BIT_SCAN
  return x == 0 ? 0 : 64 - __builtin_clzll(x);
#else
  int k = 0;
  for (int step = 32; step > 0; step /= 2)
    if (x >> step) x >>= step, k += step;
  return x == 0 ? 0 : k + 1;
#endif
}

// The place of the lowest set bit of x, which is not 0.
inline int lowest(std::uint64_t x) {
#ifdef FAST_HAS_BIT_SCAN
  return __builtin_ctzll(x);
#else
  return width(x & (~x + 1)) - 1;
#endif
}

}  // namespace fast
