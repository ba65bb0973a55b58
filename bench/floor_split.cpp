// Floor of two_source_split: the same reads (n, m, m edge records, the two
// sources, each token by the synchronised std::cin's extraction followed by
// the same end-of-token check), and the same
// "-1" line that the benchmark inputs produce; no storing, no searching.
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <stdexcept>


namespace {

std::int64_t read() {
  std::int64_t x;
  if (!(std::cin >> x)) throw std::runtime_error("missing or malformed token");
  int next = std::cin.rdbuf()->sgetc();
  if (next != EOF && !std::isspace(next)) throw std::runtime_error("not an integer");
  return x;
}

int work() {
  read();
  const std::int64_t m = read();
  for (std::int64_t i = 0; i < m; ++i) read(), read(), read();
  read();
  read();
  std::cout << -1 << '\n' << std::flush;
  return 0;
}

}  // namespace

int main() { return work(); }
