// extended_check: every operation of the software type `extended::real`
// (extended.h) against the x87 hardware's long double, bit for bit, on
// random operands: +, -, *, /, sqrt, the six comparisons, conversion from
// and to double. x86 only (where long double is the x87 format).
//
// Reads COUNT [SEED] from standard input. Each operation gets COUNT operands
// (or pairs), drawn from the seed: special values (zeros, infinities, quiet and
// signalling NaNs of either sign), subnormals, exponents at both ends of the
// range and exponent pairs whose result lands there, and significands with
// runs of trailing zeros or ones, so that ties, exact results and carries
// come up often. Prints one line per operation; on a difference the first
// few operands and both results, and the status is 1.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "bisection/extended.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "the check needs the x87 extended format as long double");

namespace {

using extended::real;
using u64 = std::uint64_t;
const u64 one = u64{1} << 63;
const int top = 32767;
const int bias = 16383;

long double hardware(real x) {
  long double h = 0;
  const u64 sig = x.significand();
  const std::uint16_t se = x.sign_exponent();
  std::memcpy(&h, &sig, 8);
  std::memcpy(reinterpret_cast<char*>(&h) + 8, &se, 2);
  return h;
}

// The 80 bits of a hardware value (the rest of a long double is padding).
real software(long double h) {
  u64 sig = 0;
  std::uint16_t se = 0;
  std::memcpy(&sig, &h, 8);
  std::memcpy(&se, reinterpret_cast<const char*>(&h) + 8, 2);
  return real::from_bits(se, sig);
}

bool same(real x, real y) {
  return x.sign_exponent() == y.sign_exponent() && x.significand() == y.significand();
}
bool same(double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; }

std::string text(real x) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04x:%016llx", x.sign_exponent(),
                static_cast<unsigned long long>(x.significand()));
  return buf;
}
std::string text(double d) {
  u64 bits = 0;
  std::memcpy(&bits, &d, 8);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(bits));
  return buf;
}

class source {
 public:
  explicit source(u64 seed) : rng_(seed) {}

  u64 bits() { return rng_(); }
  int below(int n) { return static_cast<int>(bits() % static_cast<u64>(n)); }
  int between(int lo, int hi) { return lo + below(hi - lo + 1); }

  // A significand with its integer bit set: random, or with a run of zeros
  // or ones, or sparse (a power of two, its neighbours, a few bits set).
  u64 significand() {
    const int k = between(1, 63);
    switch (below(8)) {
      case 0:  // k random bits, then zeros
        return one | ((bits() >> 1) & ~((u64{1} << (63 - k)) - 1));
      case 1:  // k random bits, then ones
        return one | (bits() >> 1) | ((u64{1} << (63 - k)) - 1);
      case 2:  // next to a power of two, from above or below
        return below(2) ? one | (bits() >> k) : ~(bits() >> k);
      case 3: {
        const u64 near[] = {one, one | 1, one | 2, ~u64{0}, ~u64{1}, one | (one >> 1)};
        return near[below(6)];
      }
      case 4:  // two bits besides the integer bit
        return one | (u64{1} << below(63)) | (u64{1} << below(63));
      default:
        return one | (bits() >> 1);
    }
  }

  real special() {
    const bool neg = below(2) != 0;
    const std::uint16_t s = neg ? 0x8000 : 0;
    switch (below(4)) {
      case 0:
        return real::from_bits(s, 0);
      case 1:
        return real::from_bits(s | top, one);
      default: {  // a NaN, quiet or signalling, with a payload of any size
        u64 payload = (bits() >> 2) >> below(62);
        if (below(2)) payload |= u64{1} << 62;
        if (payload == 0) payload = 1;
        return real::from_bits(static_cast<std::uint16_t>(s | top), one | payload);
      }
    }
  }

  // A finite value with the biased exponent field e (0: a subnormal).
  real with_field(int e) {
    const std::uint16_t s = below(2) ? 0x8000 : 0;
    if (e <= 0) return real::from_bits(s, significand() >> between(1, 63));
    if (e >= top) e = top - 1;
    return real::from_bits(static_cast<std::uint16_t>(s | e), significand());
  }

  real any() {
    switch (below(12)) {
      case 0:
        return special();
      case 1:
        return with_field(0);
      case 2:
        return with_field(between(1, 70));
      case 3:
        return with_field(between(top - 71, top - 1));
      case 4:
      case 5:
        return with_field(between(1, top - 1));
      default:
        return with_field(bias + between(-80, 80));
    }
  }

  // The second operand of a: independent, or with an exponent near a's (for
  // sums: cancellation, and the shifts where bits start to drop out), or one
  // that puts the exponent of a * b (times: +1) or a / b (times: -1) near
  // either end of the range.
  real partner(real a, int times) {
    const int e = a.sign_exponent() & top;
    const int edge = below(2) ? 0 : top;
    switch (below(6)) {
      case 0:
        return any();
      case 1:
        if (times != 0) {  // at the edge, or shifted among the subnormals as far
          // as the bits of the product's or quotient's significand reach
          const int shifts[] = {62, 63, 64, 65, 126, 127, 128, 129};
          const int target = below(2) ? edge + between(-3, 3) : 1 - shifts[below(8)];
          return with_field(times > 0 ? target - e + bias : e + bias - target);
        } else {  // a itself or a neighbour of it, of either sign
          u64 sig = a.significand();
          const u64 next = sig + static_cast<u64>(between(-2, 2));
          if (e != 0 && e != top && (next & one)) sig = next;
          return real::from_bits(
              static_cast<std::uint16_t>(a.sign_exponent() ^ (below(2) ? 0x8000 : 0)), sig);
        }
      case 2:
        if (times != 0) {
          const int target = edge + between(-70, 70);
          return with_field(times > 0 ? target - e + bias : e + bias - target);
        } else {
          const int shifts[] = {1, 2, 62, 63, 64, 65, 66, 127, 128, 129};
          return with_field(e + (below(2) ? 1 : -1) * shifts[below(10)]);
        }
      default:
        return with_field(e + between(-70, 70));
    }
  }

  // A value whose rounding to double lands among the double subnormals, at
  // the edge of the double range, or anywhere.
  real for_double() {
    switch (below(4)) {
      case 0:
        return with_field(bias + between(-1075 - 70, -1022 + 3));
      case 1:
        return with_field(bias + between(1020, 1025));
      default:
        return any();
    }
  }

  double any_double() {
    u64 b = bits();
    switch (below(4)) {
      case 0:  // a subnormal or zero of either sign
        b = (b & (u64{1} << 63)) | ((b & ((u64{1} << 52) - 1)) >> below(54));
        break;
      case 1:  // infinity or NaN
        b |= u64{0x7ff} << 52;
        if (below(2)) b &= ~((u64{1} << 52) - 1) | (bits() >> between(12, 63));
        break;
      default:
        break;
    }
    double d = 0;
    std::memcpy(&d, &b, 8);
    return d;
  }

 private:
  std::mt19937_64 rng_;
};

// The count of differences of one operation, and the first few shown.
class tally {
 public:
  explicit tally(const char* name) : name_(name) {}
  // describe() says what differs; it runs only on a difference.
  template <class Describe>
  void check(bool agree, Describe describe) {
    if (agree) return;
    if (++bad_ <= 5) std::printf("  %s: %s\n", name_, describe().c_str());
  }
  int finish(long count) const {
    std::printf("%s: %ld operands, %ld differ\n", name_, count, bad_);
    return bad_ != 0;
  }

 private:
  const char* name_;
  long bad_ = 0;
};

// Binary operations: the software result and the hardware's, bit for bit.
template <class Soft, class Hard>
int binary(const char* name, source& src, long count, int times, Soft soft, Hard hard) {
  tally t(name);
  for (long i = 0; i < count; ++i) {
    const real a = src.any(), b = src.partner(a, times);
    const real want = software(hard(hardware(a), hardware(b))), got = soft(a, b);
    t.check(same(want, got), [&] {
      return text(a) + " " + text(b) + " -> " + text(want) + ", software " + text(got);
    });
  }
  return t.finish(count);
}

// The six comparisons of x with y, one bit each.
template <class T>
int outcomes(T x, T y) {
  const bool bits[] = {x<y, x> y, x <= y, x >= y, x == y, x != y};
  int out = 0;
  for (int i = 0; i < 6; ++i) out |= bits[i] << i;
  return out;
}

int comparisons(source& src, long count) {
  tally t("compare");
  for (long i = 0; i < count; ++i) {
    const real a = src.any(), b = src.partner(a, 0);
    const int want = outcomes(hardware(a), hardware(b)), got = outcomes(a, b);
    t.check(want == got, [&] {
      return text(a) + " " + text(b) + " -> " + std::to_string(want) + ", software " +
             std::to_string(got);
    });
  }
  return t.finish(count);
}

int square_roots(source& src, long count) {
  tally t("sqrt");
  for (long i = 0; i < count; ++i) {
    real a = src.any();
    if (src.below(4) == 0) a = a * a;  // an exact root now and then
    const real want = software(std::sqrt(hardware(a))), got = sqrt(a);
    t.check(same(want, got),
            [&] { return text(a) + " -> " + text(want) + ", software " + text(got); });
  }
  return t.finish(count);
}

int to_double(source& src, long count) {
  tally t("to double");
  for (long i = 0; i < count; ++i) {
    const real a = src.for_double();
    const double want = static_cast<double>(hardware(a)), got = static_cast<double>(a);
    t.check(same(want, got),
            [&] { return text(a) + " -> " + text(want) + ", software " + text(got); });
  }
  return t.finish(count);
}

int from_double(source& src, long count) {
  tally t("from double");
  for (long i = 0; i < count; ++i) {
    const double d = src.any_double();
    const real want = software(static_cast<long double>(d)), got = real(d);
    t.check(same(want, got),
            [&] { return text(d) + " -> " + text(want) + ", software " + text(got); });
  }
  return t.finish(count);
}

}  // namespace

int main() {
  long count = 0;
  unsigned long long seed = 1;
  if (std::scanf("%ld %llu", &count, &seed) < 1 || count < 0) {
    std::fprintf(stderr, "extended_check: expected COUNT [SEED] on standard input\n");
    return 2;
  }
  source src(seed);
  int bad = 0;
  bad += binary(
      "add", src, count, 0, [](real a, real b) { return a + b; },
      [](long double a, long double b) { return a + b; });
  bad += binary(
      "subtract", src, count, 0, [](real a, real b) { return a - b; },
      [](long double a, long double b) { return a - b; });
  bad += binary(
      "multiply", src, count, 1, [](real a, real b) { return a * b; },
      [](long double a, long double b) { return a * b; });
  bad += binary(
      "divide", src, count, -1, [](real a, real b) { return a / b; },
      [](long double a, long double b) { return a / b; });
  bad += square_roots(src, count);
  bad += comparisons(src, count);
  bad += to_double(src, count);
  bad += from_double(src, count);
  return bad != 0;
}
