// Fuzz driver: ancestor_span_queue against the spans of span_reference.h (t,
// n, u and v 32-bit, weights of at least 1, any k; see persist.h for how it
// runs). An input is the program's text, or the choices of a tree query
// input (instance.h, trees.h) with weights of at least 1. A run must print
// exactly the reference's lines and, at a fault, stop with one line on
// stderr that names the faulty field and case, status 1.
#include <string>

#include "ancestor_spans/tree_query.h"
#include "fuzz/instance.h"
#include "fuzz/persist.h"
#include "fuzz/span_reference.h"
#include "fuzz/trees.h"
#include "fuzz/units.h"

int main(int argc, char** argv) {
  const fuzz::span_format format{fuzz::i32_lo, fuzz::i32_hi, fuzz::i32_hi, 1};
  auto text_of = [](const std::string& input) {
    return fuzz::text_of(input, [](fuzz::choices& c, fuzz::writer& out) {
      // The program has no vertex limit of its own: the instances are as large
      // as the largest case the format's programs are built for.
      fuzz::write_trees(c, out, {tree_query::largest_n, 1});
    });
  };
  if (print_texts(argc, argv, text_of)) return 0;
  return persist_main(argc, argv, [&](persist::streams& io, const std::string& bytes) {
    const std::string input = text_of(bytes);
    const fuzz::span_expectation e = fuzz::expect_spans(input, format);
    queue_reset();
    const persist::outcome o = io.run(queue_main, input);
    const std::string wrong = fuzz::judge_spans("ancestor_span_queue", e, o.status, o.out, o.err);
    if (!wrong.empty()) io.fail(wrong, input);
  });
}
