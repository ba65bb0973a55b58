// int_token_test: the graph programs' reader against the stream's own
// extraction. Every input is read twice through stdin, once by int_token::read
// and once by `std::cin >> x` followed by the byte after the token, the way
// the programs read before; token by token, at 32 or 64 bits, the two must
// agree on the outcome, the value, and how far into the input they are.
// The inputs cover signs, leading zeros, both ends of each width and one past
// them, every whitespace byte and bytes that only look like it, NUL and bytes
// above 0x7f, the end of the input inside and after a token, and random
// tokens; on Linux also a read error inside a token and right after one.
//
// Run from a folder it may write its scratch input into.
#include "common/int_token.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace {

const char* const scratch = "int_token_test.input";

// The outcomes the extraction tells apart, and a read error.
enum outcome { ok, missing, glued, read_error };

outcome of(int_token::result r) {
  if (r == int_token::result::ok) return ok;
  return r == int_token::result::glued ? glued : missing;
}

// What one read gave: its outcome, the value of an accepted token and the
// offset of the next byte of stdin after it.
struct step {
  outcome what;
  std::int64_t value = 0;
  long at = -1;
  bool operator==(const step& o) const { return what == o.what && value == o.value && at == o.at; }
};

// The reading the programs did before: the extraction, then the byte after it.
template <class T>
outcome extract(T& x) {
  if (!(std::cin >> x)) {
    console::check_input();
    return missing;
  }
  const int next = std::cin.rdbuf()->sbumpc();
  if (next == std::char_traits<char>::eof()) {
    console::check_input();
    return ok;
  }
  return std::isspace(next) ? ok : glued;
}

std::string show(const std::string& bytes);
int failures = 0;

// What the reader must say of a token it refused in `bytes` at offset
// `from` (before its blanks): the end of the input when only blanks are
// left, else the token's text up to the next blank, 40 bytes at most.
void check_refusal(const std::string& bytes, long from, int_token::result r) {
  std::size_t i = std::size_t(from);
  while (i < bytes.size() && int_token::space(static_cast<unsigned char>(bytes[i]))) ++i;
  std::size_t j = i;
  while (j < bytes.size() && !int_token::space(static_cast<unsigned char>(bytes[j]))) ++j;
  std::string text = bytes.substr(i, j - i);
  if (text.size() > int_token::shown) text = text.substr(0, int_token::shown - 3) + "...";
  const bool end = i == bytes.size();
  if (end != (r == int_token::result::end) || (!end && int_token::refused != text))
    if (++failures <= 20)
      std::printf("FAIL in \"%s\" at %ld: refused \"%s\" (end %d), expected \"%s\" (end %d)\n",
                  show(bytes).c_str(), from, show(int_token::refused).c_str(),
                  int(r == int_token::result::end), show(text).c_str(), int(end));
}

// Reads tokens at the widths of `wide` (true: 64 bits) in turn until one is
// not accepted, at most `limit` of them. With `bytes` (stdin a file of them),
// the offsets are told and the refusals checked.
template <bool old>
std::vector<step> trace(const std::vector<bool>& wide, std::size_t limit,
                        const std::string* bytes) {
  std::vector<step> steps;
  for (std::size_t i = 0; i < limit; ++i) {
    step s{};
    const long from = bytes ? std::ftell(stdin) : -1;
    try {
      int_token::result r = int_token::result::ok;
      if (wide[i % wide.size()]) {
        std::int64_t x = 0;
        s.what = old ? extract(x) : of(r = int_token::read(x));
        s.value = x;
      } else {
        std::int32_t x = 0;
        s.what = old ? extract(x) : of(r = int_token::read(x));
        s.value = x;
      }
      if (s.what != ok) s.value = 0;  // the extraction's is of no use
      if (s.what == ok && bytes) s.at = std::ftell(stdin);
      if (!old && s.what != ok && bytes) check_refusal(*bytes, from, r);
    } catch (const std::exception&) {
      s.what = read_error;
    }
    steps.push_back(s);
    if (s.what != ok) break;
  }
  return steps;
}

bool put_input(const std::string& bytes) {
  std::FILE* f = std::fopen(scratch, "wb");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && written;
}

bool from_file() {
  if (!std::freopen(scratch, "rb", stdin)) return false;
  std::cin.clear();
  return true;
}

std::string show(const std::string& bytes) {
  std::string s;
  for (unsigned char c : bytes) {
    if (c >= 32 && c < 127 && c != '\\') {
      s += char(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      s += hex;
    }
  }
  return s;
}

std::string show(const std::vector<step>& steps) {
  std::string s;
  for (const step& t : steps)
    s += " [" + std::to_string(int(t.what)) + " " + std::to_string(t.value) + " @" +
         std::to_string(t.at) + "]";
  return s;
}

void report(const char* how, const std::string& bytes, const std::vector<step>& old,
            const std::vector<step>& mine) {
  if (old == mine) return;
  if (++failures <= 20)
    std::printf("FAIL %s \"%s\": extraction%s, reader%s\n", how, show(bytes).c_str(),
                show(old).c_str(), show(mine).c_str());
}

// Both readings of `bytes` from a file.
void compare(const std::string& bytes, const std::vector<bool>& wide, std::size_t limit = 64) {
  if (!put_input(bytes) || !from_file()) {
    std::printf("FAIL cannot use the scratch file %s\n", scratch);
    std::exit(1);
  }
  const std::vector<step> old = trace<true>(wide, limit, &bytes);
  if (!from_file()) std::exit(1);
  const std::vector<step> mine = trace<false>(wide, limit, &bytes);
  report("on", bytes, old, mine);
}

#if defined(__linux__)
// Both readings of `bytes` from a socket whose next read, once they are
// taken, fails (its receive timeout runs out); with must_fail, the reader
// must meet that error.
void compare_failing(const std::string& bytes, const std::vector<bool>& wide, bool must_fail) {
  std::vector<step> got[2];
  for (int pass = 0; pass < 2; ++pass) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) std::exit(1);
    const timeval wait{0, 20000};
    if (setsockopt(ends[0], SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait) != 0 ||
        write(ends[1], bytes.data(), bytes.size()) != ssize_t(bytes.size()))
      std::exit(1);
    // stdin reads descriptor 0 afresh: its buffer is empty after the end
    // of the last input, and its end and error marks are cleared.
    if (!std::freopen(scratch, "rb", stdin)) std::exit(1);
    while (std::getc(stdin) != EOF) {
    }
    if (dup2(ends[0], 0) < 0) std::exit(1);
    std::clearerr(stdin);
    std::cin.clear();
    got[pass] = pass == 0 ? trace<true>(wide, 64, nullptr) : trace<false>(wide, 64, nullptr);
    close(ends[0]);
    close(ends[1]);
  }
  report("before a read error", bytes, got[0], got[1]);
  if (must_fail && got[1].back().what != read_error) {
    if (++failures <= 20)
      std::printf("FAIL no read error after \"%s\":%s\n", show(bytes).c_str(),
                  show(got[1]).c_str());
  }
}
#endif

// Every byte the classic locale counts as whitespace, and some that it does
// not: NUL, backspace, the separators 0x1c to 0x1f, DEL, and bytes above
// 0x7f that other encodings take for blanks.
const std::string blanks = " \t\n\v\f\r";
const std::string not_blanks = std::string("\0\b\x0e\x1c\x1d\x1e\x1f\x7f\x85\xa0\xff", 11);

// Decimal magnitudes at the edges of both widths.
const std::vector<std::string> edges = {"0",
                                        "1",
                                        "9",
                                        "10",
                                        "2147483646",
                                        "2147483647",
                                        "2147483648",
                                        "2147483649",
                                        "4294967295",
                                        "4294967296",
                                        "9223372036854775806",
                                        "9223372036854775807",
                                        "9223372036854775808",
                                        "9223372036854775809",
                                        "9223372036854775810",
                                        "18446744073709551615",
                                        "18446744073709551616",
                                        "21474836470",
                                        "92233720368547758070",
                                        "99999999999999999999999999999999999999"};

// A token of the grammar: blanks, a sign, leading zeros, digits, and what
// ends it.
std::string token(std::mt19937_64& rng) {
  auto pick = [&](std::size_t n) { return std::size_t(rng() % n); };
  std::string t;
  for (std::size_t i = pick(4); i-- > 0;) t += blanks[pick(blanks.size())];
  static const char* const signs[] = {"", "", "", "-", "+", "-", "--", "+-", "-+"};
  t += signs[pick(9)];
  if (pick(4) == 0) t.append(pick(25), '0');
  switch (pick(4)) {
    case 0:
      t += edges[pick(edges.size())];
      break;
    case 1:
      t += std::to_string(rng() >> pick(64));
      break;
    case 2:
      t += std::to_string(pick(1000));
      break;
    default:
      if (pick(8) == 0) break;  // no digit at all
      for (std::size_t i = 1 + pick(30); i-- > 0;) t += char('0' + pick(10));
  }
  switch (pick(8)) {
    case 0:
      t += not_blanks[pick(not_blanks.size())];
      break;
    case 1:
      t += "x.e-+"[pick(5)];
      break;
    default:
      t += blanks[pick(blanks.size())];
  }
  return t;
}

std::vector<bool> widths(std::mt19937_64& rng) {
  std::vector<bool> wide(1 + std::size_t(rng() % 3));
  for (std::size_t i = 0; i < wide.size(); ++i) wide[i] = rng() % 2 == 0;
  return wide;
}

void systematic() {
  const std::vector<bool> w32{false}, w64{true};
  const std::string fronts[] = {"", "-", "+", "0", "-0", "+000"};
  for (const std::string& front : fronts)
    for (const std::string& e : edges)
      for (const std::string& back : {std::string(), std::string(" "), std::string("\n7 "),
                                      std::string("x"), std::string(1, '\0')})
        for (const auto& w : {w32, w64}) compare(front + e + back, w);
  // Each byte before, inside and after a token.
  for (int c = 0; c < 256; ++c) {
    const std::string b(1, char(c));
    for (const std::string& bytes : {b + "12 5", "1" + b + "2 5", "12" + b + "5", "-" + b + "5"})
      for (const auto& w : {w32, w64}) compare(bytes, w);
  }
  // Refused tokens on both sides of the length their fault line shows, and
  // leading zeros beyond it.
  for (std::size_t n :
       {int_token::shown - 1, int_token::shown, int_token::shown + 1, 3 * int_token::shown})
    for (const std::string& bytes :
         {std::string(n - 1, '7') + "x", std::string(n, 'x'), "-" + std::string(n, '9'),
          std::string(n, '0') + "12", std::string(n, '0') + "12x",
          std::string(n, '0') + "99999999999", "+" + std::string(n, '0') + "9223372036854775808 "})
      for (const auto& w : {w32, w64}) compare(bytes, w);
  // Nothing, blanks only, a sign only, and the end inside a token.
  for (const char* bytes : {"", " ", " \t\n\v\f\r", "-", "+", "- 5", "12", "12 ", "007"})
    for (const auto& w : {w32, w64}) compare(bytes, w);
}

}  // namespace

int main() {
  systematic();
  std::mt19937_64 rng(20261221);
  for (int i = 0; i < 4000; ++i) {
    std::string bytes;
    for (std::size_t n = 1 + std::size_t(rng() % 6); n-- > 0;) bytes += token(rng);
    if (rng() % 3 == 0) bytes.resize(std::size_t(rng() % (bytes.size() + 1)));  // the end anywhere
    compare(bytes, widths(rng));
  }
#if defined(__linux__)
  for (const char* bytes : {"", "  ", "12", "12 ", "1 2 3", "1 2 3\n", "-", "-9"})
    compare_failing(bytes, {true}, true);
  for (int i = 0; i < 40; ++i) {
    std::string bytes;
    for (std::size_t n = 1 + std::size_t(rng() % 3); n-- > 0;) bytes += token(rng);
    bytes.resize(std::size_t(rng() % (bytes.size() + 1)));
    compare_failing(bytes, widths(rng), false);
  }
#endif
  std::remove(scratch);
  std::printf("int_token: %s\n", failures ? (std::to_string(failures) + " failures").c_str()
                                          : "the reader and the extraction agree");
  return failures ? 1 : 0;
}
