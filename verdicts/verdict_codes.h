// The verdict code table and the word reader that verdict_gap_mask and
// verdict_gap_set share.
//
// The six judge verdict codes in listing order. A code's index is its place
// in that order; verdict_gap_mask keeps the seen flag of codes[k] in bit k.
// Every code is two upper-case ASCII letters. Held as string views so that a
// word matches a code only when the two are equal byte for byte and of equal
// length, and so that the table needs no start-up work of its own.
#pragma once

#include <array>
#include <cstddef>
#include <ios>
#include <istream>
#include <string>
#include <string_view>

namespace verdicts {

inline constexpr std::size_t code_count = 6;

inline constexpr std::array<std::string_view, code_count> codes = {"OK", "WA", "PE",
                                                                   "RE", "ML", "TL"};

// A word has no length limit, but whether it is a code shows in its first
// three bytes: a word of two is compared whole, and one of three or more is
// no code whatever follows. So only those are kept, and a word of any length
// costs constant memory (held whole, a word of 2^30 bytes is beyond what a
// std::string can hold on a 32-bit target).
inline constexpr std::size_t kept = 3;

// The space class of the default locale: space, tab, line feed, vertical
// tab, form feed, carriage return.
inline bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads the next word of in, as `in >> word` would, into word, which keeps its
// first `kept` bytes only. Returns false, word untouched, when no word is left:
// the stream has failed (a count that was no number) or met its end, which
// this marks with eofbit as the extraction does. The bytes are taken from the
// stream's buffer one by one: for words of two bytes this is cheaper than the
// extraction's set-up for each word. A read error surfaces as the extraction's
// would: libstdc++'s buffer throws, and a C stream records it (ferror).
inline bool read_word(std::istream& in, std::string& word) {
  using traits = std::char_traits<char>;
  if (!in.good()) return false;
  std::streambuf& buf = *in.rdbuf();
  int c = buf.sgetc();
  while (c != traits::eof() && is_space(c)) c = buf.snextc();
  if (c == traits::eof()) {
    in.setstate(std::ios::eofbit);
    return false;
  }
  word.clear();
  do {
    if (word.size() < kept) word.push_back(traits::to_char_type(c));
    c = buf.snextc();
  } while (c != traits::eof() && !is_space(c));
  if (c == traits::eof()) in.setstate(std::ios::eofbit);
  return true;
}

}  // namespace verdicts
