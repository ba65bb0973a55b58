// extended::real: the x87 80-bit extended format and its arithmetic in
// software, for platforms whose long double is another format (aarch64 and
// s390x: IEEE binary128; armhf: double).
//
// The value is stored as the x87 stores it: a 64-bit significand with an
// explicit integer bit, and a sign bit above a 15-bit exponent biased by
// 16383 (0: zero or subnormal, down to 2^-16445; 32767: infinity or NaN).
// Every operation gives the bits the x87 gives with its default settings
// (64-bit precision, round to nearest even, every exception masked):
// - +, -, *, / and sqrt are correctly rounded from the exact result, once,
//   also where it falls among the subnormals; past the range they give an
//   infinity.
// - Conversion from double is exact; conversion to double rounds once to
//   nearest even, a double subnormal included (no double rounding).
// - Comparisons are IEEE 754's: a NaN is unordered, -0 equals +0.
// - NaN: an invalid operation (0/0, inf - inf, 0 * inf, inf / inf, sqrt of
//   a negative) gives the x87's "real indefinite", a quiet NaN with the sign
//   bit set. A NaN operand gives itself, made quiet, sign and payload kept;
//   of two NaN operands a quiet one wins over a signalling one, then the
//   larger significand, then the positive sign.
// A value built from a double or by these operations is always an encoding
// the x87 itself produces; from_bits says what becomes of the others.
//
// Standard C++17 only: the 64 x 64 -> 128-bit product is formed from 32-bit
// halves, the quotient and the square root bit by bit (64 and 65 rounds of
// shifts and subtractions). Cost, built as the release preset builds it
// (g++ -O3, x86-64): about 760 instructions a division, 2,170 a square root
// and 80 a sum or a product; bench/extended_cost.py counts them.
// Tested against the hardware on x86-64 (extended_check.cpp).
#pragma once

#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>

namespace extended {

class real {
 public:
  real() = default;  // +0
  real(double x);    // exact; implicit, as from double to long double
  explicit operator double() const;

  friend real operator+(real a, real b) { return add(a, b, false); }
  friend real operator-(real a, real b) { return add(a, b, true); }
  friend real operator*(real a, real b) { return multiply(a, b); }
  friend real operator/(real a, real b) { return divide(a, b); }
  friend real sqrt(real a) { return square_root(a); }

  friend bool operator<(real a, real b) { return less(a, b); }
  friend bool operator>(real a, real b) { return less(b, a); }
  friend bool operator<=(real a, real b) { return less(a, b) || equal(a, b); }
  friend bool operator>=(real a, real b) { return less(b, a) || equal(a, b); }
  friend bool operator==(real a, real b) { return equal(a, b); }
  friend bool operator!=(real a, real b) { return !equal(a, b); }

  // The x87 encoding: sign and biased exponent, and the significand.
  // from_bits stores the 80 bits unchecked: it is meant for the encodings the
  // x87 produces, where the integer bit (63) is set exactly when the exponent
  // field is not 0. Nothing rejects another encoding, and none behaves in
  // every operation as on the x87. For an unnormal (field 1 to 32766, integer
  // bit clear), a pseudo-infinity or a pseudo-NaN (field 32767, integer bit
  // clear) the x87 gives the real indefinite. Here the last two are NaNs,
  // given back with the quiet bit added and the integer bit still clear, and
  // an unnormal is computed with as it stands, where every step expects the
  // integer bit: the results are not the x87's, and may be wrong as values.
  // A pseudo-denormal (field 0, integer bit set) is computed with as the value
  // it encodes, as on the x87, but compares below that value's normal
  // encoding, not equal to it.
  static real from_bits(std::uint16_t se, std::uint64_t sig) { return real(se, sig); }
  std::uint16_t sign_exponent() const { return se_; }
  std::uint64_t significand() const { return sig_; }

 private:
  using u64 = std::uint64_t;
  static constexpr int bias = 16383;
  static constexpr int top = 32767;  // the exponent of infinities and NaNs
  static constexpr u64 one = u64{1} << 63;
  static constexpr u64 quiet_bit = u64{1} << 62;

  // A 128-bit unsigned number.
  struct wide {
    u64 hi = 0, lo = 0;
  };
  // A finite nonzero value sig * 2^(exp - bias - 63), sig with bit 63 set
  // (subnormals are normalised, so exp may be 0 or below).
  struct parts {
    bool neg;
    int exp;
    u64 sig;
  };

  real(std::uint16_t se, u64 sig) : sig_(sig), se_(se) {}

  u64 sig_ = 0;
  std::uint16_t se_ = 0;

  bool negative() const { return (se_ >> 15) != 0; }
  int field() const { return se_ & top; }
  bool is_nan() const { return field() == top && sig_ != one; }
  bool is_inf() const { return field() == top && sig_ == one; }
  bool is_zero() const { return field() == 0 && sig_ == 0; }

  static real make(bool neg, int exp, u64 sig) {
    return real(static_cast<std::uint16_t>((neg ? 0x8000 : 0) | exp), sig);
  }
  static real infinity(bool neg) { return make(neg, top, one); }
  static real zero(bool neg) { return make(neg, 0, 0); }
  static real indefinite() { return make(true, top, one | quiet_bit); }

  static int leading_zeros(u64 x) {
#if defined(__GNUC__)
    return x == 0 ? 64 : __builtin_clzll(x);
#else
    int n = 0;
    for (; n < 64 && !(x & one); ++n) x <<= 1;
    return n;
#endif
  }

  parts unpack() const {
    if (field() != 0) return {negative(), field(), sig_};
    const int shift = leading_zeros(sig_);
    return {negative(), 1 - shift, sig_ << shift};
  }

  // x >> n, with a 1 in the lowest bit when any 1 was shifted out: rounding
  // still sees that the dropped part was nonzero.
  static wide shift_right_jam(wide x, int n) {
    if (n <= 0) return x;
    if (n < 64) return {x.hi >> n, (x.lo >> n) | (x.hi << (64 - n)) | ((x.lo << (64 - n)) != 0)};
    if (n == 64) return {0, x.hi | (x.lo != 0)};
    if (n < 128) return {0, (x.hi >> (n - 64)) | (((x.hi << (128 - n)) | x.lo) != 0)};
    return {0, (x.hi | x.lo) != 0};
  }

  static wide full_product(u64 a, u64 b) {
    const u64 mask = 0xffffffffu;
    const u64 a0 = a & mask, a1 = a >> 32, b0 = b & mask, b1 = b >> 32;
    const u64 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const u64 mid = (p00 >> 32) + (p01 & mask) + (p10 & mask);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (mid >> 32), (mid << 32) | (p00 & mask)};
  }

  // The value sig * 2^(exp - bias - 127), sig with bit 127 set, rounded to
  // the format: to nearest even, among the subnormals when exp is below 1,
  // to an infinity past the range.
  static real round(bool neg, int exp, wide sig) {
    if (exp <= 0) {
      sig = shift_right_jam(sig, 1 - exp);
      exp = 0;
    }
    u64 m = sig.hi;
    if (sig.lo > one || (sig.lo == one && (m & 1))) {
      if (++m == 0) {
        m = one;
        ++exp;
      }
    }
    if (exp == 0 && (m & one)) exp = 1;  // a subnormal rounded up to the least normal
    if (exp >= top) return infinity(neg);
    return make(neg, exp, m);
  }

  // The NaN an operation on a or b gives when one of them is a NaN.
  static real propagate(real a, real b) {
    real pick = a;
    if (!a.is_nan()) {
      pick = b;
    } else if (b.is_nan()) {
      const bool qa = (a.sig_ & quiet_bit) != 0, qb = (b.sig_ & quiet_bit) != 0;
      if (qa != qb)
        pick = qa ? a : b;
      else if (a.sig_ != b.sig_)
        pick = a.sig_ > b.sig_ ? a : b;
      else
        pick = a.negative() ? b : a;
    }
    pick.sig_ |= quiet_bit;
    return pick;
  }

  static real add(real a, real b, bool subtract);
  static real multiply(real a, real b);
  static real divide(real a, real b);
  static real square_root(real a);
  static bool less(real a, real b);
  static bool equal(real a, real b);
};

inline real::real(double x) {
  static_assert(std::numeric_limits<double>::is_iec559, "double must be IEEE 754 binary64");
  u64 bits = 0;
  std::memcpy(&bits, &x, sizeof bits);
  const bool neg = (bits >> 63) != 0;
  const int exp = static_cast<int>((bits >> 52) & 0x7ff);
  const u64 frac = bits & ((u64{1} << 52) - 1);
  if (exp == 0x7ff) {
    *this = frac == 0 ? infinity(neg) : make(neg, top, one | quiet_bit | (frac << 11));
  } else if (exp != 0) {
    *this = make(neg, exp - 1023 + bias, one | (frac << 11));
  } else if (frac == 0) {
    *this = zero(neg);
  } else {  // a subnormal double: frac * 2^-1074, normal here
    const int shift = leading_zeros(frac);
    *this = make(neg, bias + 63 - 1074 - shift, frac << shift);
  }
}

inline real::operator double() const {
  u64 bits = negative() ? one : 0;
  if (is_nan()) {
    bits |= (u64{0x7ff} << 52) | (u64{1} << 51) | ((sig_ >> 11) & ((u64{1} << 52) - 1));
  } else if (is_inf()) {
    bits |= u64{0x7ff} << 52;
  } else if (!is_zero()) {
    const parts p = unpack();
    const int exp = p.exp - bias + 1023;  // the double's biased exponent
    if (exp >= 0x7ff) {
      bits |= u64{0x7ff} << 52;
    } else {
      // Keep 53 bits, fewer for a double subnormal (exp below 1), and round
      // once from all the others. A carry out of the kept bits runs into the
      // exponent, up to an infinity.
      const wide w = shift_right_jam({p.sig, 0}, 11 + (exp < 1 ? 1 - exp : 0));
      u64 kept = w.hi;
      if (w.lo > one || (w.lo == one && (kept & 1))) ++kept;
      bits |= (static_cast<u64>(exp < 1 ? 0 : exp - 1) << 52) + kept;
    }
  }
  double x = 0;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

inline real real::add(real a, real b, bool subtract) {
  if (a.is_nan() || b.is_nan()) return propagate(a, b);
  if (subtract) b.se_ ^= 0x8000;
  if (a.is_inf() || b.is_inf()) {
    if (a.is_inf() && b.is_inf() && a.negative() != b.negative()) return indefinite();
    return a.is_inf() ? a : b;
  }
  if (a.is_zero() && b.is_zero()) return zero(a.negative() && b.negative());
  if (a.is_zero()) return b;
  if (b.is_zero()) return a;
  parts x = a.unpack(), y = b.unpack();
  if (x.exp < y.exp || (x.exp == y.exp && x.sig < y.sig)) {
    const parts t = x;
    x = y;
    y = t;
  }
  // |x| >= |y|; y is aligned to x, 64 bits below the significand to round from.
  const wide big{x.sig, 0};
  const wide small = shift_right_jam({y.sig, 0}, x.exp - y.exp);
  wide s;
  int exp = x.exp;
  if (x.neg == y.neg) {
    s.lo = big.lo + small.lo;
    s.hi = big.hi + small.hi + (s.lo < big.lo);
    if (s.hi < big.hi) {  // a carry out of bit 127
      // The shift right drops bit 0, which is 0 here: a carry needs y moved
      // fewer than 64 places right, which keeps all its bits above bit 0.
      assert((s.lo & 1) == 0);
      s = {(s.hi >> 1) | one, (s.lo >> 1) | (s.hi << 63)};
      ++exp;
    }
  } else {
    s.lo = big.lo - small.lo;
    s.hi = big.hi - small.hi - (big.lo < small.lo);
    if (s.hi == 0 && s.lo == 0) return zero(false);
    const int shift = s.hi != 0 ? leading_zeros(s.hi) : 64 + leading_zeros(s.lo);
    if (shift >= 64) {
      s = {s.lo << (shift - 64), 0};
    } else if (shift > 0) {
      s = {(s.hi << shift) | (s.lo >> (64 - shift)), s.lo << shift};
    }
    exp -= shift;
  }
  return round(x.neg, exp, s);
}

inline real real::multiply(real a, real b) {
  if (a.is_nan() || b.is_nan()) return propagate(a, b);
  const bool neg = a.negative() != b.negative();
  if (a.is_inf() || b.is_inf()) {
    if (a.is_zero() || b.is_zero()) return indefinite();
    return infinity(neg);
  }
  if (a.is_zero() || b.is_zero()) return zero(neg);
  const parts x = a.unpack(), y = b.unpack();
  wide p = full_product(x.sig, y.sig);
  int exp = x.exp + y.exp - bias + 1;
  if (!(p.hi & one)) {  // the product is below 2^127: one bit to the left
    p = {(p.hi << 1) | (p.lo >> 63), p.lo << 1};
    --exp;
  }
  return round(neg, exp, p);
}

inline real real::divide(real a, real b) {
  if (a.is_nan() || b.is_nan()) return propagate(a, b);
  const bool neg = a.negative() != b.negative();
  if (a.is_inf()) return b.is_inf() ? indefinite() : infinity(neg);
  if (b.is_inf()) return zero(neg);
  if (b.is_zero()) return a.is_zero() ? indefinite() : infinity(neg);
  if (a.is_zero()) return zero(neg);
  const parts x = a.unpack(), y = b.unpack();
  // Long division of x.sig by y.sig, one quotient bit a round: the partial
  // remainder is carry:r, 65 bits, and always below 2 * y.sig.
  int exp = x.exp - y.exp + bias;
  u64 r = x.sig;
  bool carry = false;
  if (x.sig < y.sig) {  // the quotient is below 1: start one bit further on
    carry = true;
    r = x.sig << 1;
    --exp;
  }
  u64 q = 0;
  for (int i = 0; i < 64; ++i) {
    q <<= 1;
    if (carry || r >= y.sig) {
      r -= y.sig;  // modulo 2^64, exact: the true difference is below y.sig
      q |= 1;
    }
    carry = (r & one) != 0;
    r <<= 1;
  }
  // carry:r is twice the remainder: it gives the bit below q, and whether
  // anything nonzero follows. When that bit is 1 something always does: the
  // quotient is never exactly halfway, as x.sig * 2^k = (q + 1/2) * y.sig
  // would make the odd part of x.sig a multiple of 2q + 1, which is above
  // 2^64 (q has bit 63 set), while x.sig is below it.
  const bool half = carry || r >= y.sig;
  assert(carry || r != y.sig);
  const u64 below = half ? one | 1 : static_cast<u64>(r != 0);
  return round(neg, exp, {q, below});
}

inline real real::square_root(real a) {
  if (a.is_nan()) return propagate(a, a);
  if (a.is_zero()) return a;
  if (a.negative()) return indefinite();
  if (a.is_inf()) return a;
  const parts x = a.unpack();
  // a = sig * 2^(e - 63) with e = exp - bias. With an even exponent v (e or
  // e - 1), the root is sqrt(sig * 2^(e - v) * 2^65) * 2^(v / 2 - 64): the
  // integer root of that 130-bit radicand has 65 bits, the 64 kept and the
  // one below them, and its remainder tells whether anything follows.
  const int e = x.exp - bias;
  const int odd = (e % 2 != 0) ? 1 : 0;
  const int v = e - odd;
  // The radicand is sig << (65 + odd), taken two bits a round from bit 129.
  wide rem, root;
  for (int pair = 64; pair >= 0; --pair) {
    const int at = 2 * pair - 65 - odd;  // the radicand's bit 2 * pair in sig
    const u64 bits = at >= 0 ? (x.sig >> at) & 3 : at == -1 ? (x.sig << 1) & 3 : 0;
    rem = {(rem.hi << 2) | (rem.lo >> 62), (rem.lo << 2) | bits};
    const wide trial{(root.hi << 2) | (root.lo >> 62), (root.lo << 2) | 1};
    root = {(root.hi << 1) | (root.lo >> 63), root.lo << 1};
    if (rem.hi > trial.hi || (rem.hi == trial.hi && rem.lo >= trial.lo)) {
      rem = {rem.hi - trial.hi - (rem.lo < trial.lo), rem.lo - trial.lo};
      root.lo |= 1;
    }
  }
  // root is in [2^64, 2^65): its upper 64 bits are the significand.
  const u64 sig = (root.hi << 63) | (root.lo >> 1);
  const u64 below = ((root.lo & 1) ? one : 0) | ((rem.hi | rem.lo) != 0);
  return round(false, v / 2 + bias, {sig, below});
}

inline bool real::less(real a, real b) {
  if (a.is_nan() || b.is_nan() || (a.is_zero() && b.is_zero())) return false;
  if (a.negative() != b.negative()) return a.negative();
  // Same sign: the magnitude's order is that of (exponent, significand).
  const bool smaller = a.field() < b.field() || (a.field() == b.field() && a.sig_ < b.sig_);
  const bool larger = a.field() > b.field() || (a.field() == b.field() && a.sig_ > b.sig_);
  return a.negative() ? larger : smaller;
}

inline bool real::equal(real a, real b) {
  if (a.is_nan() || b.is_nan()) return false;
  return (a.is_zero() && b.is_zero()) || (a.se_ == b.se_ && a.sig_ == b.sig_);
}

}  // namespace extended
