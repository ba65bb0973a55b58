// methods_test: two_source_split's searches and its separation check against
// the plain definition, on graphs of every class where the program changes
// its method: all weights at least 0 or one of -1, weights on both sides of
// 2^31 (the 8-byte arcs' edge), near 2^63 and near the unreached distance
// (distances cut off there), zero cycles, ties, self-loops, parallel edges,
// the sources equal or in different parts. Each graph goes through the
// program's own steps (pack, build, solve) in this process; both distance
// tables and the output bytes must be the reference's, and each switch the
// program takes must be the one its condition names: the monotone queue
// exactly without a negative weight, the 8-byte arcs exactly within
// [0, 2^31), the scan exactly where no weight is negative and no vertex that
// a source reaches lies at the unreached distance. The reference is the
// definition's search taken step by step in exact arithmetic
// (fuzz/split_reference.h), the walk's answer a plain closure.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "fuzz/split_reference.h"

#define main split_main
#include "distance_split/two_source_split.cpp"
#undef main

namespace {

namespace ref = fuzz::split_detail;

struct graph_in {
  i64 n, sou, tar;
  std::vector<edge_in> edges;
};

int failures = 0;

void fail(const graph_in& g, const std::string& what) {
  if (++failures > 10) return;
  std::printf("FAIL %s\n  n %lld, sources %lld %lld, edges:", what.c_str(),
              static_cast<long long>(g.n), static_cast<long long>(g.sou + 1),
              static_cast<long long>(g.tar + 1));
  for (const edge_in& e : g.edges)
    if (&e - g.edges.data() < 40)
      std::printf(" %d-%d:%lld", e.u + 1, e.v + 1, static_cast<long long>(e.w));
  std::printf("%s\n", g.edges.size() > 40 ? " ..." : "");
}

// Whether some vertex that s reaches lies at the unreached distance.
bool cut_off(const ref::graph& lists, i64 s, const std::vector<i64>& d) {
  std::vector<bool> seen(lists.size(), false);
  std::vector<i64> todo{s};
  seen[std::size_t(s)] = true;
  while (!todo.empty()) {
    const i64 v = todo.back();
    todo.pop_back();
    if (d[std::size_t(v)] == ref::unreached) return true;
    for (const ref::arc& a : lists[std::size_t(v)])
      if (!seen[std::size_t(a.to)]) seen[std::size_t(a.to)] = true, todo.push_back(a.to);
  }
  return false;
}

void check(const graph_in& g) {
  // The program, from the tables' start-up state (res is only ever set).
  n = g.n, m = i64(g.edges.size()), sou = g.sou, tar = g.tar;
  take_tables();
  std::memset(res, 0, maxn * sizeof *res);
  pack(g.edges);
  build();
  const bool apart_now = solve();
  std::string out;
  if (apart_now) {
    for (i64 i = 0; i < n; ++i) out += char('0' + res[i]), out += ' ';
    out += '\n';
  } else {
    out = "-1\n";
  }

  ref::graph lists(std::size_t(g.n));
  bool neg = false, fits = true;
  for (const edge_in& e : g.edges) {
    lists[std::size_t(e.u)].push_back({e.v, e.w});
    lists[std::size_t(e.v)].push_back({e.u, e.w});
    neg = neg || e.w < 0;
    fits = fits && e.w >= 0 && e.w < (i64(1) << 31);
  }
  const std::vector<i64> da = ref::search(lists, g.sou), db = ref::search(lists, g.tar);
  const std::string want = ref::answer(lists, da, db, g.sou, g.tar);
  const bool scan = !neg && !cut_off(lists, g.sou, da) && !cut_off(lists, g.tar, db);

  if (out != want) fail(g, "printed " + out.substr(0, 60) + " not " + want.substr(0, 60));
  for (i64 i = 0; i < n; ++i)
    if (dista[i] != da[std::size_t(i)] || distb[i] != db[std::size_t(i)]) {
      fail(g, "distances of vertex " + std::to_string(i + 1) + ": " + std::to_string(dista[i]) +
                  " " + std::to_string(distb[i]) + ", not " + std::to_string(da[std::size_t(i)]) +
                  " " + std::to_string(db[std::size_t(i)]));
      break;
    }
  if (negative != neg)
    fail(g, negative ? "the ordered search without a negative weight"
                     : "the monotone queue with a negative weight");
  if (compact != fits)
    fail(g, compact ? "8-byte arcs for a weight outside [0, 2^31)"
                    : "12-byte arcs where every weight fits [0, 2^31)");
  if (by_scan() != scan)
    fail(g, scan ? "the walk where the scan gives its answer" : "the scan where it may not");
}

constexpr i64 top = std::numeric_limits<i64>::max();
constexpr i64 cut = ref::unreached;

// The weights of a class; each draws from a few values around its edges.
const std::vector<std::vector<i64>> classes = {
    {0, 0, 1, 1, 2, 3},              // ties and zero cycles
    {0, 1, 2, 5, 7, 9, -1},          // -1 among them, sometimes
    {0, 1, 2147483646, 2147483647},  // just inside the 8-byte arcs
    {0, 1, 2147483647, 2147483648},  // on both sides of their edge
    {0, 1, top / 2, top - 1, top},   // sums past 2^63 - 1
    {0, 1, cut / 2, cut / 2 - 1, cut - 1, cut, cut + 1, 3 * cut / 4},  // the unreached distance
    {-6, -1, 0, 0, 1, 3, 8},                                           // signed
    {cut / 2, cut / 2 + 1, -1, 0},  // cut off, or one step back below
};

// A graph of n vertices whose edges stay within a random block (the rest
// out of reach), its weights from the class; self-loops and parallel edges
// come up by chance, the sources are equal one time in ten.
graph_in random_graph(std::mt19937_64& rng, i64 count, i64 edges, const std::vector<i64>& weights,
                      bool one_negative) {
  auto pick = [&](i64 lo, i64 hi) { return std::uniform_int_distribution<i64>(lo, hi)(rng); };
  graph_in g{count, pick(0, count - 1), 0, {}};
  g.tar = pick(0, 9) == 0 ? g.sou : pick(0, count - 1);
  const i64 block = pick(1, count);
  for (i64 i = 0; i < edges; ++i) {
    const i64 a = pick(0, block - 1), b = pick(0, 9) == 0 ? a : pick(0, block - 1);
    i64 w = weights[std::size_t(pick(0, i64(weights.size()) - 1))];
    if (w < 0 && one_negative) w = 0;
    g.edges.push_back({std::int32_t(a), std::int32_t(b), w});
  }
  if (one_negative && !g.edges.empty() && pick(0, 1) == 0)
    g.edges[std::size_t(pick(0, i64(g.edges.size()) - 1))].w = -1;
  return g;
}

// Random weights below `most`, on a connected random graph, so that the
// queue meets many distances and each of its buckets.
graph_in large(std::mt19937_64& rng, i64 count, i64 extra, i64 most) {
  auto pick = [&](i64 lo, i64 hi) { return std::uniform_int_distribution<i64>(lo, hi)(rng); };
  graph_in g{count, pick(0, count - 1), pick(0, count - 1), {}};
  for (i64 v = 1; v < count; ++v)
    g.edges.push_back({std::int32_t(v), std::int32_t(pick(0, v - 1)), pick(0, most)});
  for (i64 i = 0; i < extra; ++i)
    g.edges.push_back(
        {std::int32_t(pick(0, count - 1)), std::int32_t(pick(0, count - 1)), pick(0, most)});
  return g;
}

}  // namespace

int main() {
  std::mt19937_64 rng(20270104);
  int graphs = 0;
  for (int round = 0; round < 250; ++round)
    for (std::size_t c = 0; c < classes.size(); ++c)
      for (const bool one_negative : {false, true}) {
        const i64 count = std::uniform_int_distribution<i64>(1, 9)(rng);
        const i64 edges = std::uniform_int_distribution<i64>(0, 3 * count)(rng);
        check(random_graph(rng, count, edges, classes[c], one_negative && c != 1 && c != 6));
        ++graphs;
      }
  // Two parts joined by one edge whose weight cuts off the far part, or one
  // less: the scan is taken exactly when the far part is reached.
  for (const i64 w : {cut - 2, cut - 1, cut, cut + 1, top})
    for (const bool across : {false, true}) {
      graph_in g{4, 0, across ? 3 : 1, {{0, 1, 1}, {1, 2, 1}, {2, 3, w}}};
      if (w > cut - 2) g.edges[1].w = 0;
      check(g), ++graphs;
    }
  for (const i64 most :
       {i64(0), i64(7), i64(1000000000), i64(2147483647), i64(2147483648), i64(1) << 40, cut / 100})
    for (const i64 count : {i64(300), i64(3000)})
      check(large(rng, count, 2 * count, most)), ++graphs;
  std::printf("%d graphs, %d failures\n", graphs, failures);
  return failures == 0 ? 0 : 1;
}
