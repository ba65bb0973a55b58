// Fuzz driver: bisection_solver against a model of its definition (see
// persist.h for how it runs). The model reads each real as a decimal token
// ([sign] digits [. digits] [e|E [sign] digits], a mantissa digit first, an
// exponent digit after an e) and converts the whole token with strtod, which
// rounds correctly at any length; a token that is not a number is 0, a
// number past the double range the largest double of its sign, and either
// stops the reading. Then 2000 steps in the 80-bit extended format (x86
// long double), rounded to double where a value is stored, and the result
// with 12 decimals. The run must print the same line, status 0, no stderr.
// The fuzz build compiles this one with the sanitizers.
//
// An input is the program's text, or the choices of three reals
// (instance.h), each plain (a few digits), or near a rounding boundary of
// a double (the exact midpoint between two neighbours, or that plus or minus
// a last digit placed up to about 900 digits in) of a chosen magnitude: the
// subnormals, around 1, the integers from 10^15 to 10^18, where the digits
// after the point count only as a sticky 1, and the top of the range, where
// the reading stops past the largest double; written plainly, with leading
// zeros, or with an exponent that the digits offset; or with an exponent of
// 17 to 20 digits, or one near the cap of what is written for strtod; or no
// number at all. R = 0 makes the line T + |D|, so that a misread D shows.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/instance.h"
#include "fuzz/persist.h"
#include "fuzz/tokens.h"
#include "fuzz/units.h"

static_assert(LDBL_MANT_DIG == 64, "the model computes in the x87 80-bit extended format");

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// Reads the real at `at` into x; false when the reading stops there.
bool read_real(const std::string& s, std::size_t& at, double& x) {
  x = 0;
  while (at < s.size() && fuzz::blank(s[at])) ++at;
  const std::size_t from = at;
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
  bool mantissa = false;
  for (; at < s.size() && digit(s[at]); ++at) mantissa = true;
  if (at < s.size() && s[at] == '.')
    for (++at; at < s.size() && digit(s[at]); ++at) mantissa = true;
  if (!mantissa) return false;
  if (at < s.size() && (s[at] == 'e' || s[at] == 'E')) {
    ++at;
    if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
    if (at == s.size() || !digit(s[at])) return false;
    while (at < s.size() && digit(s[at])) ++at;
  }
  x = std::strtod(s.substr(from, at - from).c_str(), nullptr);
  if (!std::isinf(x)) return true;
  x = std::copysign(DBL_MAX, x);
  return false;
}

std::string model(const std::string& input) {
  double r = 0, d = 0, t = 0;
  std::size_t at = 0;
  read_real(input, at, r) && read_real(input, at, d) && read_real(input, at, t);
  const long double R = r, D = d;
  auto terms = [&](double x, long double& far, long double& up) {
    const long double X = x;
    far = (D * D + R * R) - (D + D) * X;
    up = R * R - X * X;
  };
  auto slope = [&](double x) {
    long double far, up;
    terms(x, far, up);
    return (long double)x / std::sqrt(up) - D / std::sqrt(far);
  };
  long double lo = R * R / D, hi = R - 1e-7;
  for (int step = 0; step < 2000; ++step) {
    const double mid = (double)((lo + hi) * 0.5L);
    if (slope(mid) < 0)
      lo = mid;
    else
      hi = mid;
    lo = (double)lo, hi = (double)hi;
  }
  long double far, up;
  terms((double)hi, far, up);
  const double y = (double)(std::sqrt(far) - std::sqrt(up) + t);
  char line[512];
  std::snprintf(line, sizeof line, "%.12f\n", y);
  return line;
}

// The decimal digits of the midpoint between x > 0 and the next double up,
// as 0.digits * 10^point.
void midpoint(double x, std::string& digits, long& point) {
  int e;
  const double f = std::frexp(x, &e);
  // x = m 2^(e - 53) with m an integer below 2^53; the midpoint up is
  // (2 m + 1) * 2^(e - 54).
  const std::uint64_t m = std::uint64_t(std::ldexp(f, 53));
  std::vector<std::uint32_t> big;  // base 10^9, least significant first
  for (std::uint64_t v = 2 * m + 1; v; v /= 1000000000)
    big.push_back(std::uint32_t(v % 1000000000));
  auto times = [&](std::uint32_t k) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : big) {
      const std::uint64_t t = std::uint64_t(limb) * k + carry;
      limb = std::uint32_t(t % 1000000000), carry = t / 1000000000;
    }
    if (carry) big.push_back(std::uint32_t(carry));
  };
  long shift = e - 54;  // value = big * 2^shift
  long scale = 0;       // value = big * 10^scale once shift is 0
  for (; shift > 0; --shift) times(2);
  for (; shift < 0; ++shift) times(5), --scale;  // / 2 = * 5 / 10
  std::string text = std::to_string(big.back());
  for (std::size_t i = big.size() - 1; i-- > 0;) {
    const std::string limb = std::to_string(big[i]);
    text += std::string(9 - limb.size(), '0') + limb;
  }
  digits = text.substr(0, text.find_last_not_of('0') + 1);
  point = long(text.size()) + scale;
}

// A real near a rounding boundary, as text.
std::string near_boundary(fuzz::choices& c) {
  const std::uint64_t bits = c.random() & ((std::uint64_t(1) << 52) - 1);
  int exp;
  switch (c.byte() % 6) {
    case 0:  // subnormal or just above
      exp = -1074 + int(c.byte() % 60);
      break;
    case 1:  // 2^-30 .. 2^30
      exp = -52 - 30 + int(c.byte() % 61);
      break;
    case 2:  // 2^49 .. 2^60, about 5 10^14 .. 10^18
      exp = -52 + 49 + int(c.byte() % 12);
      break;
    case 3:  // the top of the range, the largest double itself among them
      exp = 1023 - int(c.byte() % 4) - 52;
      break;
    default:
      exp = -1074 + int(c.below(2098));
      break;
  }
  double x = std::ldexp(double((std::uint64_t(1) << 52) | bits), exp);
  if (exp < -1074 + 52 && c.chance(50)) x = std::ldexp(double(bits), -1074);  // subnormal
  if (c.chance(10)) x = DBL_MAX;
  if (!(x > 0) || std::isinf(x)) x = DBL_MIN;
  std::string d;
  long point;
  midpoint(x, d, point);
  // The tie itself, or a last digit that puts it above or below.
  const std::size_t length = d.size() + 1 + std::size_t(c.below(900));
  switch (c.byte() % 3) {
    case 1:
      d += std::string(length - d.size() - 1, '0') + "1";
      break;
    case 2: {
      std::size_t i = d.size();
      while (d[--i] == '0') d[i] = '9';
      --d[i];
      d += std::string(length - d.size(), '9');
      break;
    }
  }
  const long n = long(d.size());
  std::string text = c.chance(20) ? "-" : "";
  switch (c.byte() % 4) {
    case 0:  // plain
      if (point <= 0)
        text += "0." + std::string(std::size_t(-point), '0') + d;
      else if (point >= n)
        text += d + std::string(std::size_t(point - n), '0') + (c.chance(50) ? ".0" : "");
      else
        text += d.substr(0, std::size_t(point)) + "." + d.substr(std::size_t(point));
      break;
    case 1:
      text += d.substr(0, 1) + "." + d.substr(1) + "e" + std::to_string(point - 1);
      break;
    case 2:  // leading zeros, offset by the exponent
      text += "0." + std::string(std::size_t(c.below(1200)), '0') + d;
      text +=
          "E" + std::to_string(point + long(text.size()) - long(d.size()) - 2 - (text[0] == '-'));
      break;
    default:
      text += std::string(c.byte() % 4, '0') + d + "e" + std::to_string(point - n);
      break;
  }
  return text;
}

std::string real_of(fuzz::choices& c) {
  switch (c.pick({8, 12, 2, 2, 2})) {
    case 0: {
      std::string t = std::to_string(c.random_below(100));
      if (c.chance(50)) t += "." + std::to_string(c.random_below(1000000));
      return (c.chance(10) ? "-" : "") + t;
    }
    case 1:
      return near_boundary(c);
    case 2: {  // an exponent of 17 to 20 digits
      std::string e = std::to_string(1 + c.random_below(9));
      for (std::uint64_t i = 0, len = 16 + c.below(4); i < len; ++i)
        e += char('0' + c.random_below(10));
      return std::string(c.chance(50) ? "0.5" : "7") + "e" + (c.chance(50) ? "-" : "") + e;
    }
    case 3: {  // a digit shift near the cap of what strtod is given
      const long zeros = 99990 + long(c.below(20));
      const long e = zeros + long(c.below(700)) - 350;
      return "0." + std::string(std::size_t(zeros), '0') + "123e" + std::to_string(e);
    }
    default: {
      static const char* const none[] = {"x",   ".",   "-",   "+.",   "e5", "1e",
                                         "1e+", "nan", "inf", "0x10", "2x"};
      return none[c.byte() % std::size(none)];
    }
  }
}

void write_reals(fuzz::choices& c, fuzz::writer& out) {
  const unsigned layout = c.byte() % 4;
  const std::string r = layout == 0 ? "0" : real_of(c);
  const std::string d = real_of(c), t = real_of(c);
  // Now and then a run of about 2^16 whitespace bytes or more before one of
  // the tokens, or after the last.
  static const char blanks[] = {' ', '\t', '\n', '\v', '\f', '\r'};
  const bool gap = c.byte() % 4 == 3;
  const unsigned where = c.byte() % 4;
  const std::size_t length = fuzz::long_run(c);
  const char blank = blanks[c.byte() % 6];
  const std::string* tokens[] = {&r, &d, &t};
  for (unsigned i = 0; i <= 3; ++i) {
    if (gap && where == i) out.blanks(length, blank);
    if (i < 3) out.token(*tokens[i]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  auto text_of = [](const std::string& input) { return fuzz::text_of(input, write_reals); };
  if (print_texts(argc, argv, text_of)) return 0;
  return persist_main(argc, argv, [&](persist::streams& io, const std::string& bytes) {
    const std::string input = text_of(bytes);
    bisection_reset();
    const persist::outcome o = io.run(bisection_main, input);
    const std::string expected = model(input);
    std::string wrong = o.status != 0 || !o.err.empty()
                            ? "bisection_solver ended with status " + std::to_string(o.status) +
                                  " and stderr '" + o.err + "'"
                            : "";
    if (wrong.empty() && o.out != expected)
      wrong = "bisection_solver printed " + o.out + "not " + expected;
    if (!wrong.empty()) io.fail(wrong, input);
  });
}
