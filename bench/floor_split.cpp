// The floor of two_source_split: n, m, the m edge triples and the two sources,
// each token read by the synchronised, tied std::cin's own extraction into a
// 64-bit integer on the main thread, then the "-1" line that the benchmark
// inputs produce, flushed. Nothing is checked, stored or searched.
#include <cstdint>
#include <iostream>

int main() {
  std::int64_t n = 0, m = 0;
  std::cin >> n >> m;
  for (std::int64_t i = 0; i < m; ++i) {
    std::int64_t u, v, w;
    std::cin >> u >> v >> w;
  }
  std::int64_t sou, tar;
  std::cin >> sou >> tar;
  std::cout << -1 << '\n' << std::flush;
  return 0;
}
