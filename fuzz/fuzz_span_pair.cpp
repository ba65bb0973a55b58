// Fuzz driver: both span programs on each input, each against the spans of
// span_reference.h in its own field widths (see persist.h for how it runs).
// An input is the program's text, or the choices of a tree query input
// (instance.h, trees.h), three in five with weights of at least 1, where
// both programs answer, the others with any weights, where the queue
// program refuses.
// Where both take the input they must print the same bytes, which holds when
// each matches the reference; at a fault each must stop with one line naming
// the faulty field and case. The fuzz build compiles this one with the
// sanitizers.
#include <string>

#include "ancestor_spans/tree_query.h"
#include "fuzz/instance.h"
#include "fuzz/persist.h"
#include "fuzz/span_reference.h"
#include "fuzz/trees.h"
#include "fuzz/units.h"

int main(int argc, char** argv) {
  // ancestor_span_jump takes cases of up to its maxn, tree_query::largest_n.
  const fuzz::span_format jump{fuzz::i64_lo, fuzz::i64_hi, tree_query::largest_n, fuzz::i64_lo};
  const fuzz::span_format queue{fuzz::i32_lo, fuzz::i32_hi, fuzz::i32_hi, 1};
  auto text_of = [](const std::string& input) {
    return fuzz::text_of(input, [](fuzz::choices& c, fuzz::writer& out) {
      fuzz::write_trees(c, out, {tree_query::largest_n, c.chance(40) ? fuzz::i64_lo : 1});
    });
  };
  if (print_texts(argc, argv, text_of)) return 0;
  return persist_main(argc, argv, [&](persist::streams& io, const std::string& bytes) {
    const std::string input = text_of(bytes);
    const fuzz::span_expectation ej = fuzz::expect_spans(input, jump);
    jump_reset(ej.largest_n);
    const persist::outcome oj = io.run(jump_main, input);
    std::string wrong = fuzz::judge_spans("ancestor_span_jump", ej, oj.status, oj.out, oj.err);
    if (!wrong.empty()) io.fail(wrong, input);
    const fuzz::span_expectation eq = fuzz::expect_spans(input, queue);
    queue_reset();
    const persist::outcome oq = io.run(queue_main, input);
    wrong = fuzz::judge_spans("ancestor_span_queue", eq, oq.status, oq.out, oq.err);
    if (!wrong.empty()) io.fail(wrong, input);
  });
}
