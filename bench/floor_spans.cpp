// The floor of the two span programs: the least a program of the tree query
// format can cost. Every token is read by the synchronised, tied std::cin's
// own extraction into a 64-bit integer, on the main thread; per case one
// "0 " per non-root vertex and the flushed line feed are written. Nothing is
// checked, stored or computed.
#include <cstdint>
#include <iostream>

int main() {
  std::int64_t t = 0;
  std::cin >> t;
  for (std::int64_t c = 0; c < t; ++c) {
    std::int64_t n = 0, k = 0;
    std::cin >> n >> k;
    for (std::int64_t i = 1; i < n; ++i) {
      std::int64_t u, v, w;
      std::cin >> u >> v >> w;
    }
    for (std::int64_t i = 1; i < n; ++i) std::cout << 0 << ' ';
    std::cout << std::endl;
  }
  return 0;
}
