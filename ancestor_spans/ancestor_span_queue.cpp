// ancestor_span_queue: product-bounded ancestor spans by a path queue.
//
// Computes: per tree (root 1) and limit k, each other vertex's span: the edges of the longest
//   upward path from it on which every prefix product of the weights is at most k. A walk from the
//   root carries the window (the root path's stretch of product <= k) as a queue of its edges
//   heavier than 1 and their product; a step down multiplies its weight in, divides out the top.
// Input: the tree query format (tree_query.h); t, n, u and v are 32-bit, k and w 64-bit.
// Output: per case the line of spans that tree_query.h gives. A fault ends the run with one line
//   on stderr and status 1.
// Limits: n >= 1, weights >= 1, any k; no bound on n but memory (the tables follow each case).
// Cost: time O(n log k); memory O(n + log n log k), the heavy child being walked last.
// Tested by: spans.cases, spans.stress (also against ancestor_span_jump), spans.deep, spans.frames,
//   spans.memory_limit, spans.stream_faults.*, spans.read_error, fuzz.replay (fuzz_queue,
//   fuzz_span_pair). The contract in full, the method and the tests: README.md of this folder.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ancestor_spans/tree_query.h"
#include "common/console.h"
#include "common/deep_stack.h"
#include "common/fast.h"
#include "common/line_writer.h"

namespace {

struct edge {
  std::int32_t to;
  std::int64_t w;
};

using packed_lists::arc;
packed_lists::lists<arc> g;      // adjacency lists, input order
std::vector<std::int32_t> dist;  // depth, -1 until the walk reaches the vertex
std::vector<std::int32_t> ans;   // ans[x - 1]: span of vertex x
std::int64_t k;
// The tree in breadth-first order, where the children of a vertex are
// consecutive and the children of consecutive vertices follow each other:
// the walk reads them there rather than chasing the lists across memory.
// Indexed by breadth-first position i: bfs[i] is the vertex, upw[i] the
// weight of its parent edge, kids[i] .. kids[i + 1] - 1 the positions of its
// children, heavy[i] that of the child with the largest subtree (or -1).
std::vector<std::int32_t> bfs, kids, heavy;
std::vector<std::int64_t> upw;

// Lets a table of the case before go. A resize keeps the memory of the
// largest case yet, and one that grows holds it while it copies: a case
// would pay for the cases before it. A table of a few thousand entries is
// kept: the memory it holds is small, and many small cases in a row would
// otherwise pay an allocation for each table of each case.
template <class T>
void release(std::vector<T>& table) {
  constexpr std::size_t kept = 4096;
  if (table.capacity() > kept) std::vector<T>().swap(table);
}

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

// Takes the child's edge e into the window: multiplies its weight into the
// product p, queues it if heavier than 1 and divides edges out at the top
// until p <= k again, moving the window top y down to each edge let go.
// Kept out of line so that the frames of the deep recursion stay small.
//
// p (the product of the queued edges) and w are at least 1, and then, for
// any k, p w > k exactly when p > k / w (division rounding toward zero): for
// k < 1 both hold, as p w >= 1 > k and p >= 1 > 0 >= k / w; for k >= 1 let
// k = q w + r with q = k / w and 0 <= r < w: p >= q + 1 gives
// p w >= q w + w > k, and p <= q gives p w <= q w <= k. So the edges at the
// top are let go before e is multiplied in, and no product leaves 64 bits.
[[gnu::noinline]] void take(const edge& e, edge_queue& q, std::int64_t& p, std::int32_t& y) {
  const std::int64_t limit = k / e.w;
  while (p > limit && !q.empty()) {
    edge f = q.pop();
    p /= f.w;
    y = f.to;
  }
  if (p > limit) {  // e alone is above k
    y = e.to;
    return;  // p is 1: every edge has gone
  }
  p *= e.w;
  if (e.w > 1) q.push(e);
}

// Lays the tree out in breadth-first order (one pass, no recursion), lets
// the lists go and finds every vertex's heavy child, the one with the
// largest subtree. Returns how many frames the walk nests at most: one for
// the root, one more below every child that is not heavy, at most log2(n)
// on any root path. The parent of position i is the position whose
// children's range holds i, which moves forward with i, so no table of
// parents is kept: the layout's 16 bytes a vertex are all that is live
// beside the lists' 28.
std::int32_t weigh(std::int32_t n) {
  const std::size_t count = static_cast<std::size_t>(n);
  bfs.resize(count);
  upw.resize(count);
  kids.resize(count + 1);
  bfs[0] = 0, upw[0] = 1;
  std::size_t end = 1, parent = 0;
  for (std::size_t i = 0; i < end; ++i) {
    // The order is known a few vertices ahead: their lists are fetched early.
    if (i + 8 < end) fast::prefetch(g.bounds(bfs[i + 8]));
    if (i + 4 < end) fast::prefetch(g[bfs[i + 4]].begin());
    while (i != 0 && std::size_t(kids[parent + 1]) <= i) ++parent;
    const std::int32_t x = bfs[i];
    const std::int32_t up = i == 0 ? -1 : bfs[parent];
    kids[i] = std::int32_t(end);
    for (const arc& e : g[x])
      if (e.to != up) bfs[end] = e.to, upw[end] = e.w, ++end;
    kids[i + 1] = std::int32_t(end);
  }
  g = packed_lists::lists<arc>();
  heavy.resize(count);  // every entry is written below
  // dist counts the subtree sizes until the walk needs it: a table of its
  // own would be mapped afresh, its pages faulted in again.
  std::vector<std::int32_t>& size = dist;
  size.assign(count, 1);
  for (std::size_t i = count; i-- > 0;) {
    std::int32_t best = -1;
    for (std::int32_t j = kids[i]; j < kids[i + 1]; ++j) {
      size[i] += size[std::size_t(j)];
      if (best == -1 || size[std::size_t(j)] >= size[std::size_t(best)]) best = j;
    }
    heavy[i] = best;
  }
  // Below a light child the subtree is at most half its parent's (the heavy
  // one is at least as large), so a root path has at most log2(n) of them.
  std::int32_t most = 1;
  for (std::size_t left = count; left > 1; left /= 2) ++most;
  return most;
}

void dfs(std::int32_t i, std::int64_t p, edge_queue& q, std::int32_t y);

// Walks the light child at position j, whose parent is x, with a copy of q,
// which lives in this frame until the child's subtree is done.
[[gnu::noinline]] void enter_copy(std::int32_t x, std::int32_t j, const edge_queue& q,
                                  std::int64_t p, std::int32_t y) {
  edge_queue cq(q);
  const edge e{bfs[std::size_t(j)], upw[std::size_t(j)]};
  dist[e.to] = dist[x] + 1;
  take(e, cq, p, y);
  ans[e.to - 1] = dist[e.to] - dist[y];
  dfs(j, p, cq, y);
}

// Walks the vertex at position i. Invariant: q holds the edges heavier than
// 1 from the window top y down to the vertex, p is their product and p <= k
// (p = 1 and q empty when k < 1). The call owns q: nothing reads it after the
// call.
//
// Every child but the heavy one gets a copy of q, and q stays alive in this
// call while that child's subtree is walked. The heavy child comes last and
// takes q itself, in this same frame: the walk goes on down from it as a
// loop. So a call holds a pending q only while it walks a light child, whose
// subtree is at most half its own: at most log2(n) frames nest, each with
// one pending q, whatever the shape and the order of the edges, and a path
// walks in one frame.
void dfs(std::int32_t i, std::int64_t p, edge_queue& q, std::int32_t y) {
  for (;;) {
    const std::int32_t x = bfs[std::size_t(i)];
    const std::int32_t from = kids[std::size_t(i)], to = kids[std::size_t(i) + 1];
    if (from == to) return;
    // The children's depths and spans lie anywhere in memory: asking for them
    // up front lets those cache misses overlap.
    for (std::int32_t j = from; j < to; ++j) {
      fast::prefetch_write(&dist[bfs[std::size_t(j)]]);
      fast::prefetch_write(&ans[bfs[std::size_t(j)] - 1]);
    }
    const std::int32_t h = heavy[std::size_t(i)];
    for (std::int32_t j = from; j < to; ++j)
      if (j != h) enter_copy(x, j, q, p, y);
    const edge e{bfs[std::size_t(h)], upw[std::size_t(h)]};
    dist[e.to] = dist[x] + 1;
    take(e, q, p, y);
    ans[e.to - 1] = dist[e.to] - dist[y];
    i = h;
  }
}

// Stack bytes reserved for one level of the walk (dfs and enter_copy for a light child) in a
// release build; spans.frames checks on each platform that the walk's real frames fit in it, and
// deep_stack scales it for the sanitizers. s390x needs more: every call there keeps the ABI's
// 160-byte save area.
#if defined(__s390x__)
constexpr std::size_t dfs_frame = 448;
#else
constexpr std::size_t dfs_frame = 352;
#endif

int work() {
  using tree_query::read;
  std::int32_t t = read<std::int32_t>("t");
  // Counted in 64 bits: a 32-bit counter would overflow after case 2^31 - 1.
  for (std::int64_t done = 0; done < t; ++done) {
    tree_query::in_case(done + 1, [] {
      g.clear();
      for (auto* table : {&bfs, &kids, &heavy, &dist, &ans}) release(*table);
      release(upw);
      std::int32_t n = read<std::int32_t>("n");
      tree_query::check_least(n, 1, "n", 0);
      k = read<std::int64_t>("k");
      {
        // The edges as read are let go before the walk, which needs only
        // the lists.
        std::vector<packed_lists::edge_in> edges = tree_query::read_edges(n, 1);
        g.assign(n, edges);
      }
      const std::int32_t levels = weigh(n);
      dist.assign(std::size_t(n), -1);
      dist[0] = 0;
      ans.resize(std::size_t(n) - 1);
      deep_stack::run(std::size_t(levels), dfs_frame, [] {
        edge_queue q;
        dfs(0, 1, q, 0);
      });
    });
    line_writer::write(ans.begin(), ans.end());
  }
  return 0;
}

}  // namespace

int main() { return console::run("ancestor_span_queue", work); }
