// two_source_split as split_main (see units.h).
#include <algorithm>
#include <cstring>

#include "common/console.h"
#include "common/deep_stack.h"
#include "common/int_token.h"
#include "common/packed_lists.h"
#include "fuzz/units.h"

#define main split_main
#include "distance_split/two_source_split.cpp"
#undef main

// A namespace-scope const has internal linkage by default; extern lets other translation units
// link to it.
extern const std::int64_t split_maxn = maxn;

void split_reset(std::int64_t vertices) {
  const std::size_t count = std::size_t(std::clamp<std::int64_t>(vertices, 0, maxn));
  n = m = sou = tar = 0;
  take_tables();
  fresh(gr);
  fresh(grs);
  negative = compact = capped = false;
  for (i64* table : {dista, distb}) std::memset(table, 0, count * sizeof *table);
  std::memset(res, 0, count * sizeof *res);
  // Cleared over all maxn entries whatever vertices says, unlike the tables above, which are
  // cleared only up to count.
  std::memset(used, 0, maxn * sizeof *used);
}
