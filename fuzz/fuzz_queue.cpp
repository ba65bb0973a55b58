// Fuzz driver: ancestor_span_queue against the exact climb of
// span_reference.h (t, n, u and v 32-bit, weights of at least 1, any k; see
// persist.h for how it runs). A run must print exactly the reference's lines
// and, at a fault, stop with one line on stderr that names the faulty field
// and case, status 1.
#include <string>

#include "fuzz/persist.h"
#include "fuzz/span_reference.h"
#include "fuzz/units.h"

int main(int argc, char** argv) {
  const fuzz::span_format format{fuzz::i32_lo, fuzz::i32_hi, fuzz::i32_hi, 1};
  return persist_main(argc, argv, [&](persist::streams& io, const std::string& input) {
    const fuzz::span_expectation e = fuzz::expect_spans(input, format);
    queue_reset();
    const persist::outcome o = io.run(queue_main, input);
    const std::string wrong = fuzz::judge_spans("ancestor_span_queue", e, o.status, o.out, o.err);
    if (!wrong.empty()) io.fail(wrong, input);
  });
}
