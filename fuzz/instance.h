// The structured side of the fuzz drivers: fuzz bytes read as choices that
// build a valid instance of a program's format, rather than as its text.
//
// The first byte picks the mode. Below 0xe0 the input is the program's text
// as it stands, which AFL++ mutates byte by byte: that is where faults of the
// format are found. From 0xe0 to 0xf7 the bytes after it are choices (shape,
// size, values, layout) of an instance that is valid by construction, so
// large and deep instances with particular values come up on most
// executions; from 0xf8 up the same instance gets one token spoiled, so the
// faults of the format are also met deep inside large instances.
//
// Four bytes after the mode byte seed a generator for the bulk of an instance
// (the thousands of weights of a tree, the words of a list); the choices
// after them set how that bulk is drawn, and a few place particular values
// at particular places. A choice read past the end of the bytes is 0, so
// every byte string builds an instance, the first option of each choice
// when the bytes run out.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

enum class mode { text, instance, faulty };

inline mode mode_of(const std::string& input) {
  if (input.empty()) return mode::text;
  const unsigned char first = static_cast<unsigned char>(input[0]);
  return first < 0xe0 ? mode::text : first < 0xf8 ? mode::instance : mode::faulty;
}

class choices {
  const std::string& bytes;
  std::size_t at;
  std::uint64_t state = 0;

 public:
  // Reads from bytes[1] on: the mode byte is not a choice.
  explicit choices(const std::string& input) : bytes(input), at(1) {
    for (int i = 0; i < 4; ++i) state = state << 8 | byte();
  }

  unsigned byte() { return at < bytes.size() ? static_cast<unsigned char>(bytes[at++]) : 0u; }

  // A choice in [0, n), from as many bytes as n needs.
  std::uint64_t below(std::uint64_t n) {
    if (n <= 1) return 0;
    std::uint64_t x = 0;
    for (std::uint64_t span = 1; span < n && span < (std::uint64_t(1) << 56); span <<= 8)
      x = x << 8 | byte();
    return x % n;
  }

  // An index into a table of weights, one byte: a skewed distribution.
  std::size_t pick(std::initializer_list<unsigned> weights) {
    unsigned total = 0;
    for (unsigned w : weights) total += w;
    unsigned x = byte() % total;
    std::size_t i = 0;
    for (unsigned w : weights) {
      if (x < w) return i;
      x -= w, ++i;
    }
    return 0;
  }

  bool chance(unsigned percent) { return byte() % 100 < percent; }

  // The bulk generator (splitmix64), which the choices do not move.
  std::uint64_t random() {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  std::uint64_t random_below(std::uint64_t n) { return n <= 1 ? 0 : random() % n; }
  std::size_t index(std::size_t n) { return std::size_t(random_below(n)); }
  // Keeps v, reverses it or shuffles it, as one byte modulo `ways` says (0
  // and any value from 3 on keep it: more ways keep it more often).
  template <class T>
  void arrange(std::vector<T>& v, unsigned ways) {
    switch (byte() % ways) {
      case 1:
        std::reverse(v.begin(), v.end());
        break;
      case 2:
        for (std::size_t i = v.size(); i-- > 1;) std::swap(v[i], v[index(i + 1)]);
        break;
    }
  }
  bool random_chance(unsigned per_mille) { return random() % 1000 < per_mille; }
};

// A size in [1, top], skewed towards the large: a few tiny and small ones,
// more of thousands (a walk of its own thread), and a good share of the
// largest, top itself among them.
inline std::int64_t skewed_size(choices& c, std::int64_t top) {
  const std::int64_t x = std::int64_t(c.below(1 << 16));
  auto between = [&](std::int64_t lo, std::int64_t hi) {
    lo = std::min(lo, top), hi = std::min(hi, top);
    return lo + x % (hi - lo + 1);
  };
  switch (c.pick({8, 14, 36, 20, 12, 10})) {
    case 0:
      return between(1, 12);
    case 1:
      return between(13, 800);
    case 2:
      return between(801, 12000);
    case 3:
      return between(12001, 60000);
    case 4:
      return between(60001, top);
    default:  // top itself mostly, now and then one or two below it
      return top - (x % 4 == 0 ? 1 + x / 4 % 2 : 0);
  }
}

// A length on either side of 2^16, 2^17 or 2^20 (a word, a run of blanks):
// where a count of bytes kept in 16 or 17 bits, or a buffer of 64 KiB or
// 1 MiB, would run out.
inline std::size_t long_run(choices& c) {
  static const std::size_t sizes[] = {65534, 65535, 65536, 65537, 65538, 131071, 131074, 1 << 20};
  return sizes[c.byte() % std::size(sizes)];
}

// The text of an instance, token by token, with the blanks between tokens
// drawn from the format's whitespace, and where each token starts (for the
// faulty mode).
class writer {
  std::string s;
  std::vector<std::size_t> starts;
  choices& c;
  unsigned style;  // 0: one blank; 1: a line an item; 2: any whitespace, runs of it

 public:
  explicit writer(choices& ch) : c(ch), style(unsigned(ch.pick({12, 6, 3}))) { s.reserve(1 << 16); }

  void token(const std::string& t) {
    starts.push_back(s.size());
    s += t;
    gap();
  }
  void num(std::int64_t x) {
    starts.push_back(s.size());
    char buf[24];
    char* p = buf + sizeof buf;
    std::uint64_t m = x < 0 ? 0 - std::uint64_t(x) : std::uint64_t(x);
    do *--p = char('0' + m % 10);
    while ((m /= 10) != 0);
    if (x < 0) *--p = '-';
    s.append(p, std::size_t(buf + sizeof buf - p));
    gap();
  }
  // A run of one whitespace byte where the next token will start.
  void blanks(std::size_t count, char blank) { s.append(count, blank); }
  // The end of an item (a case's head, an edge): a line break in style 1.
  void end_item() {
    if (style == 1 && !s.empty() && s.back() == ' ') s.back() = '\n';
  }

  std::string& text() { return s; }
  const std::vector<std::size_t>& token_starts() const { return starts; }

 private:
  void gap() {
    if (style != 2) {
      s += ' ';
      return;
    }
    static const char blanks[] = {' ', '\t', '\n', '\v', '\f', '\r'};
    const std::uint64_t r = c.random();
    s += blanks[r % 6];
    if ((r >> 8) % 8 == 0) s += blanks[(r >> 16) % 6];
  }
};

// Spoils one token of an instance's text, chosen by the bytes: where (as a
// share of the tokens, or one of the last few) and how (a token that is no
// integer, one past a 32-bit or 64-bit range, one glued to junk, the input
// cut there, or the token dropped). The references find the fault wherever
// it lands, also after the last token a program reads, where it is none.
inline void spoil(choices& c, std::string& text, const std::vector<std::size_t>& starts) {
  if (starts.empty()) return;
  std::size_t i;
  if (c.chance(30)) {
    i = starts.size() - 1 - std::min<std::size_t>(starts.size() - 1, c.byte() % 8);
  } else {
    i = std::size_t(c.below(1 << 16) * starts.size() >> 16);
  }
  const std::size_t from = starts[i];
  std::size_t to = from;
  while (to < text.size() && !(text[to] == ' ' || (text[to] >= '\t' && text[to] <= '\r'))) ++to;
  static const char* const wrong[] = {"x",
                                      "1.5",
                                      "12abc",
                                      "+",
                                      "-",
                                      "0x10",
                                      "--1",
                                      "0",
                                      "-1",
                                      "200201",
                                      "2147483648",
                                      "-2147483649",
                                      "4294967297",
                                      "9223372036854775808",
                                      "-9223372036854775809",
                                      "99999999999999999999999"};
  const std::size_t how = c.byte() % (std::size(wrong) + 3);
  if (how < std::size(wrong)) {
    text.replace(from, to - from, wrong[how]);
  } else if (how == std::size(wrong)) {
    text.resize(from);  // the input ends before this token
  } else if (how == std::size(wrong) + 1) {
    text.insert(to, "z");  // glued junk
  } else {
    text.erase(from, to - from);  // one token less: every later one shifts
  }
}

// The text a driver runs for an input: the input itself in text mode, else
// the instance that build(choices, writer) writes from its choices, spoiled
// in the faulty mode.
template <class Build>
std::string text_of(const std::string& input, Build build) {
  const mode m = mode_of(input);
  if (m == mode::text) return input;
  choices c(input);
  writer out(c);
  build(c, out);
  std::string text = std::move(out.text());
  if (m == mode::faulty) spoil(c, text, out.token_starts());
  return text;
}

}  // namespace fuzz
