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
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  return persist_main(argc, argv, [](persist::streams& io, const std::string& input) {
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
