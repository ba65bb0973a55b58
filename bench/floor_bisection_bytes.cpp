// The bytes floor of bisection_solver (bench/bytes.h): three tokens taken by
// hand, and one line as long as the program's for T = 0.
#include "bench/bytes.h"

int main() {
  static bytes::input in;
  static bytes::output out;
  in.token(), in.token(), in.token();
  out.put("0.000000000000\n", 15);
  bytes::keep(in.sum);
  return 0;
}
