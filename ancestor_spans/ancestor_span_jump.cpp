// ancestor_span_jump: product-bounded ancestor spans by skip links.
//
// Computes: per tree (root 1) and limit k, each other vertex's span: the edges of the longest
//   upward path from it on which every prefix product of the weights is at most k. A walk records
//   depth, parent-edge weight and skip link (the nearest proper ancestor whose parent edge is not
//   1, or the root); each vertex then climbs along them, multiplying only weights other than 1.
// Input: the tree query format (tree_query.h), every field 64-bit.
// Output: per case the line of spans that tree_query.h gives. A fault ends the run with one line
//   on stderr and status 1.
// Limits: n <= 200,200 a case (maxn, the tables' size); any weights and k.
// Cost: time O(n) for the walk plus at most about 130 steps a climb (log2(k) + 2 multiplications
//   with weights >= 1); memory O(n).
// Tested by: spans.cases, spans.stress, spans.deep, spans.frames, spans.memory_limit,
//   spans.stream_faults.*, spans.read_error, fuzz.replay (fuzz_jump, fuzz_span_pair). The contract
//   in full, the method and the tests: README.md of this folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "ancestor_spans/tree_query.h"
#include "common/console.h"
#include "common/deep_stack.h"
#include "common/fast.h"
#include "common/fault_line.h"
#include "common/line_writer.h"

namespace {

// Entries of every table: a case has at most this many vertices.
constexpr std::int64_t maxn = tree_query::largest_n;

std::int64_t n, k;
using packed_lists::arc;
packed_lists::lists<arc> gr;  // (neighbour, weight), input order
// Tables of maxn entries, taken from the heap before the first case
// (console::take_table says why not in the program's image). Depths and vertex numbers fit 32 bits
// (n <= 200,200): the narrower tables touch fewer pages and fewer cache lines. Weights stay 64-bit.
std::int32_t* dep;   // depth, the root's 0
std::int64_t* parw;  // weight of the edge to the parent
std::int32_t* cls;   // nearest proper ancestor with parw != 1, or the root 0
std::int32_t* res;   // span
// Skips over what cannot change a climb's outcome, for weights 0 and -1 only
// (a climb over weights >= 1 never reads them):
// past[x], for parw[x] = -1: 2 y + s, where y is the first vertex of the
// chain x, cls[x], cls[cls[x]], ... whose parw is not -1 (or the root) and s
// the parity of the -1 edges before it, which only flip the product's sign.
// drop[x]: the first vertex of that chain with parw <= 0, or the root: a
// product clamped at low stays there until it meets one.
std::int32_t* past;
std::int32_t* drop;
bool below_one;       // whether a weight of the case is below 1: only then are they needed
std::int32_t* order;  // vertices in the order the walk reached them
std::int64_t seen;    // how many the walk has reached

// Prefix products are compared with k as exact integers, held in 64 bits.
// A positive product beyond 2^63 - 1 is above every k and ends the climb
// where it appears. A product of -2^63 or below is at most every k, becomes
// 0 under a weight of 0, above every k under a negative weight, and stays at
// -2^63 or below under a positive one: all of them act alike, so they are
// clamped at low = -2^63.
constexpr std::int64_t low = std::numeric_limits<std::int64_t>::min();

void init() { gr.clear(); }

// The skips of y for weights 0 and -1; out of line, so that the walk's
// frame stays small when they are not needed.
[[gnu::noinline]] void skips(std::int32_t y, std::int64_t w, std::int32_t link) {
  if (w == -1) past[y] = link != 0 && parw[link] == -1 ? past[link] ^ 1 : 2 * link + 1;
  drop[y] = w <= 0 ? y : drop[link];
}

// Takes y, reached from x over an edge of weight w, into the tree.
inline void reach(std::int32_t x, std::int32_t y, std::int64_t w, std::int32_t link) {
  cls[y] = link;
  parw[y] = w;
  dep[y] = dep[x] + 1;
  if (below_one) skips(y, w, link);
}

// The parent is told apart by its number alone, so the edges must form a
// tree: they are checked before the walk. dep[x] is set by the caller.
//
// Few values stay live across the recursive call (the depth is read back
// from dep), so a level's frame is small. A leaf child (its parent is its
// only neighbour) is taken in on the spot, without a call; and the last
// child that has children of its own is walked last of all, in this same
// frame, so that a path, or a spine with leaves on it, costs one frame in
// every build. The order of the visits changes no result.
void dfs(std::int32_t x, std::int32_t parent, std::int32_t link) {
  for (;;) {
    order[seen++] = x;
    const auto out = gr[x];
    // The children's entries, then their lists, lie anywhere in memory;
    // asking for them all up front lets those cache misses overlap.
    for (auto [y, w] : out)
      fast::prefetch(gr.bounds(y)), fast::prefetch_write(&parw[y]), fast::prefetch_write(&cls[y]);
    for (auto [y, w] : out) fast::prefetch(gr[y].begin());
    const arc* deep = nullptr;  // a child walked later
    for (const auto& e : out) {
      const auto [y, w] = e;
      if (y == parent) continue;
      reach(x, y, w, link);
      if (gr[y].size() == 1) {
        order[seen++] = y;
        continue;
      }
      if (deep) dfs(deep->to, x, deep->w != 1 ? deep->to : link);
      deep = &e;
    }
    if (!deep) return;
    parent = x;
    link = deep->w != 1 ? deep->to : link;
    x = deep->to;
  }
}

// How many frames of dfs nest at most: a child with children of its own
// that is not the last such child of its parent takes one more than its
// parent's. Found by a pass in breadth-first order, without recursion, in
// tables that the walk rewrites after: order holds the queue, cls the
// parents, res the frames.
std::int64_t walk_depth() {
  std::int64_t head = 0, tail = 1, most = 1;
  order[0] = 0, cls[0] = -1, res[0] = 1;
  while (head < tail) {
    const std::int32_t x = order[head++];
    std::int32_t last = -1;  // x's last child with children of its own
    for (auto [y, w] : gr[x])
      if (y != cls[x] && gr[y].size() != 1) last = y;
    for (auto [y, w] : gr[x]) {
      if (y == cls[x] || gr[y].size() == 1) continue;
      cls[y] = x;
      res[y] = res[x] + (y != last);
      most = std::max<std::int64_t>(most, res[y]);
      order[tail++] = y;
    }
  }
  return most;
}

// Stack bytes reserved for one level of dfs in a release build; spans.frames checks on each
// platform that the walk's real frames fit in it, and deep_stack scales it for the sanitizers.
// s390x needs more: every call there keeps the ABI's 160-byte save area.
#if defined(__s390x__)
constexpr std::size_t dfs_frame = 288;
#else
constexpr std::size_t dfs_frame = 192;
#endif

// The walk's stack: n levels bound its depth and cost nothing to find; only
// where the main thread cannot hold that many is the real depth counted.
// A thread, once needed, is sized for the largest tree.
void build() {
  std::int64_t levels = n;
  if (!deep_stack::fits_main(std::size_t(levels), dfs_frame)) levels = walk_depth();
  seen = 0;
  drop[0] = 0;
  dep[0] = 0;
  deep_stack::run(
      std::size_t(levels), dfs_frame, [] { dfs(0, -1, 0); }, std::size_t(maxn));
}

// Depth of the vertex where the climb from x, with running product p, stops:
// the first whose parent edge takes the product above k, or the root. Weights
// other than 0 and -1 are climbed one link at a time; with weights >= 1 each
// multiplication after the first at least doubles p, so a climb takes at most
// log2(k) + 2 of them. A run of -1 edges is passed at once, a product of 0
// stays 0 up to the root, and one clamped at low stays there up to the
// next weight <= 0: so no climb takes more than about 2 (63 + 2) steps.
std::int32_t go(std::int32_t x, std::int64_t p) {
  while (x != 0) {
    const std::int64_t w = parw[x];
    if (w == -1) {
      if (p == low || -p > k) return dep[x];
      const std::int32_t y = cls[x];
      if (p > k && y != 0 && parw[y] == -1) return dep[y];
      if (past[x] & 1) p = -p;
      x = past[x] >> 1;
      continue;
    }
    if (!fast::mul(p, w, p)) {
      // Beyond 64 bits: above every k if positive, else clamped.
      if ((p < 0) == (w < 0)) return dep[x];
      p = low;
    }
    if (p > k) return dep[x];
    if (p <= 0) {
      if (p == 0) return dep[0];
      if (p == low) {
        // Only a weight <= 0 can bring it above k again.
        x = drop[cls[x]];
        if (x == 0 || (parw[x] == 0 && k >= 0)) return dep[0];
        return dep[x];
      }
    }
    x = cls[x];
  }
  return dep[0];
}

// The climb from x with running product p, as long as every weight met is
// at least 1, which is every climb of most inputs: a 64-bit multiplication
// with an overflow test is a shorter chain of dependent instructions than
// go's. With p and w at least 1, a product beyond 64 bits is above every k.
// A weight below 1 continues in go from the same vertex and product.
std::int32_t climb(std::int32_t x, std::int64_t p) {
  while (x != 0) {
    const std::int64_t w = parw[x];
    if (w < 1) return go(x, p);
    if (!fast::mul(p, w, p) || p > k) return dep[x];
    x = cls[x];
  }
  return dep[0];
}

// The climbs from a and b, in lock step for as long as both only go on up;
// at the first step where either would do anything else, each is finished
// alone by climb from where it stands. Each step waits for the load of the
// link it follows, so the steps of one climb cannot overlap, but those of two
// independent climbs can: a climb over weights of 2 takes up to log2(k) steps
// (62 for k = 2^62), most of the program's work beyond reading such a tree.
void climb_two(std::int32_t a, std::int32_t b) {
  std::int32_t xa = a, xb = b;
  std::int64_t pa = 1, pb = 1;
  while (xa != 0 && xb != 0) {
    const std::int64_t wa = parw[xa], wb = parw[xb];
    std::int64_t qa, qb;
    if (wa < 1 || wb < 1 || !fast::mul(pa, wa, qa) || !fast::mul(pb, wb, qb) || qa > k || qb > k)
      break;
    pa = qa, pb = qb;
    xa = cls[xa], xb = cls[xb];
  }
  res[a] = dep[a] - climb(xa, pa);
  res[b] = dep[b] - climb(xb, pb);
}

// Climbs in the walk's order rather than by vertex number: consecutive climbs
// then share most of their ancestors, which are still in cache. The start of
// a climb is anywhere, so its entries are fetched a few climbs ahead. The
// climbs go in pairs (climb_two).
void solve() {
  constexpr std::int64_t ahead = 16;
  std::int64_t i = 1;
  for (; i + 1 < n; i += 2) {
    for (std::int64_t j = i + ahead; j < std::min(i + ahead + 2, n); ++j) {
      std::int32_t z = order[j];
      fast::prefetch(&dep[z]);
      fast::prefetch(&parw[z]);
      fast::prefetch(&cls[z]);
      fast::prefetch_write(&res[z]);
    }
    climb_two(order[i], order[i + 1]);
  }
  if (i < n) res[order[i]] = dep[order[i]] - climb(order[i], 1);
}

// Takes the tables from the heap, once, before the first case.
void take_tables() {
  if (parw != nullptr) return;  // taken last: after a failure the rest is taken again
  for (auto* table : {&dep, &cls, &res, &past, &drop, &order}) console::take_table(*table, maxn);
  console::take_table(parw, maxn);
}

int work() {
  using tree_query::read;
  std::int64_t t = read<std::int64_t>("t");
  if (t > 0) take_tables();
  // Counting what is done, not the case number, so that t = 2^63 - 1 ends
  // without an overflow.
  for (std::int64_t done = 0; done < t; ++done) {
    tree_query::in_case(done + 1, [] {
      n = read<std::int64_t>("n");
      if (n < 1 || n > maxn)
        tree_query::fail(
            fault_line::make("n", std::to_string(n), "in 1 to " + std::to_string(maxn)));
      k = read<std::int64_t>("k");
      std::vector<packed_lists::edge_in> edges =
          tree_query::read_edges(n, std::numeric_limits<std::int64_t>::min());
      below_one = std::any_of(edges.begin(), edges.end(), [](const auto& e) { return e.w < 1; });
      init();
      gr.assign(n, edges);
      build();
      solve();
    });
    line_writer::write(res + 1, res + n);
  }
  return 0;
}

}  // namespace

int main() { return console::run("ancestor_span_jump", work); }
