// Fuzz driver: two_source_split against split_reference.h (see persist.h for
// how it runs). An input is the program's text, or the choices of a graph
// and its sources (instance.h, graphs.h). A run must print exactly the
// reference's line; at a fault it must print nothing and stop with one line
// naming the field, status 1.
#include <algorithm>
#include <string>

#include "fuzz/graphs.h"
#include "fuzz/instance.h"
#include "fuzz/persist.h"
#include "fuzz/split_reference.h"
#include "fuzz/units.h"

int main(int argc, char** argv) {
  auto text_of = [](const std::string& input) {
    return fuzz::text_of(
        input, [](fuzz::choices& c, fuzz::writer& out) { fuzz::write_graph(c, out, split_maxn); });
  };
  if (print_texts(argc, argv, text_of)) return 0;
  return persist_main(argc, argv, [&](persist::streams& io, const std::string& bytes) {
    const std::string input = text_of(bytes);
    const fuzz::split_expectation e = fuzz::expect_split(input, split_maxn);
    split_reset(e.n);
    const persist::outcome o = io.run(split_main, input);
    std::string wrong = persist::shape("two_source_split", o);
    if (wrong.empty() && o.out != e.out)
      wrong = "two_source_split printed\n" + o.out + "---\nnot\n" + e.out;
    if (wrong.empty() && e.field.empty() && o.status != 0)
      wrong = "two_source_split refused a good input: " + o.err;
    // The field, then ": what was found" or " is missing".
    const std::string lead = "two_source_split: " + e.field;
    const std::string rest = o.err.substr(std::min(lead.size(), o.err.size()), 2);
    if (wrong.empty() && !e.field.empty() &&
        (o.status != 1 || o.err.compare(0, lead.size(), lead) != 0 ||
         (rest != ": " && rest != " i") || o.err.find(" (test case") != std::string::npos))
      wrong = "two_source_split: stderr '" + o.err + "', not a fault of " + e.field;
    if (!wrong.empty()) io.fail(wrong, input);
  });
}
