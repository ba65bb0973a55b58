// ancestor_span_jump: product-bounded ancestor spans by skip links.
//
// For each tree (rooted at vertex 1) and limit k, prints the span of every
// other vertex: the number of edges of the longest upward path from it on
// which every prefix product of the edge weights is at most k. One walk
// records depth, parent-edge weight and skip link (the nearest proper
// ancestor whose parent edge is not 1, or the root); each vertex then climbs
// along skip links, multiplying only weights other than 1.
//
// Input and output: the tree query format (tree_query.h), every field read as
// a signed 64-bit integer. Limits: n <= 200,200 vertices a case; any weights
// and k. Faults (bad token, n outside 1..200,200, vertex outside 1..n, edges
// that are no tree) end the run with one line on stderr and status 1.
// Time: O(n) for the walk, and with weights >= 1 at most log2(k) + 2
// multiplications per climb; memory O(n). The walk recurses once per level,
// on the deep-stack thread.
// Tested by cases.json, stress.py (against ancestor_span_queue and a slow
// reference) and deep.py.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ancestor_spans/tree_query.h"
#include "common/console.h"
#include "common/deep_stack.h"

constexpr std::int64_t maxn = 200200;

std::int64_t n, k;
packed_lists::lists<std::pair<std::int64_t, std::int64_t>> gr;  // (neighbour, weight), input order
std::int64_t dep[maxn];   // depth, the root's 0
std::int64_t parw[maxn];  // weight of the edge to the parent
std::int64_t cls[maxn];   // nearest proper ancestor with parw != 1, or the root 0
std::int64_t res[maxn];   // span
std::int32_t order[maxn]; // vertices in the order the walk reached them
std::int64_t seen;        // how many the walk has reached

// Prefix products are compared with k as exact integers. Beyond 2^64 - 1 in
// magnitude every product compares with any 64-bit k like every other of its
// sign, and stays beyond under multiplication by a non-zero weight, so it is
// clamped there; 128 bits then never overflow.
using wide = __int128;
constexpr wide huge = (wide(1) << 64) - 1;

wide times(wide p, std::int64_t w) {
  wide r = p * w;
  return r > huge ? huge : r < -huge ? -huge : r;
}

void init() { gr.clear(); }

// The parent is told apart by its number alone, so the edges must form a
// tree: they are checked before the walk.
void dfs(std::int64_t x, std::int64_t parent, std::int64_t depth, std::int64_t link) {
  dep[x] = depth;
  order[seen++] = std::int32_t(x);
  // The children's entries, then their lists, lie anywhere in memory; asking
  // for them all up front lets those cache misses overlap.
  for (auto [y, w] : gr[x]) __builtin_prefetch(gr.bounds(y)), __builtin_prefetch(&parw[y], 1), __builtin_prefetch(&cls[y], 1);
  for (auto [y, w] : gr[x]) __builtin_prefetch(gr[y].begin());
  for (auto [y, w] : gr[x]) {
    if (y == parent) continue;
    cls[y] = link;
    parw[y] = w;
    dfs(y, x, depth + 1, w != 1 ? y : link);
  }
}

// Measured frame of dfs in the release build is under 100 bytes; twice that
// covers other compilers and targets.
constexpr std::size_t dfs_frame = 192;

void build() {
  seen = 0;
  deep_stack::run(std::size_t(n), dfs_frame, [] { dfs(0, -1, 0, 0); });
}

// Depth of the vertex where the climb from x, with running product p, stops:
// the first whose parent edge takes the product above k, or the root.
std::int64_t go(std::int64_t x, wide p) {
  for (; x != 0; x = cls[x]) {
    p = times(p, parw[x]);
    if (p > k) return dep[x];
  }
  return dep[0];
}

// Climbs in the walk's order rather than by vertex number: consecutive climbs
// then share most of their ancestors, which are still in cache. The start of
// a climb is anywhere, so its entries are fetched a few climbs ahead.
void solve() {
  constexpr std::int64_t ahead = 16;
  for (std::int64_t i = 1; i < n; ++i) {
    if (i + ahead < n) {
      std::int64_t z = order[i + ahead];
      __builtin_prefetch(&dep[z]);
      __builtin_prefetch(&parw[z]);
      __builtin_prefetch(&cls[z]);
      __builtin_prefetch(&res[z], 1);
    }
    std::int64_t x = order[i];
    res[x] = dep[x] - go(x, 1);
  }
}

int work() {
  using tree_query::read;
  std::int64_t t = read<std::int64_t>("t");
  for (std::int64_t c = 1; c <= t; ++c) {
    tree_query::case_no = c;
    n = read<std::int64_t>("n");
    if (n < 1 || n > maxn) tree_query::fail("n = " + std::to_string(n) + " is not in 1..200200");
    k = read<std::int64_t>("k");
    std::vector<packed_lists::edge_in> edges = tree_query::read_edges(n);
    tree_query::check_tree(n, edges);
    init();
    gr.assign(n, edges);
    build();
    solve();
    tree_query::write_line(res + 1, res + n);
  }
  return 0;
}

int main() { return console::run("ancestor_span_jump", work); }
