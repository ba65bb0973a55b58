// Reads the integer tokens of the graph programs' input, strictly: a token is
// read by the stream's own integer extraction (optional sign, then decimal
// digits, within the type's range) and must end at whitespace or at the end
// of the input, so "12abc" or "1.5" is refused rather than split in two.
//
// The character after a token is taken, not peeked at: with synchronised
// streams a peek costs a getc and an ungetc, and the next extraction would
// look at the same character again. It is whitespace, which the next
// extraction skips anyway, or it makes the token a fault. No token after the
// last one needed is ever read.
#pragma once

#include <cctype>
#include <iostream>
#include <string>

#include "common/console.h"

namespace int_token {

enum class result {
  ok,
  missing,  // no token, or one that is not an integer of the type's width
  glued,    // an integer followed by a character that is not whitespace
};

template <class T>
result read(T& x) {
  if (!(std::cin >> x)) {
    console::check_input();
    return result::missing;
  }
  const int next = std::cin.rdbuf()->sbumpc();
  if (next == std::char_traits<char>::eof()) {
    console::check_input();
    return result::ok;
  }
  return std::isspace(next) ? result::ok : result::glued;
}

}  // namespace int_token
