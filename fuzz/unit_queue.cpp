// ancestor_span_queue as queue_main (see units.h).
#include <algorithm>

#include "ancestor_spans/tree_query.h"
#include "common/deep_stack.h"
#include "fuzz/units.h"

#define main queue_main
#include "ancestor_spans/ancestor_span_queue.cpp"
#undef main

// Needs no vertex count: each table is replaced by a default-constructed one, whatever size the
// last run left.
void queue_reset() {
  fresh(g);
  fresh(dist), fresh(ans), fresh(bfs), fresh(kids), fresh(heavy);
  fresh(upw);
  k = 0;
  tree_query::case_no = 0;
}
