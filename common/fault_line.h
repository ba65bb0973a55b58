// The one phrasing of the graph programs' fault lines: where the fault is,
// what was found there and what was due, as in
//   k: "5GARBAGE" is not an integer
//   v of edge 4: 9 is not a vertex 1 to 3
// The caller adds the test case, where there is one. A refused token is
// quoted, its bytes shown as they are but for quotes, backslashes and bytes
// outside printable ASCII, which are shown as \xNN: the line stays one line
// of plain text whatever the input held.
#pragma once

#include <cstdio>
#include <string>

#include "common/int_token.h"

namespace fault_line {

inline std::string quote(const std::string& text) {
  std::string s = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      s += ch;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      s += hex;
    }
  }
  return s + "\"";
}

// "WHERE: FOUND is not EXPECTED".
inline std::string make(const std::string& where, const std::string& found,
                        const std::string& expected) {
  return where + ": " + found + " is not " + expected;
}

// The line for a token that int_token::read refused at `bits` bits.
inline std::string token(const std::string& where, int_token::result why, int bits) {
  if (why == int_token::result::end) return where + " is missing";
  const bool wide = why == int_token::result::too_wide;
  return make(where, quote(int_token::refused),
              wide ? "a " + std::to_string(bits) + "-bit integer" : "an integer");
}

}  // namespace fault_line
