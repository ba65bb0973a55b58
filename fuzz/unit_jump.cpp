// ancestor_span_jump as jump_main (see units.h).
#include <algorithm>
#include <cstring>

#include "ancestor_spans/tree_query.h"
#include "common/deep_stack.h"
#include "fuzz/units.h"

#define main jump_main
#include "ancestor_spans/ancestor_span_jump.cpp"
#undef main

void jump_reset(std::int64_t vertices) {
  // Negative counts become 0 before the unsigned conversion, which would otherwise turn -1 into a
  // huge memset length.
  const std::size_t count = std::size_t(std::clamp<std::int64_t>(vertices, 0, maxn));
  n = k = 0;
  fresh(gr);
  take_tables();
  // Entries from count on keep their old values, so too low a vertices leaves stale ones.
  for (std::int32_t* table : {dep, cls, res, past, drop, order})
    std::memset(table, 0, count * sizeof *table);
  std::memset(parw, 0, count * sizeof *parw);
  below_one = false;
  seen = 0;
  tree_query::case_no = 0;
}
