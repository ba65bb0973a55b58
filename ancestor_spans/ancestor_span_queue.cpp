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
// 32-bit, k and w 64-bit. Limits: n >= 1, weights >= 1, any k. Faults end the
// run with one line on stderr and status 1. Time O(n log k); memory
// O(n + log n log k), the heavy child being walked last.
// The contract in full, the method and the tests: README.md of this folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ancestor_spans/tree_query.h"
#include "common/console.h"
#include "common/deep_stack.h"

namespace {

struct edge {
  std::int32_t to;
  std::int64_t w;
};

packed_lists::lists<edge> g;  // adjacency lists, input order
std::vector<std::int32_t> dist;    // depth, -1 until the walk reaches the vertex
std::vector<std::int32_t> ans;     // ans[x - 1]: span of vertex x
std::vector<std::int32_t> heavy;   // the child with the largest subtree, or -1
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

// Finds every vertex's heavy child, the one with the largest subtree, in one
// pass over the tree in breadth-first order (no recursion).
void weigh(std::int32_t n) {
  const std::size_t count = static_cast<std::size_t>(n);
  std::vector<std::int32_t> order(count), up(count), size(count, 1);
  heavy.assign(count, -1);
  up[0] = -1;
  std::size_t end = 1;
  for (std::size_t i = 0; i < end; ++i) {
    // The order is known a few vertices ahead: their lists are fetched early.
    if (i + 8 < end) __builtin_prefetch(g.bounds(order[i + 8]));
    if (i + 4 < end) __builtin_prefetch(g[order[i + 4]].begin());
    const std::int32_t x = order[i];
    for (const edge& e : g[x])
      if (e.to != up[std::size_t(x)]) up[std::size_t(e.to)] = x, order[end++] = e.to;
  }
  for (std::size_t i = end; i-- > 1;) {
    const std::size_t x = std::size_t(order[i]), u = std::size_t(up[x]);
    size[u] += size[x];
    if (heavy[u] == -1 || size[x] > size[std::size_t(heavy[u])]) heavy[u] = std::int32_t(x);
  }
}

void dfs(std::int32_t x, std::int64_t p, edge_queue& q, std::int32_t y);

// Enters the child at the end of e with the queue cq, which the child owns
// from then on: a copy of x's, or x's own for the child walked last.
[[gnu::always_inline]] inline void enter(std::int32_t x, const edge& e, edge_queue& cq,
                                         std::int64_t p, std::int32_t y) {
  dist[e.to] = dist[x] + 1;
  take(e, cq, p, y);
  ans[e.to - 1] = dist[e.to] - dist[y];
  dfs(e.to, p, cq, y);
}

// Walks a child that is not the last with a copy of q, which lives in this
// frame until the child's subtree is done.
[[gnu::noinline]] void enter_copy(std::int32_t x, const edge& e, const edge_queue& q,
                                  std::int64_t p, std::int32_t y) {
  edge_queue cq(q);
  enter(x, e, cq, p, y);
}

// Invariant: q holds the edges heavier than 1 from the window top y down to
// x, p is their product and p <= k (p = 1 and q empty when k < 1). The call
// owns q: nothing reads it after the call.
//
// Every child but the last walked gets a copy of q, and q stays alive in this
// call while that child's subtree is walked. The heavy child comes last and
// takes q itself: a call then holds a pending q only while it walks a light
// child, whose subtree is at most half its own, so at most log2(n) of them
// are pending at once, whatever the shape and the order of the edges.
//
// The last child is entered as a tail call (no copy is alive in this frame
// then), so in an optimised build only the light children nest frames: the
// walk's stack holds at most about 2 log2(n) of them, and a path walks in a
// loop. Without heavy children (no queue can hold an edge) the last child in
// list order comes last.
void dfs(std::int32_t x, std::int64_t p, edge_queue& q, std::int32_t y) {
  const packed_lists::lists<edge>::list out = g[x];
  // The walk jumps across the tables; fetching the neighbours' entries and
  // then their lists up front lets those cache misses overlap instead of
  // stalling one by one.
  for (const edge& e : out) __builtin_prefetch(&dist[e.to]), __builtin_prefetch(g.bounds(e.to));
  for (const edge& e : out) __builtin_prefetch(g[e.to].begin());
  std::int32_t h = heavy[std::size_t(x)];
  for (const edge* e = out.end(); h == -1 && e != out.begin();)
    if (dist[(--e)->to] == -1) h = e->to;
  const edge* last = nullptr;
  for (const edge& e : out) {
    if (dist[e.to] != -1) continue;
    if (e.to == h) {
      last = &e;
      continue;
    }
    enter_copy(x, e, q, p, y);
  }
  if (last) enter(x, *last, q, p, y);
}

// One level of the walk, dfs and enter_copy for a light child, measured 208
// bytes with g++ 12 and 176 with clang 14 (x86-64, release; 592 under the
// sanitizers, which deep_stack scales by 4); a tail call needs none, but the
// stack is sized for a build that makes none. The rest is margin for other
// targets.
constexpr std::size_t dfs_frame = 288;

int work() {
  using tree_query::read;
  std::int32_t t = read<std::int32_t>("t");
  // Counted in 64 bits: a 32-bit counter would overflow after case 2^31 - 1.
  for (std::int64_t done = 0; done < t; ++done) {
    tree_query::in_case(done + 1, [] {
      g.clear();
      std::int32_t n = read<std::int32_t>("n");
      if (n < 1) tree_query::fail("n = " + std::to_string(n) + " is below 1");
      k = read<std::int64_t>("k");
      bool queued;
      {
        // The edges as read are let go before the walk, which needs only
        // the lists.
        std::vector<packed_lists::edge_in> edges = tree_query::read_edges(n, 1);
        g.assign(n, edges);
        // With k < 2, or no weight above 1, every queue stays empty and costs
        // nothing to copy: the order of the children does not matter then.
        queued = k >= 2 && std::any_of(edges.begin(), edges.end(), [](const auto& e) { return e.w > 1; });
      }
      if (queued)
        weigh(n);
      else
        heavy.assign(std::size_t(n), -1);
      dist.assign(std::size_t(n), -1);
      dist[0] = 0;
      ans.resize(std::size_t(n) - 1);
      deep_stack::run(std::size_t(n), dfs_frame, [] {
        edge_queue q;
        dfs(0, 1, q, 0);
      });
    });
    tree_query::write_line(ans.begin(), ans.end());
  }
  return 0;
}

}  // namespace

int main() { return console::run("ancestor_span_queue", work); }
