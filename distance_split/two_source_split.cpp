// two_source_split: splits a graph between two sources by two distance searches and a walk.
//
// Computes: in an undirected graph with signed 64-bit edge weights, every vertex's label: 1 if it
//   is strictly nearer to the first source, 2 if strictly nearer to the second, 0 if equally near;
//   then whether a walk from the first source through non-zero labels only reaches the second.
// Input: n, m, m edges "a b w" (1-based endpoints, any weight), the first and the second source
//   (1-based); whitespace-separated signed 64-bit integers.
// Output: "-1\n" when the walk reaches the second source, else every label in vertex order, each
//   followed by one blank, then "\n"; flushed.
// Limits: 1 <= n <= 200,200 (maxn, the tables' size); m <= 0 reads no edge. Input out of that
//   format gets one line "two_source_split: ..." on stderr, status 1, no output.
// Cost: O((n + m) log m) time for the two searches; O(n + m) memory. Without a negative weight
//   a monotone queue takes O(n + m) time for each bit of the distances instead, arcs take 8
//   bytes where every weight fits [0, 2^31), and where every vertex a source reaches lies below
//   the unreached distance one pass over the arcs replaces the walk. The walk recurses once per
//   vertex, on a stack sized to n.
// Tested by: split.cases, split.stress, split.methods (methods_test.cpp), split.deep,
//   split.frames, split.memory_limit, split.streams, split.queue (distance_queue_test.cpp),
//   fuzz.replay (fuzz_split). The whole contract (the search order, the saturation, every fault,
//   a worked example): README.md here.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/deep_stack.h"
#include "common/fast.h"
#include "common/fault_line.h"
#include "common/int_token.h"
#include "common/line_writer.h"
#include "common/packed_lists.h"
#include "distance_split/distance_queue.h"
#include "distance_split/radix_queue.h"

namespace {

using i64 = std::int64_t;

constexpr i64 maxn = 200200;
// A distance that holds this value has not been reached (yet). A candidate at
// or above it never replaces it, so such a vertex is never queued.
constexpr i64 unreached = 10000000000000000;
// A candidate distance whose exact sum leaves the 64-bit range is saturated
// to the nearer of these; every sum inside the range is kept as it is.
constexpr i64 lowest = std::numeric_limits<i64>::min();
constexpr i64 highest = std::numeric_limits<i64>::max();

using packed_lists::arc;

// An arc in 8 bytes, for a graph whose every weight fits [0, 2^31): two
// thirds of the memory that the searches wait on.
struct short_arc {
  std::int32_t to;
  std::int32_t w;
};
constexpr i64 short_most = std::numeric_limits<std::int32_t>::max();

i64 n, m, sou, tar;
// gr: every vertex's adjacency list, in input order; each edge sits in both
// endpoints' lists (a self-loop twice in its vertex's list). Where every
// weight fits a short_arc the lists are grs instead, and gr stays empty.
packed_lists::lists<arc> gr;
packed_lists::lists<short_arc> grs;
// What the weights allow, known once the edges are read. With a negative
// weight the result depends on the order of equal distances, and the search
// keeps it; without one every order gives the true distances.
bool negative;  // some weight is below 0
bool compact;   // every weight fits [0, 2^31): the lists are grs
// Set by a search without negative weights: some vertex that its source
// reaches lies at the unreached distance or beyond, so its label says
// nothing about the paths through it.
bool capped;
// Tables of maxn entries, zeroed, taken from the heap before the input is
// read (console::take_table says why not in the program's image).
i64 *dista, *distb;  // distance from the first / second source
// label: 0, 1 or 2. A byte a vertex: the separation walk reads the labels
// at random, and 200 KiB of them stay in cache where 1.6 MiB would not.
std::int8_t* res;
// Settled flags of the current search; afterwards the visited flags of the
// separation walk.
bool* used;

void take_tables() {
  if (used != nullptr) return;  // taken last: after a failure the rest is taken again
  for (i64** table : {&dista, &distb}) console::take_table(*table, maxn);
  console::take_table(res, maxn), console::take_table(used, maxn);
}

enum field { count_n, count_m, end_a, end_b, weight, first, second };

// Where a field is, for its fault line: "n", or "a of edge 4".
std::string where(field f, i64 edge) {
  static const char* const names[] = {
      "n", "m", "a", "b", "w", "the first source", "the second source"};
  if (f == end_a || f == end_b || f == weight)
    return std::string(names[f]) + " of edge " + std::to_string(edge);
  return names[f];
}

// One signed 64-bit integer, as the stream's extraction reads it, and ended
// by whitespace or the end of the input (common/int_token.h).
i64 read(field f, i64 edge = 0) {
  i64 x;
  const int_token::result got = int_token::read(x);
  if (got != int_token::result::ok)
    throw std::runtime_error(fault_line::token(where(f, edge), got, 64));
  return x;
}

i64 vertex(field f, i64 edge = 0) {
  i64 v = read(f, edge);
  if (v < 1 || v > n)
    throw std::runtime_error(
        fault_line::make(where(f, edge), std::to_string(v), "a vertex 1 to " + std::to_string(n)));
  return v - 1;
}

using packed_lists::edge_in;

// The edges as read, in blocks of 4,096 (64 KiB). Their memory grows with the
// edges actually read, at most one block ahead and never by a copy, so that
// under any memory limit a truncated input fails at its first missing token,
// not at an allocation made for edges that never came.
class edges_read {
  static constexpr std::size_t block = 4096;
  std::vector<std::vector<edge_in>> blocks;
  std::size_t count = 0;

 public:
  void push_back(const edge_in& e) {
    if (count % block == 0) {
      blocks.emplace_back();
      blocks.back().reserve(block);
    }
    blocks.back().push_back(e);
    ++count;
  }
  std::size_t size() const { return count; }

  // No block is ever empty, so the end is the position past the last block.
  struct iterator {
    const std::vector<edge_in>* at;
    std::size_t i;
    const edge_in& operator*() const { return (*at)[i]; }
    iterator& operator++() {
      if (++i == at->size()) ++at, i = 0;
      return *this;
    }
    bool operator!=(const iterator& o) const { return at != o.at || i != o.i; }
  };
  iterator begin() const { return {blocks.data(), 0}; }
  iterator end() const { return {blocks.data() + blocks.size(), 0}; }
};

// Packs the edges into gr, or into grs where every weight fits a short_arc.
template <class Edges>
void pack(const Edges& raw) {
  negative = false, compact = true;
  for (const edge_in& e : raw) {
    negative = negative || e.w < 0;
    compact = compact && e.w >= 0 && e.w <= short_most;
  }
  if (compact)
    grs.assign(n, raw);
  else
    gr.assign(n, raw);
}

// Reads the rest of the input, the edges and the sources, and only then packs
// the edges into gr: every fault of the input is found before the packing
// allocates.
void load() {
  edges_read raw;
  for (i64 i = 1; i <= m; ++i) {
    const i64 a = vertex(end_a, i);
    const i64 b = vertex(end_b, i);
    raw.push_back({std::int32_t(a), std::int32_t(b), read(weight, i)});
  }
  sou = vertex(first);
  tar = vertex(second);
  pack(raw);
}

// The candidate d[v] + w: the exact sum when it is a 64-bit value, else lowest
// for a sum below the range and highest for one above it (which never beats
// unreached). A distance of lowest is then final: no candidate is below it.
i64 candidate(i64 dv, i64 w) {
  if (w < 0) return dv < lowest - w ? lowest : dv + w;
  return dv > highest - w ? highest : dv + w;
}

// Offers every arc of v the candidate d[v] + w. Only a strict improvement
// counts, and it is queued even for a settled vertex, whose entry is then
// skipped as stale: with negative weights this is what decides the result.
// d[v] is read afresh for every arc: a negative self-loop lowers it halfway.
void relax(i64 v, i64* d, distance_queue::queue& queue) {
  const auto arcs = gr[v];
  for (const arc& e : arcs) fast::prefetch(&d[e.to]);
  for (const arc& e : arcs) {
    const i64 c = candidate(d[v], e.w);
    const i64 t = e.to;
    if (c < d[t]) {
      d[t] = c;
      queue.push({c, t});
    }
  }
}

// The search with a negative weight: shortest distances from s into d, with
// a lazily cleaned queue, in the exact order of (distance, larger vertex);
// leaves used holding the settled flags of this search.
//
// The search waits on memory, not on arithmetic, so it fetches ahead for the
// vertices that leave the queue next, the top and after it most likely the
// least of the top's children, in steps one pop apart as each moves up. The
// prefetches stay in this body: g++ takes a function that only prefetches
// for one without effect and drops the call.
void ordered(i64 s, i64* d) {
  // Only the top's first `ahead` arcs are fetched: a vertex can stay on top
  // for many pops while others pass it (a long path of weight 0 beside a
  // vertex of a long list), and its whole list each time would make the
  // search quadratic; relax fetches the rest itself.
  constexpr std::size_t ahead = 16;
  // A vertex is settled once and then queues at most one entry an arc of its
  // list: 2m + 1 entries at most, the start's among them.
  distance_queue::queue queue(2 * std::size_t(std::max<i64>(m, 0)) + 1);
  queue.push({0, s});
  while (!queue.empty()) {
    const i64 v = queue.pop();
    if (!queue.empty()) {
      // The top: the distances its arcs lead to, which relax reads one pop
      // later. A settled vertex gets no more than its bounds, distance and
      // flag: its entry is stale and its list is never read again.
      const auto arcs = gr[queue[0].vertex];
      if (!used[queue[0].vertex])
        for (std::size_t k = 0; k < std::min<std::size_t>(arcs.size(), ahead); ++k)
          fast::prefetch(&d[arcs[k].to]);
      // The top's children: their list bounds, distances and flags.
      const std::size_t children = std::min<std::size_t>(queue.count() - 1, 4);
      std::size_t least = 1;
      for (std::size_t j = 1; j <= children; ++j) {
        const i64 x = queue[j].vertex;
        fast::prefetch(gr.bounds(x));
        fast::prefetch(&d[x]);
        fast::prefetch(&used[x]);
        if (distance_queue::before(queue[j], queue[least])) least = j;
      }
      // The least child, the likely next top: its first arcs.
      if (children > 0 && !used[queue[least].vertex])
        fast::prefetch(gr[queue[least].vertex].begin());
    }
    if (used[v]) continue;
    used[v] = true;
    relax(v, d, queue);
  }
}

// Whether a vertex that the search into d reached has a neighbour that it
// did not: that one lies at the unreached distance or beyond.
template <class Lists>
bool beyond(const Lists& g, const i64* d) {
  for (i64 v = 0; v < n; ++v)
    if (d[v] < unreached)
      for (const auto& e : g[v])
        if (d[e.to] == unreached) return true;
  return false;
}

// The search without a negative weight: shortest distances from a source
// into its table, by a queue that takes the least distance first, ties in
// any order. An entry is stale once its distance is no longer its vertex's;
// a fresh one leaves the queue once, as every later entry of its vertex
// would be a strict improvement, which no weight of at least 0 makes.
//
// The search waits on memory. The entry likely to leave next is known a pop
// ahead, and its list and distance are fetched while the current vertex is
// relaxed; and the two sources' searches, which share nothing but the
// lists, take their steps in turn, so that one's loads are on their way
// while the other's wait.
template <class Lists>
class monotone {
  const Lists& g;
  i64* d;
  radix_queue::queue queue;
  bool over = false;  // some candidate reached the unreached distance

 public:
  monotone(const Lists& lists, i64 s, i64* table) : g(lists), d(table) {
    queue.push(0, std::uint32_t(s));
  }
  bool done() const { return queue.empty(); }

  // Takes one entry off and, when it is fresh, relaxes its vertex's arcs.
  void step() {
    const radix_queue::entry top = queue.pop();
    const i64 v = top.vertex;
    if (!queue.empty()) {
      const i64 x = queue.likely_next();
      fast::prefetch(g[x].begin());
      fast::prefetch(&d[x]);
    }
    const i64 dv = d[v];
    if (i64(top.dist) != dv) return;
    const auto arcs = g[v];
    for (const auto& e : arcs) fast::prefetch(&d[e.to]);
    for (const auto& e : arcs) {
      const i64 c = candidate(dv, e.w);
      const i64 t = e.to;
      if (c < d[t]) {
        d[t] = c;
        queue.push(std::uint64_t(c), std::uint32_t(t));
        fast::prefetch(g.bounds(t));
      } else if (c >= unreached) {
        over = true;
      }
    }
  }

  // Whether some vertex that the source reaches lies at the unreached
  // distance or beyond. A candidate that reaches it is rare (no path of
  // weights below 2^31 makes one: 200,199 edges of them stay below
  // 4.3 * 10^14), and only then are the arcs looked over.
  bool cut_off() const { return over && beyond(g, d); }
};

// Both searches without a negative weight, step by step in turn.
template <class Lists>
void both(const Lists& g) {
  for (i64 v = 0; v < n; ++v) dista[v] = distb[v] = unreached;
  dista[sou] = 0, distb[tar] = 0;
  monotone<Lists> a(g, sou, dista), b(g, tar, distb);
  while (!a.done() || !b.done()) {
    if (!a.done()) a.step();
    if (!b.done()) b.step();
  }
  capped = a.cut_off() || b.cut_off();
}

// Shortest distances from s into d with a negative weight: the search in
// the definition's order.
void dj(i64 s, i64* d) {
  for (i64 v = 0; v < n; ++v) d[v] = unreached, used[v] = false;
  d[s] = 0;
  ordered(s, d);
}

void build() {
  capped = false;
  if (negative) {
    dj(sou, dista);
    dj(tar, distb);
  } else if (compact) {
    both(grs);
  } else {
    both(gr);
  }
  for (i64 i = 0; i < n; ++i) {
    if (dista[i] < distb[i]) res[i] = 1;
    if (dista[i] > distb[i]) res[i] = 2;
  }
}

// Whether the walk's answer is whether an edge joins the labels 1 and 2:
// with no weight below 0 every vertex of label 1 has a shortest path from
// sou whose vertices are all of label 1, and likewise for label 2 and tar,
// as long as no distance has been cut off at the unreached one.
bool by_scan() { return !negative && !capped; }

// True when some edge joins a vertex of label 1 to one of label 2.
template <class Lists>
bool touching(const Lists& g) {
  for (i64 v = 0; v < n; ++v)
    if (res[v] == 1)
      for (const auto& e : g[v])
        if (res[e.to] == 2) return true;
  return false;
}

// True when the sides are apart, by the scan where it gives the walk's
// answer.
bool apart() { return !(compact ? touching(grs) : touching(gr)); }

// True when the walk entered at v reaches tar. Every active call but the
// innermost has flagged its vertex and tar is never flagged, so at most n
// calls are active.
//
// The walk waits on memory too: before it enters the first of v's targets it
// fetches every target's label and list bounds, and the first arcs of each
// one not walked yet, so the next levels find them on the way.
bool dfs(i64 v) {
  if (used[v]) return false;
  if (res[v] == 0) return false;
  if (v == tar) return true;
  used[v] = true;
  for (const arc& e : gr[v]) fast::prefetch(&res[e.to]), fast::prefetch(gr.bounds(e.to));
  for (const arc& e : gr[v])
    if (!used[e.to]) fast::prefetch(gr[e.to].begin());
  for (const arc& e : gr[v])
    if (dfs(e.to)) return true;
  return false;
}

// Stack bytes reserved for one level of dfs in the release build, with room
// to spare; split.frames checks on each platform that the walk's real frames
// fit in it. g++ inlines the recursion several levels deep into one frame
// where it can; on s390x it inlines none of it, and every call keeps the
// ABI's 160-byte save area. Windows x64 adds a 32-byte home area to every
// call.
#if defined(__s390x__)
constexpr std::size_t dfs_frame = 256;
#else
constexpr std::size_t dfs_frame = 96;
#endif

// True when the sides are apart.
bool solve() {
  if (by_scan()) return apart();
  std::fill(used, used + maxn, false);
  bool reached = false;
  deep_stack::run(std::size_t(n), dfs_frame, [&] { reached = dfs(sou); });
  return !reached;
}

int work() {
  take_tables();
  n = read(count_n);
  if (n < 1 || n > maxn)
    throw std::runtime_error(
        fault_line::make("n", std::to_string(n), "in 1 to " + std::to_string(maxn)));
  m = read(count_m);
  load();
  build();
  if (!solve()) {
    std::cout << -1 << '\n' << std::flush;
    return 0;
  }
  line_writer::write(res, res + n);
  return 0;
}

}  // namespace

int main() { return console::run("two_source_split", work); }
