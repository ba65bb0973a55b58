// Fuzz driver: ancestor_span_jump against the spans of span_reference.h, on
// any weights and any k (see persist.h for how it runs). An input is the
// program's text, or the choices of a tree query input (instance.h,
// trees.h) with weights of any sign. A run must print exactly the
// reference's lines and, at a fault, stop with one line on stderr that names
// the faulty field and case, status 1.
#include <string>

#include "ancestor_spans/tree_query.h"
#include "fuzz/instance.h"
#include "fuzz/persist.h"
#include "fuzz/span_reference.h"
#include "fuzz/trees.h"
#include "fuzz/units.h"

int main(int argc, char** argv) {
  // ancestor_span_jump takes cases of up to its maxn, tree_query::largest_n.
  const fuzz::span_format format{fuzz::i64_lo, fuzz::i64_hi, tree_query::largest_n, fuzz::i64_lo};
  auto text_of = [](const std::string& input) {
    return fuzz::text_of(input, [](fuzz::choices& c, fuzz::writer& out) {
      fuzz::write_trees(c, out, {tree_query::largest_n, fuzz::i64_lo});
    });
  };
  if (print_texts(argc, argv, text_of)) return 0;
  return persist_main(argc, argv, [&](persist::streams& io, const std::string& bytes) {
    const std::string input = text_of(bytes);
    const fuzz::span_expectation e = fuzz::expect_spans(input, format);
    jump_reset(e.largest_n);
    const persist::outcome o = io.run(jump_main, input);
    const std::string wrong = fuzz::judge_spans("ancestor_span_jump", e, o.status, o.out, o.err);
    if (!wrong.empty()) io.fail(wrong, input);
  });
}
