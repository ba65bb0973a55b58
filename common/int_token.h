// Reads the integer tokens of the graph programs' input. A token is what the
// stream's own extraction `std::cin >> x` takes into x's type: blanks, tabs
// and line breaks skipped (the classic locale's whitespace: 9 to 13 and 32),
// an optional sign, then decimal digits, with the same value and the same
// failure (no digit, or a value beyond the type's range). One rule more: the
// token must end at whitespace or at the end of the input, so "12abc" or
// "1.5" is refused rather than split in two. common.int_token compares every
// outcome with the extraction's own on each platform.
//
// The bytes come one at a time from the C stdin, which the synchronised
// std::cin reads too, so the streams keep their default set-up; the
// extraction's sentry, locale and tie add nothing here, since every line the
// programs write is flushed before they read on. The byte after a token is
// taken, not peeked at (it is whitespace, or it makes the token a fault), and
// no byte beyond it is asked for: a case is answered as soon as its last
// token has arrived.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "common/console.h"

namespace int_token {

enum class result {
  ok,
  end,       // the input ends where a token is due
  junk,      // no digit where the token starts
  glued,     // an integer followed by a byte that is not whitespace
  too_wide,  // digits beyond the type's range
};

constexpr bool space(int c) { return c == ' ' || unsigned(c - '\t') < 5; }
constexpr bool digit(int c) { return unsigned(c - '0') < 10; }

// Only the thread that reads touches stdin, so glibc's lock is left out.
#if defined(__GLIBC__)
inline int next() { return getc_unlocked(stdin); }
#else
inline int next() { return std::getc(stdin); }
#endif

// The text of the last token refused, for its fault line: its first bytes,
// and "..." in place of the rest when it is longer than `shown`.
inline std::string refused;
constexpr std::size_t shown = 40;

inline void keep(std::string& text, int c) {
  if (text.size() <= shown) text += char(c);
}

// Refuses the token that began with `head` and goes on with c: the rest of
// it, up to whitespace or the end of the input, joins `refused`. The token
// is the fault, so a read error in its rest only ends it.
inline result refuse(result why, std::string head, int c) {
  for (; c != EOF && !space(c); c = next()) keep(head, c);
  if (head.size() > shown) head.replace(shown - 3, std::string::npos, "...");
  refused = std::move(head);
  return why;
}

template <class T>
result read(T& x) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>, "a signed integer type");
  using U = std::make_unsigned_t<T>;
  int c = next();
  while (space(c)) c = next();
  const int sign = c == '-' || c == '+' ? c : 0;
  if (sign) c = next();
  if (!digit(c)) {
    if (c == EOF) console::check_input();
    if (c == EOF && !sign) return result::end;
    return refuse(result::junk, sign ? std::string(1, char(sign)) : std::string(), c);
  }
  // The magnitude may reach 2^(w-1) - 1, or 2^(w-1) after a minus.
  const U most = U(U(std::numeric_limits<T>::max()) + U(sign == '-'));
  const U tenth = U(most / 10);
  const unsigned last = unsigned(most % 10);
  std::size_t zeros = 0;
  for (; c == '0'; c = next()) ++zeros;
  U v = 0;
  for (; digit(c); c = next()) {
    const unsigned d = unsigned(c - '0');
    if (v > tenth || (v == tenth && d > last)) break;
    v = U(v * 10 + d);
  }
  if (c == EOF) console::check_input();
  if (c == EOF || space(c)) {
    x = sign != '-' ? T(v) : v == 0 ? T(0) : T(-T(v - 1) - 1);
    return result::ok;
  }
  // Past the range the digits are still taken, as the extraction takes
  // them, and the token is refused whatever follows them.
  std::string head(sign ? 1 : 0, char(sign));
  head.append(std::min(zeros, shown), '0');
  if (v != 0 && head.size() <= shown) head += std::to_string(v);
  if (!digit(c)) return refuse(result::glued, std::move(head), c);
  for (; digit(c); c = next()) keep(head, c);
  if (c == EOF) console::check_input();
  return refuse(result::too_wide, std::move(head), c);
}

}  // namespace int_token
