// The split floor through the program's own reader (common/int_token.h): the
// same reads and the same "-1" line as floor_split, each token refused unless
// it is an integer ended by whitespace. Nothing is stored or searched: beside
// the plain floor it shows how far the program is from the cost of its bytes.
#include <cstdint>
#include <iostream>
#include <stdexcept>

#include "common/console.h"
#include "common/int_token.h"

namespace {

std::int64_t read() {
  std::int64_t x = 0;
  if (int_token::read(x) != int_token::result::ok) throw std::runtime_error("bad token");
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

int main() { return console::run("floor_split_reader", work); }
