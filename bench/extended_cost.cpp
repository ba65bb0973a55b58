// Runs COUNT operations of one kind of the software type extended::real
// (bisection/extended.h) on varied operands, for bench/extended_cost.py to
// count the instructions they take. Each operation is a function of its
// own, never inlined, so that its count does not depend on the code around
// the call; the run of `none` calls a function that returns its first
// operand, so the difference of two counts is the operations' own. The
// operands cycle through 4,096 pairs of random 64-bit significands with
// exponents from 2^-40 to 2^40 (both parities, for the square root), signs
// mixed but for the square root.
//   usage: extended_cost none|add|subtract|multiply|divide|sqrt COUNT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bisection/extended.h"

namespace {

using extended::real;
constexpr std::size_t pairs = 4096;  // a power of two

using operation = real (*)(real, real);

[[gnu::noinline]] real none(real a, real) { return a; }
[[gnu::noinline]] real add(real a, real b) { return a + b; }
[[gnu::noinline]] real subtract(real a, real b) { return a - b; }
[[gnu::noinline]] real multiply(real a, real b) { return a * b; }
[[gnu::noinline]] real divide(real a, real b) { return a / b; }
[[gnu::noinline]] real square_root(real a, real) { return sqrt(a); }

}  // namespace

int main(int argc, char** argv) {
  const char* const usage = "usage: extended_cost none|add|subtract|multiply|divide|sqrt COUNT\n";
  if (argc != 3) {
    std::fputs(usage, stderr);
    return 2;
  }
  const std::string op = argv[1];
  const long count = std::strtol(argv[2], nullptr, 10);
  const bool positive = op == "sqrt";
  std::mt19937_64 rng(1);
  std::vector<real> a, b;
  for (std::size_t i = 0; i < pairs; ++i) {
    for (auto* side : {&a, &b}) {
      const std::uint64_t bits = rng();
      const std::uint64_t sign = positive ? 0 : bits & 0x8000;
      const auto se = static_cast<std::uint16_t>(sign | (16383 - 40 + bits % 81));
      side->push_back(real::from_bits(se, rng() | (std::uint64_t{1} << 63)));
    }
  }
  const struct {
    const char* name;
    operation run;
  } operations[] = {{"none", none},         {"add", add},       {"subtract", subtract},
                    {"multiply", multiply}, {"divide", divide}, {"sqrt", square_root}};
  operation run = nullptr;
  for (const auto& o : operations)
    if (op == o.name) run = o.run;
  if (run == nullptr) {
    std::fputs(usage, stderr);
    return 2;
  }
  // The sum of every result's bits, printed, so that no call is dropped as
  // unused.
  std::uint64_t sum = 0;
  for (long i = 0; i < count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i) & (pairs - 1);
    const real r = run(a[k], b[k]);
    sum += r.significand() ^ r.sign_exponent();
  }
  std::printf("%llu\n", static_cast<unsigned long long>(sum));
  return 0;
}
