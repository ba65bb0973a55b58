// The integer tokens of an input, as the fuzz references read them, written
// from the format rather than from the programs' readers: a token is a run of
// non-whitespace bytes (whitespace: blank, tab, line feed, vertical tab, form
// feed, carriage return); it is an integer when it is an optional sign and
// decimal digits whose value lies in the field's range. Anything else where
// an integer is due is a fault of that field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace fuzz {

constexpr std::int64_t i32_lo = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t i32_hi = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t i64_lo = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t i64_hi = std::numeric_limits<std::int64_t>::max();

inline bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

class tokens {
  const std::string& s;
  std::size_t at = 0;

 public:
  explicit tokens(const std::string& text) : s(text) {}

  // The next token as an integer in [lo, hi]; false when there is none, or
  // it is no integer in that range.
  bool next(std::int64_t lo, std::int64_t hi, std::int64_t& x) {
    while (at < s.size() && blank(s[at])) ++at;
    const std::size_t from = at;
    while (at < s.size() && !blank(s[at])) ++at;
    std::size_t i = from;
    const bool minus = i < at && s[i] == '-';
    if (i < at && (s[i] == '+' || s[i] == '-')) ++i;
    if (i == at) return false;
    // The magnitude, exact up to 2^63; anything larger is out of every range.
    constexpr std::uint64_t top = std::uint64_t(1) << 63;
    std::uint64_t mag = 0;
    for (; i < at; ++i) {
      if (s[i] < '0' || s[i] > '9') return false;
      const std::uint64_t digit = std::uint64_t(s[i] - '0');
      if (mag > (top - digit) / 10) return false;
      mag = mag * 10 + digit;
    }
    if (minus) {
      if (mag == top) {
        x = i64_lo;
      } else {
        x = -std::int64_t(mag);
      }
    } else {
      if (mag == top) return false;
      x = std::int64_t(mag);
    }
    return x >= lo && x <= hi;
  }
};

}  // namespace fuzz
