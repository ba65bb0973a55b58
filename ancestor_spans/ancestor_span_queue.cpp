// ancestor_span_queue: product-bounded ancestor spans by a path queue.
//
// For each tree (rooted at vertex 1) and limit k, prints the span of every
// other vertex: the number of edges of the longest upward path from it on
// which every prefix product of the edge weights is at most k. One walk from
// the root carries the window, the stretch of the root path whose product is
// at most k, as a queue of its edges heavier than 1 and their product; each
// step down multiplies the new weight in and divides edges out at the top.
//
// Input and output: the tree query format (tree_query.h); t, n, u and v are
// signed 32-bit, k and w signed 64-bit. Limits: n >= 1, weights >= 1, any k.
// Faults (bad token, n < 1, vertex outside 1..n, weight below 1, edges that
// are no tree) end the run with one line on stderr and status 1.
// Time: O(n log k), memory O(n + log k times the number of pending copies).
// The walk recurses once per level, on the deep-stack thread.
// Tested by cases.json, stress.py (against ancestor_span_jump and a slow
// reference) and deep.py.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ancestor_spans/tree_query.h"
#include "common/console.h"
#include "common/deep_stack.h"

struct edge {
  std::int32_t to;
  std::int64_t w;
};

packed_lists::lists<edge> g;  // adjacency lists, input order
std::vector<std::int32_t> dist;    // depth, -1 until the walk reaches the vertex
std::vector<std::int32_t> ans;     // ans[x - 1]: span of vertex x
std::int64_t k;

// The window's edges heavier than 1, front nearest the root. A pop only moves
// `head`; a copy takes just the live part, and a push reclaims the popped
// slots once they outnumber the live ones, so a queue handed down a long path
// stays as short as its window (at most log2(k) + 1 edges).
class edge_queue {
  std::vector<edge> items;
  std::size_t head = 0;

 public:
  edge_queue() = default;
  // Out of line, like take(), to keep the frames of the deep walk small.
  [[gnu::noinline]] edge_queue(const edge_queue& other) {
    if (other.empty()) return;
    items.reserve(other.size() + 1);  // room for the push that usually follows
    items.assign(other.items.begin() + std::ptrdiff_t(other.head), other.items.end());
  }
  edge_queue(edge_queue&& other) noexcept
      : items(std::move(other.items)), head(std::exchange(other.head, 0)) {}
  edge_queue& operator=(const edge_queue&) = delete;

  bool empty() const { return head == items.size(); }
  std::size_t size() const { return items.size() - head; }
  void push(const edge& e) {
    if (head > size()) {
      items.erase(items.begin(), items.begin() + std::ptrdiff_t(head));
      head = 0;
    }
    items.push_back(e);
  }
  edge pop() { return items[head++]; }
};

// The child product p * w is formed exactly in 128 bits: p <= k and w are
// below 2^63, and the divisions that follow bring it back to at most k.
using wide = __int128;

// Takes the child's edge e into the window: multiplies its weight into the
// product p, queues it if heavier than 1 and divides edges out at the top
// until p <= k again, moving the window top y down to each edge let go.
// Kept out of line so that the frames of the deep recursion stay small.
[[gnu::noinline]] void take(const edge& e, edge_queue& q, std::int64_t& p, std::int32_t& y) {
  wide cp = wide(p) * e.w;
  if (e.w > 1) q.push(e);
  while (cp > k && !q.empty()) {
    edge f = q.pop();
    cp /= f.w;
    y = f.to;
  }
  if (cp > k) y = e.to;  // k < 1: not even a weight-1 edge fits
  p = std::int64_t(cp);
}

// Invariant: q holds the edges heavier than 1 from the window top y down to
// x, p is their product and p <= k (p = 1 and q empty when k < 1).
void dfs(std::int32_t x, std::int64_t p, edge_queue q, std::int32_t y) {
  const packed_lists::lists<edge>::list out = g[x];
  // The walk jumps across the tables; fetching the neighbours' entries and
  // then their lists up front lets those cache misses overlap instead of
  // stalling one by one.
  for (const edge& e : out) __builtin_prefetch(&dist[e.to]), __builtin_prefetch(g.bounds(e.to));
  for (const edge& e : out) __builtin_prefetch(g[e.to].begin());
  // The last child may take q itself: nothing reads q after it.
  std::size_t last = out.size();
  while (last > 0 && dist[out[last - 1].to] != -1) --last;
  for (std::size_t i = 0; i < last; ++i) {
    const edge& e = out[i];
    if (dist[e.to] != -1) continue;
    edge_queue cq = i + 1 == last ? std::move(q) : edge_queue(q);
    dist[e.to] = dist[x] + 1;
    std::int64_t cp = p;
    std::int32_t cy = y;
    take(e, cq, cp, cy);
    ans[e.to - 1] = dist[e.to] - dist[cy];
    dfs(e.to, cp, std::move(cq), cy);
  }
}

// Measured frame of dfs in the release build is about 176 bytes.
constexpr std::size_t dfs_frame = 256;

int work() {
  using tree_query::read;
  std::int32_t t = read<std::int32_t>("t");
  for (std::int32_t c = 1; c <= t; ++c) {
    tree_query::case_no = c;
    g.clear();
    std::int32_t n = read<std::int32_t>("n");
    if (n < 1) tree_query::fail("n = " + std::to_string(n) + " is below 1");
    k = read<std::int64_t>("k");
    std::vector<packed_lists::edge_in> edges = tree_query::read_edges(n);
    for (const auto& e : edges)
      if (e.w < 1) tree_query::fail("w = " + std::to_string(e.w) + " is below 1");
    tree_query::check_tree(n, edges);
    g.assign(n, edges);
    dist.assign(std::size_t(n), -1);
    dist[0] = 0;
    ans.resize(std::size_t(n) - 1);
    deep_stack::run(std::size_t(n), dfs_frame, [] { dfs(0, 1, edge_queue(), 0); });
    tree_query::write_line(ans.begin(), ans.end());
  }
  return 0;
}

int main() { return console::run("ancestor_span_queue", work); }
