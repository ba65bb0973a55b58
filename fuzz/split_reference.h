// What two_source_split must print for an input, written from the
// definition.
//
// Distances: where no weight of the graph is negative, the search the
// definition gives settles every vertex at its true shortest distance, so
// they are computed here by another method: a search with exact sums in two
// 64-bit words (no saturation, no order among equal distances, an entry
// stale when it is no longer its vertex's distance), whose distances of
// 10^16 or more are then the unreached value. With a negative weight the
// answer is whatever the definition's own order makes of it (a vertex is
// settled once, improvements of a settled vertex are kept but its entry is
// skipped), so that search is run as it is defined: a queue whose top is the
// smallest distance, then the larger vertex; every strict improvement
// queued; the current distance used for each arc; 10^16 as unreached, which
// no candidate at or above it replaces. Its candidates are the exact sums,
// changed only when they leave the 64-bit range: to the 64-bit minimum below
// it, the maximum above it. unit_references.cpp checks both against plain
// relaxation and a plain queue on small graphs.
//
// Labels compare the two distances; the sides touch when the second source
// is reachable from the first through vertices of non-zero label. Faults, in
// input order: a token missing or no 64-bit integer, n outside 1..max_n, an
// endpoint or source outside 1..n.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/tokens.h"

namespace fuzz {

namespace split_detail {

using i64 = std::int64_t;
constexpr i64 unreached = 10000000000000000;

struct arc {
  i64 to, w;
};
using graph = std::vector<std::vector<arc>>;

// An integer of two words, hi * 2^64 + lo.
struct wide {
  i64 hi = 0;
  std::uint64_t lo = 0;
};

inline wide widen(i64 x) { return {x < 0 ? -1 : 0, std::uint64_t(x)}; }

inline wide plus(const wide& a, i64 w) {
  wide r;
  r.lo = a.lo + std::uint64_t(w);
  r.hi = a.hi + (w < 0 ? -1 : 0) + (r.lo < a.lo ? 1 : 0);
  return r;
}

inline bool less(const wide& a, const wide& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

// The 64-bit value of a, or the limit on its side when it is out of range.
inline i64 narrow(const wide& a) {
  constexpr std::uint64_t sign = std::uint64_t(1) << 63;
  if (a.hi == 0 && a.lo < sign) return i64(a.lo);
  if (a.hi == -1 && a.lo >= sign) return -i64(~a.lo) - 1;
  return a.hi < 0 ? std::numeric_limits<i64>::min() : std::numeric_limits<i64>::max();
}

// True shortest distances from s for weights >= 0, unreached from 10^16 on.
inline std::vector<i64> shortest(const graph& lists, i64 s) {
  const std::size_t n = lists.size();
  std::vector<wide> d(n);
  std::vector<bool> reached(n, false);
  using item = std::pair<std::pair<i64, std::uint64_t>, i64>;  // ((hi, lo), vertex)
  std::priority_queue<item, std::vector<item>, std::greater<item>> queue;
  d[std::size_t(s)] = {}, reached[std::size_t(s)] = true;
  queue.push({{0, 0}, s});
  while (!queue.empty()) {
    const auto [key, v] = queue.top();
    queue.pop();
    const wide dv{key.first, key.second};
    if (less(d[std::size_t(v)], dv)) continue;  // stale
    for (const arc& a : lists[std::size_t(v)]) {
      const wide c = plus(dv, a.w);
      const std::size_t t = std::size_t(a.to);
      if (!reached[t] || less(c, d[t])) {
        reached[t] = true, d[t] = c;
        queue.push({{c.hi, c.lo}, a.to});
      }
    }
  }
  std::vector<i64> out(n, unreached);
  for (std::size_t v = 0; v < n; ++v)
    if (reached[v] && less(d[v], widen(unreached))) out[v] = narrow(d[v]);
  return out;
}

// The definition's search, step by step.
inline std::vector<i64> search(const graph& lists, i64 s) {
  std::vector<i64> d(lists.size(), unreached);
  std::vector<bool> settled(lists.size(), false);
  // Lower priority: the larger distance, then the smaller vertex.
  auto later = [](const std::pair<i64, i64>& a, const std::pair<i64, i64>& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  };
  std::priority_queue<std::pair<i64, i64>, std::vector<std::pair<i64, i64>>, decltype(later)> queue(
      later);
  d[std::size_t(s)] = 0;
  queue.push({0, s});
  while (!queue.empty()) {
    const std::size_t v = std::size_t(queue.top().second);
    queue.pop();
    if (settled[v]) continue;
    settled[v] = true;
    for (const arc& a : lists[v]) {
      const i64 c = narrow(plus(widen(d[v]), a.w));
      if (c < d[std::size_t(a.to)]) {
        d[std::size_t(a.to)] = c;
        queue.push({c, a.to});
      }
    }
  }
  return d;
}

inline std::vector<i64> distances(const graph& lists, i64 s, bool negative) {
  return negative ? search(lists, s) : shortest(lists, s);
}

// The output for labels from the distances da and db.
inline std::string answer(const graph& lists, const std::vector<i64>& da,
                          const std::vector<i64>& db, i64 sou, i64 tar) {
  const std::size_t n = lists.size();
  std::vector<int> label(n, 0);
  for (std::size_t i = 0; i < n; ++i) label[i] = da[i] < db[i] ? 1 : da[i] > db[i] ? 2 : 0;
  // Reachability through labelled vertices.
  std::vector<bool> seen(n, false);
  std::vector<i64> todo;
  if (label[std::size_t(sou)] != 0) todo.push_back(sou), seen[std::size_t(sou)] = true;
  while (!todo.empty()) {
    const i64 v = todo.back();
    todo.pop_back();
    if (v == tar) return "-1\n";
    for (const arc& x : lists[std::size_t(v)])
      if (!seen[std::size_t(x.to)] && label[std::size_t(x.to)] != 0)
        seen[std::size_t(x.to)] = true, todo.push_back(x.to);
  }
  std::string out;
  for (int l : label) out += char('0' + l), out += ' ';
  return out + '\n';
}

}  // namespace split_detail

struct split_expectation {
  std::string out;
  std::string field;   // the faulty field's name, or "" when there is no fault
  std::int64_t n = 0;  // n once it passed its check
};

inline split_expectation expect_split(const std::string& input, std::int64_t max_n) {
  using namespace split_detail;
  split_expectation e;
  tokens in(input);
  auto fault = [&](std::string field) {
    e.field = std::move(field);
    return e;
  };
  i64 n, m, a, b, w, s1, s2;
  if (!in.next(i64_lo, i64_hi, n) || n < 1 || n > max_n) return fault("n");
  e.n = n;
  if (!in.next(i64_lo, i64_hi, m)) return fault("m");
  graph lists(static_cast<std::size_t>(n));
  bool negative = false;
  for (i64 i = 1; i <= m; ++i) {
    const std::string edge = " of edge " + std::to_string(i);
    if (!in.next(1, n, a)) return fault("a" + edge);
    if (!in.next(1, n, b)) return fault("b" + edge);
    if (!in.next(i64_lo, i64_hi, w)) return fault("w" + edge);
    lists[std::size_t(a - 1)].push_back({b - 1, w});
    lists[std::size_t(b - 1)].push_back({a - 1, w});
    negative = negative || w < 0;
  }
  if (!in.next(1, n, s1)) return fault("the first source");
  if (!in.next(1, n, s2)) return fault("the second source");
  e.out = answer(lists, distances(lists, s1 - 1, negative), distances(lists, s2 - 1, negative),
                 s1 - 1, s2 - 1);
  return e;
}

}  // namespace fuzz
