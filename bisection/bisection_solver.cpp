// bisection_solver: reads reals R, D, T and prints T plus the least value of
//   cost(x) = sqrt((D*D + R*R) - (D + D)*x) - sqrt(R*R - x*x),
// the distance from (D, 0) to the upper half of the circle of radius R about
// the origin minus that circle point's height, found by exactly 2000
// bisection steps on the sign of its derivative `slope` over the bracket
// [R*R/D, R - eps]. Output: one line, fixed-point with 12 decimals.
// Limits: meant for D > R > 0; any other reals run through the same steps
// with IEEE 754 defaults (NaN or infinities print as the library prints them).
// Time: 2000 evaluations of `slope`, one of `cost`; constant memory.
// Tested by cases.json (known results, odd domains, bad input), stress.py
// (a bit-exact model of the arithmetic, and a 50-digit minimiser) and
// float_guard.py (the build refuses relaxed floating-point flags).
//
// The digits depend on the arithmetic being exactly this: every operation in
// the 80-bit extended format (long double on x86), rounded to double only
// where a value is stored. Flags that relax floating-point semantics change
// the printed result, so they stop the build here. Elsewhere long double is
// whatever the platform has: a wider format, or double, which changes the
// last digit for some inputs and turns the R = 0 result into NaN.

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "common/console.h"

// g++ announces each relaxed-math flag by a macro; clang++ only the first two.
#if defined(__FAST_MATH__) || (defined(__FINITE_MATH_ONLY__) && __FINITE_MATH_ONLY__) || \
    defined(__ASSOCIATIVE_MATH__) || defined(__RECIPROCAL_MATH__) || defined(__NO_SIGNED_ZEROS__)
#error "a flag that changes floating-point semantics is set; the bisection needs strict IEEE 754 arithmetic"
#endif
#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG != 64
#error "long double is not the 80-bit extended format; the bisection needs it on x86"
#endif

// The inputs, stored as doubles; each stays 0 when its read fails.
double rad = 0;    // R
double dis = 0;    // D
double extra = 0;  // T
// Gap between R and the bracket's starting upper end.
const double eps = 1e-7;

long double cost(double x) {
    long double r = rad, d = dis, t = x;
    long double far = (d * d + r * r) - (d + d) * t;
    long double up = r * r - t * t;
    return std::sqrt(far) - std::sqrt(up);
}

long double slope(double x) {
    long double r = rad, d = dis, t = x;
    long double far = (d * d + r * r) - (d + d) * t;
    long double up = r * r - t * t;
    return t / std::sqrt(up) - d / std::sqrt(far);
}

int work() {
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    // A failed read stores 0 and fails the stream, so later reads leave 0.
    std::cin >> rad >> dis >> extra;
    console::check_input();

    // The ends start unrounded; the first midpoint is taken from them, and
    // from then on both ends are doubles (a midpoint, or the end the first
    // step kept, rounded below).
    long double lo = static_cast<long double>(rad) * rad / dis;
    long double hi = static_cast<long double>(rad) - eps;
    for (int step = 2000; step >= 1; --step) {
        double mid = static_cast<double>((lo + hi) * 0.5L);
        // A NaN slope is not negative, so it moves hi.
        if (slope(mid) < 0)
            lo = mid;
        else
            hi = mid;
        lo = static_cast<double>(lo);
        hi = static_cast<double>(hi);
    }

    double y = static_cast<double>(cost(static_cast<double>(hi)) + extra);
    std::cout << std::fixed << std::setprecision(12) << y << std::endl;
    return 0;
}

int main() { return console::run("bisection_solver", work); }
