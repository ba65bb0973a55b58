// Fuzz driver: verdict_gap_mask and verdict_gap_set on each input, each
// against a reference written from the definition (see persist.h for how it
// runs): the codes that equal none of the first `count` words, the mask in
// listing order, the set in byte order, each code on a line of its own. The
// count is read as the stream reads an integer (whitespace skipped, sign,
// digits, up to the first other byte); no digits, or a value past the
// count's width (64 bits for the mask, 32 for the set), reads no word. A word
// is a run of non-whitespace bytes. Both runs must end with status 0 and
// nothing on stderr. The fuzz build compiles this one with the sanitizers.
//
// An input is the programs' text, or the choices of a word list
// (instance.h): 10^4 to 10^6 words mostly, from a vocabulary of a few kinds
// (prefixes of the codes, codes with a suffix, long words that begin with a
// code, other cases, bytes outside ASCII, other short words over the codes'
// letters), each of the six codes absent or placed at a chosen word (near
// the start, anywhere, the last word counted, the first word not counted,
// the last word of the input, which may end the input with no blank after
// it); and a count that matches the words, falls short of them or passes
// them, or lies at an edge of the counts' widths. Now and then one or two
// words of 2^16 bytes, a few more or less, or up to 2^20, begin or end with a
// code.
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "fuzz/instance.h"
#include "fuzz/persist.h"
#include "fuzz/tokens.h"
#include "fuzz/units.h"

namespace {

const char* const listing[] = {"OK", "WA", "PE", "RE", "ML", "TL"};
const char* const byte_order[] = {"ML", "OK", "PE", "RE", "TL", "WA"};

// The codes no counted word equals, given the count's range.
std::set<std::string> unseen(const std::string& s, std::int64_t hi) {
  std::set<std::string> left(std::begin(listing), std::end(listing));
  std::size_t at = 0;
  while (at < s.size() && fuzz::blank(s[at])) ++at;
  const bool minus = at < s.size() && s[at] == '-';
  if (at < s.size() && (s[at] == '+' || s[at] == '-')) ++at;
  const std::size_t digits = at;
  // The magnitude up to just past the widest range: beyond it nothing counts.
  std::uint64_t mag = 0;
  constexpr std::uint64_t past = (std::uint64_t(1) << 63) + 1;
  for (; at < s.size() && s[at] >= '0' && s[at] <= '9'; ++at)
    mag = mag > (past - std::uint64_t(s[at] - '0')) / 10 ? past
                                                         : mag * 10 + std::uint64_t(s[at] - '0');
  if (at == digits) return left;
  if (minus) return left;  // a count of 0 or less reads no word, in range or not
  if (mag > std::uint64_t(hi)) return left;
  for (std::uint64_t i = 0; i < mag; ++i) {
    while (at < s.size() && fuzz::blank(s[at])) ++at;
    if (at == s.size()) break;
    const std::size_t from = at;
    while (at < s.size() && !fuzz::blank(s[at])) ++at;
    left.erase(s.substr(from, at - from));
  }
  return left;
}

std::string lines(const char* const (&order)[6], const std::set<std::string>& left) {
  std::string out;
  for (const char* code : order)
    if (left.count(code)) out += std::string(code) + '\n';
  return out;
}

void check(persist::streams& io, const std::string& input, const char* name, int (*run)(),
           const std::string& expected) {
  const persist::outcome o = io.run(run, input);
  std::string wrong;
  if (o.status != 0 || !o.err.empty())
    wrong = std::string(name) + " ended with status " + std::to_string(o.status) + " and stderr '" +
            o.err + "'";
  else if (o.out != expected)
    wrong = std::string(name) + " printed\n" + o.out + "---\nnot\n" + expected;
  if (!wrong.empty()) io.fail(wrong, input);
}

// A word of one of the vocabulary's kinds.
std::string word_of(fuzz::choices& c, unsigned kind) {
  static const char* const letters = "OKWAPERMLT";
  const std::string code = listing[c.random_below(6)];
  switch (kind % 8) {
    case 0:
      return code.substr(0, 1);
    case 1:
      return code + letters[c.random_below(10)];
    case 2:
      // Long ones only now and then: a list of them would be gigabytes.
      return code + std::string(c.random_chance(2) ? 1 + c.index(5000) : 1 + c.index(3),
                                letters[c.random_below(10)]);
    case 3: {
      std::string w = code;
      w[c.index(2)] = char(w[0] + 32);
      return w;
    }
    case 4: {
      static const std::string odd[] = {"\xff", std::string("O\0K", 3), "\x80OK",
                                        std::string("OK\0", 3), std::string(1, '\0')};
      return odd[c.random_below(5)];
    }
    case 5: {
      std::string w;
      for (std::uint64_t i = 0, len = 1 + c.random_below(3); i < len; ++i)
        w += letters[c.random_below(10)];
      return w;
    }
    case 6:
      return "X" + code;
    default:
      return std::to_string(c.random_below(1000));
  }
}

// The text of a word list.
void write_words(fuzz::choices& c, fuzz::writer& out) {
  std::uint64_t words;
  switch (c.pick({3, 4, 9, 5, 2})) {
    case 0:
      words = c.below(100);
      break;
    case 1:
      words = 100 + c.below(10000);
      break;
    case 2:
      words = 10000 + c.below(90000);
      break;
    case 3:
      words = 100000 + c.below(900000);
      break;
    default:
      words = 1000000;
      break;
  }
  unsigned kinds[4];
  const std::size_t vocabulary = 1 + c.byte() % 4;
  for (std::size_t i = 0; i < vocabulary; ++i) kinds[i] = c.byte();
  // Where each code stands, if anywhere: a word index, or none.
  std::vector<std::pair<std::uint64_t, std::size_t>> placed;
  std::uint64_t count = words;
  const unsigned count_kind = c.byte() % 8;
  if (count_kind == 1) count = words - std::min<std::uint64_t>(words, 1 + c.below(4));
  if (count_kind == 2) count = words + 1 + c.below(4);
  for (std::size_t k = 0; k < 6; ++k) {
    if (words == 0 || c.chance(45)) continue;
    std::uint64_t at;
    switch (c.byte() % 6) {
      case 0:
        at = c.below(16);
        break;
      case 1:
        at = c.below(1 << 16) * words >> 16;
        break;
      case 2:
        at = count - 1;  // the last word counted
        break;
      case 3:
        at = count;  // the first word not counted
        break;
      default:
        at = words - 1;
        break;
    }
    placed.push_back({std::min(at, words - 1), k});
  }
  std::sort(placed.begin(), placed.end());
  // Now and then a word or two of about 2^16 bytes or more, a code at its
  // start or its end, in place of a word of the vocabulary.
  std::vector<std::uint64_t> long_at;
  for (std::size_t i = 0, longs = c.byte() % 4 == 3 ? 1 + c.byte() % 2 : 0; i < longs && words; ++i)
    long_at.push_back(c.byte() % 2 ? c.below(16) % words : c.below(1 << 16) * words >> 16);
  const std::size_t long_length = fuzz::long_run(c);
  const bool code_last = c.byte() % 2 == 1;
  switch (count_kind) {
    case 3:
      out.token(c.chance(50) ? "+" + std::to_string(count) : "000" + std::to_string(count));
      break;
    case 4: {
      static const char* const edges[] = {"0",
                                          "-1",
                                          "-0",
                                          "2147483647",
                                          "2147483648",
                                          "-2147483649",
                                          "4294967296",
                                          "9223372036854775807",
                                          "9223372036854775808",
                                          "-9223372036854775808",
                                          "1000000000000000000"};
      out.token(edges[c.byte() % std::size(edges)]);
      break;
    }
    default:
      out.num(std::int64_t(count));
      break;
  }
  out.end_item();
  std::size_t next = 0;
  for (std::uint64_t i = 0; i < words; ++i) {
    if (next < placed.size() && placed[next].first == i) {
      out.token(listing[placed[next].second]);
      while (next < placed.size() && placed[next].first == i) ++next;
    } else if (std::find(long_at.begin(), long_at.end(), i) != long_at.end()) {
      const std::string code = listing[c.random_below(6)];
      const std::string fill(long_length - 2, "OKWAPERMLT"[c.random_below(10)]);
      out.token(code_last ? fill + code : code + fill);
    } else {
      out.token(word_of(c, kinds[c.random_below(vocabulary)]));
    }
    out.end_item();
  }
  // The last word ends the input, or blanks follow it.
  std::string& text = out.text();
  if (c.chance(50))
    while (!text.empty() && fuzz::blank(text.back())) text.pop_back();
}

}  // namespace

int main(int argc, char** argv) {
  auto text_of = [](const std::string& input) { return fuzz::text_of(input, write_words); };
  if (print_texts(argc, argv, text_of)) return 0;
  return persist_main(argc, argv, [&](persist::streams& io, const std::string& bytes) {
    const std::string input = text_of(bytes);
    mask_reset();
    check(io, input, "verdict_gap_mask", mask_main, lines(listing, unseen(input, fuzz::i64_hi)));
    set_reset();
    check(io, input, "verdict_gap_set", set_main, lines(byte_order, unseen(input, fuzz::i32_hi)));
  });
}
