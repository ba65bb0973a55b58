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

#include <cstdio>
#include <limits>
#include <type_traits>

#include "common/console.h"

namespace int_token {

enum class result {
  ok,
  missing,  // no token, or one that is not an integer of the type's width
  glued,    // an integer followed by a character that is not whitespace
};

constexpr bool space(int c) { return c == ' ' || unsigned(c - '\t') < 5; }
constexpr bool digit(int c) { return unsigned(c - '0') < 10; }

// Only the thread that reads touches stdin, so glibc's lock is left out.
#if defined(__GLIBC__)
inline int next() { return getc_unlocked(stdin); }
#else
inline int next() { return std::getc(stdin); }
#endif

template <class T>
result read(T& x) {
  static_assert(std::is_integral_v<T> && std::is_signed_v<T>, "a signed integer type");
  using U = std::make_unsigned_t<T>;
  int c = next();
  while (space(c)) c = next();
  const bool negative = c == '-';
  if (c == '-' || c == '+') c = next();
  if (!digit(c)) {
    if (c == EOF) console::check_input();
    return result::missing;
  }
  // The magnitude may reach 2^(w-1) - 1, or 2^(w-1) after a minus. Past it
  // the digits are still taken, as the extraction takes them, and refused.
  const U most = U(U(std::numeric_limits<T>::max()) + U(negative));
  const U tenth = U(most / 10);
  const unsigned last = unsigned(most % 10);
  U v = 0;
  bool over = false;
  do {
    const unsigned d = unsigned(c - '0');
    if (v > tenth || (v == tenth && d > last))
      over = true;
    else
      v = U(v * 10 + d);
    c = next();
  } while (digit(c));
  if (c == EOF) console::check_input();
  if (over) return result::missing;
  x = !negative ? T(v) : v == 0 ? T(0) : T(-T(v - 1) - 1);
  return c == EOF || space(c) ? result::ok : result::glued;
}

}  // namespace int_token
