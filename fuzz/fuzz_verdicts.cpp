// Fuzz driver: verdict_gap_mask and verdict_gap_set on each input, each
// against a reference written from the definition (see persist.h for how it
// runs): the codes that equal none of the first `count` words, the mask in
// listing order, the set in byte order, each code on a line of its own. The
// count is read as the stream reads an integer (whitespace skipped, sign,
// digits, up to the first other byte); no digits, or a value past the
// count's width (64 bits for the mask, 32 for the set), reads no word. A word
// is a run of non-whitespace bytes. Both runs must end with status 0 and
// nothing on stderr. The fuzz build compiles this one with the sanitizers.
#include <cstdint>
#include <set>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
  return persist_main(argc, argv, [](persist::streams& io, const std::string& input) {
    mask_reset();
    check(io, input, "verdict_gap_mask", mask_main, lines(listing, unseen(input, fuzz::i64_hi)));
    set_reset();
    check(io, input, "verdict_gap_set", set_main, lines(byte_order, unseen(input, fuzz::i32_hi)));
  });
}
