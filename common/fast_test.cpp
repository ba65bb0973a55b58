// fast_test: the portable form of fast::mul against the compiler's overflow
// builtin, on the edges of the 64-bit range and on random operands of every
// magnitude. Where the compiler has no such builtin there is nothing to
// compare and the test says so; the span stress tests still check the
// programs' answers there. And the portable fast::width and fast::lowest
// against a count of bits one at a time, at every power of two, its
// neighbours and random values.
#define FAST_PORTABLE_ONLY
#include "common/fast.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

namespace {

#if defined(__has_builtin)
#if __has_builtin(__builtin_mul_overflow)
#define HAS_BUILTIN 1
#endif
#endif

#ifdef HAS_BUILTIN
int failures = 0;

void check(std::int64_t a, std::int64_t b) {
  std::int64_t want = 0, got = 7;
  const bool fits = !__builtin_mul_overflow(a, b, &want);
  const bool said = fast::mul(a, b, got);
  if (said != fits || (fits && got != want)) {
    if (++failures <= 10)
      std::printf("fast::mul(%lld, %lld): %s %lld, expected %s %lld\n", static_cast<long long>(a),
                  static_cast<long long>(b), said ? "fits" : "overflows",
                  static_cast<long long>(got), fits ? "fits" : "overflows",
                  static_cast<long long>(want));
  }
  if (!said && got != 7) ++failures, std::printf("fast::mul wrote r on overflow\n");
}
#endif

// The bits that x needs and its lowest set bit, counted one at a time.
int width_by_bits(std::uint64_t x) {
  int k = 0;
  for (; x != 0; x >>= 1) ++k;
  return k;
}
int lowest_by_bits(std::uint64_t x) {
  int k = 0;
  for (; (x & 1) == 0; x >>= 1) ++k;
  return k;
}

int bit_failures() {
  int wrong = 0;
  std::vector<std::uint64_t> values{0, ~std::uint64_t(0)};
  for (int k = 0; k < 64; ++k) {
    const std::uint64_t p = std::uint64_t(1) << k;
    values.insert(values.end(), {p - 1, p, p + 1, p | (p >> 1), ~(p - 1)});
  }
  std::mt19937_64 rng(2);
  for (int i = 0; i < 10000; ++i) values.push_back(rng() >> (rng() % 64));
  for (const std::uint64_t x : values) {
    const bool bad =
        fast::width(x) != width_by_bits(x) || (x != 0 && fast::lowest(x) != lowest_by_bits(x));
    if (bad && ++wrong <= 10)
      std::printf("fast::width / fast::lowest of %llu: %d / %d, expected %d / %d\n",
                  static_cast<unsigned long long>(x), fast::width(x), x ? fast::lowest(x) : -1,
                  width_by_bits(x), x ? lowest_by_bits(x) : -1);
  }
  return wrong;
}

}  // namespace

int main() {
  if (bit_failures() != 0) {
    std::printf("FAILED: the portable bit counts\n");
    return 1;
  }
#ifdef HAS_BUILTIN
  constexpr std::int64_t hi = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t lo = std::numeric_limits<std::int64_t>::min();
  // Each edge, its neighbours and the square roots of the limits.
  std::vector<std::int64_t> edges;
  for (std::int64_t base : {std::int64_t(0), std::int64_t(1), std::int64_t(2),
                            std::int64_t(3037000499), std::int64_t(4294967296), hi / 2, hi / 3, hi})
    for (std::int64_t d = -2; d <= 2; ++d)
      if ((base >= 0 && d <= 0) || base <= hi - d)
        edges.push_back(base + d), edges.push_back(-(base + d));
  edges.push_back(lo);
  edges.push_back(lo + 1);
  edges.push_back(lo / 2);
  for (std::int64_t a : edges)
    for (std::int64_t b : edges) check(a, b);
  // Random operands, each of a random bit length, so that products land on
  // both sides of the limits.
  std::mt19937_64 rng(1);
  for (int i = 0; i < 4000000; ++i) {
    auto draw = [&rng] {
      const auto bits = 1 + static_cast<unsigned>(rng() % 63);
      const auto v = static_cast<std::int64_t>(rng() >> (64 - bits));  // below 2^bits
      return (rng() & 1) ? v : -v - static_cast<std::int64_t>(rng() & 1);
    };
    check(draw(), draw());
  }
  std::printf("%s\n", failures ? "FAILED" : "fast::mul agrees with the builtin");
  return failures ? 1 : 0;
#else
  std::printf("no overflow builtin to compare with\n");
  return 0;
#endif
}
