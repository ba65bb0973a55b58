// Floor for bisection_solver: the same stream settings (not synchronised, not
// tied), three reals read by std::cin >> into doubles, and one line written
// as the program writes its result: the third, fixed with 12 decimals, then
// std::endl. Nothing is computed.
#include <iomanip>
#include <iostream>

int main() {
  std::ios::sync_with_stdio(false);
  std::cin.tie(nullptr);
  double r = 0, d = 0, t = 0;
  std::cin >> r >> d >> t;
  std::cout << std::fixed << std::setprecision(12) << t << std::endl;
  return 0;
}
