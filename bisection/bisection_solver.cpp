// bisection_solver: the least value of a fixed function, by bisection on its derivative's sign.
//
// Computes: T plus the least value of cost(x) = sqrt((D*D + R*R) - (D + D)*x) - sqrt(R*R - x*x),
//   found by exactly 2000 bisection steps on the sign of its derivative `slope` over the bracket
//   [R*R/D, R - eps].
// Input: reals R, D and T. Unreadable numbers are 0, not faults.
// Output: one line, fixed-point with 12 decimals. A read or write that fails is one line on
//   standard error and status 1.
// Limits: meant for D > R > 0; other reals run the same steps with IEEE 754 defaults.
// Cost: time 2000 evaluations of `slope`, one of `cost`, and linear in the input read; memory
//   constant, also for a number of any length.
// Tested by: bisection.cases, bisection.stress, bisection.extended, bisection.both_ways,
//   bisection.float_guard, bisection.streams, bisection.memory_limit, fuzz.replay
//   (fuzz_bisection). Contract, reading rules, platforms and tests: README.md in this folder.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <limits>
#include <string>

#include "bisection/extended.h"
#include "common/console.h"

// The digits depend on the arithmetic being exactly this: every operation in
// the x87 80-bit extended format, rounded to double only where a value is
// stored. That is long double where the platform has the format (x86), and
// elsewhere the software type of extended.h, which gives the same bits, so
// the digits are the same everywhere. Flags that relax floating-point
// semantics change the printed result, so they stop the build here; g++
// announces each relaxed-math flag by a macro, clang++ only the first two.
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__) || \
    defined(__ASSOCIATIVE_MATH__) || defined(__RECIPROCAL_MATH__) || defined(__NO_SIGNED_ZEROS__)
#error "a flag that changes floating-point semantics is set; the bisection needs strict IEEE 754"
#endif

namespace {

// The arithmetic type: the hardware's where long double is the x87 format,
// else the software one. SOFT_EXTENDED picks the software type everywhere,
// so that the two can be compared on x86.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && !defined(SOFT_EXTENDED)
using real = long double;
#else
using real = extended::real;
#endif

// The inputs, stored as doubles; each stays 0 when its read fails.
double rad = 0;    // R
double dis = 0;    // D
double extra = 0;  // T
// Gap between R and the bracket's starting upper end.
const double eps = 1e-7;

// The number reader. Each library's operator>> for double accepts other
// tokens (libc++ reads "inf", "nan" and hex, and stores an infinity past the
// range), so the token is collected here by one rule on every library, the
// one README.md states, and only its conversion is left to strtod, which
// rounds correctly: [sign] digits [. digits] [e|E [sign] digits], a mantissa
// digit before the e, a digit after it.

// A double's rounding boundaries (the midpoints between neighbours) have at
// most 768 significant decimal digits (the one between the largest subnormal
// and 2^-1022 has that many). Keeping more than that, and a 1 after them when
// a nonzero digit was dropped, rounds as the whole token would.
constexpr std::size_t kept_digits = 800;
// An exponent's digits stop counting at this bound, far beyond any double, so
// it stays below 10^18 and adding it to the digits' own shift (at most the
// input's length) cannot overflow. What strtod is given is cut to written_cap:
// at most 801 digits times 10^100000 is past the range, divided by it below.
constexpr long long exponent_cap = 100000000000000000LL;
constexpr long long written_cap = 100000;

using traits = std::char_traits<char>;

bool is_blank(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// A decimal token as what decides its value: 0.digits * 10^point.
struct decimal {
  bool negative = false;
  bool seen = false;     // a mantissa digit, zeros included
  bool dropped = false;  // a nonzero digit beyond kept_digits
  std::string digits;    // the significant digits, from the first nonzero on
  long long point = 0;

  void add(int c, bool fraction) {
    seen = true;
    if (digits.empty() && c == '0') {
      if (fraction) --point;
      return;
    }
    if (!fraction) ++point;
    if (digits.size() < kept_digits)
      digits += static_cast<char>(c);
    else if (c != '0')
      dropped = true;
  }
};

// Reads the exponent's digits after an e and its sign; false when there are
// none.
bool read_exponent(std::streambuf& in, int& c, long long& exp) {
  bool minus = false;
  if (c == '+' || c == '-') {
    minus = c == '-';
    c = in.snextc();
  }
  if (!is_digit(c)) return false;
  for (; is_digit(c); c = in.snextc())
    if (exp < exponent_cap) exp = exp * 10 + (c - '0');
  if (minus) exp = -exp;
  return true;
}

// Collects one token from the stream; false when it is not a number.
bool collect(std::streambuf& in, decimal& num) {
  int c = in.sgetc();
  while (c != traits::eof() && is_blank(c)) c = in.snextc();
  if (c == '+' || c == '-') {
    num.negative = c == '-';
    c = in.snextc();
  }
  for (; is_digit(c); c = in.snextc()) num.add(c, false);
  if (c == '.')
    for (c = in.snextc(); is_digit(c); c = in.snextc()) num.add(c, true);
  if (!num.seen) return false;
  if (c != 'e' && c != 'E') return true;
  c = in.snextc();
  long long exp = 0;
  if (!read_exponent(in, c, exp)) return false;
  num.point += exp;
  return true;
}

// From 10^16 up every rounding boundary of a double is an integer, so the
// digits after the point count only as a 1 after the integer part. Cutting
// them also keeps clear of mingw-w64's strtod, which misreads a number just
// below the top of the range given more than about 330 digits.
constexpr long long integer_boundaries = 17;

// The double of the token, correctly rounded; false past the double range.
bool convert(const decimal& num, double& x) {
  std::string text = num.negative ? "-0." : "0.";
  if (num.digits.empty()) {
    text += '0';
  } else {
    std::size_t kept = num.digits.size();
    if (num.point >= integer_boundaries && static_cast<unsigned long long>(num.point) < kept)
      kept = static_cast<std::size_t>(num.point);
    text.append(num.digits, 0, kept);
    if (num.dropped || num.digits.find_first_not_of('0', kept) != std::string::npos) text += '1';
    long long point = num.point < -written_cap ? -written_cap : num.point;
    text += 'e' + std::to_string(point > written_cap ? written_cap : point);
  }
  // strtod sets errno for a number past or below the range; a failed write
  // later must not report that as its reason.
  const int before = errno;
  x = std::strtod(text.c_str(), nullptr);
  errno = before;
  if (!std::isinf(x)) return true;
  x = std::copysign(std::numeric_limits<double>::max(), x);
  return false;
}

// Reads one real into x; false when the reading must stop here.
bool read_real(double& x) {
  decimal num;
  const bool ok = collect(*std::cin.rdbuf(), num);
  console::check_input();
  if (!ok) {
    x = 0;
    return false;
  }
  return convert(num, x);
}

// std::sqrt for long double, the software type's own sqrt for it.
using std::sqrt;

real cost(double x) {
  const real r = rad, d = dis, t = x;
  const real far = (d * d + r * r) - (d + d) * t;
  const real up = r * r - t * t;
  return sqrt(far) - sqrt(up);
}

real slope(double x) {
  const real r = rad, d = dis, t = x;
  const real far = (d * d + r * r) - (d + d) * t;
  const real up = r * r - t * t;
  return t / sqrt(up) - d / sqrt(far);
}

int work() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  // A failed read stores 0 and stops the reading, so later values stay 0.
  read_real(rad) && read_real(dis) && read_real(extra);

  // The ends start unrounded; the first midpoint is taken from them, and
  // from then on both ends are doubles (a midpoint, or the end the first
  // step kept, rounded below).
  real lo = real(rad) * real(rad) / real(dis);
  real hi = real(rad) - real(eps);
  for (int step = 2000; step >= 1; --step) {
    double mid = static_cast<double>((lo + hi) * real(0.5));
    // A NaN slope is not negative, so it moves hi.
    if (slope(mid) < real(0))
      lo = mid;
    else
      hi = mid;
    lo = static_cast<double>(lo);
    hi = static_cast<double>(hi);
  }

  double y = static_cast<double>(cost(static_cast<double>(hi)) + real(extra));
  std::cout << std::fixed << std::setprecision(12) << y << std::endl;
  return 0;
}

}  // namespace

int main() { return console::run("bisection_solver", work); }
