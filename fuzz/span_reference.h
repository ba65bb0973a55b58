// What a span program must print for an input, written from the definition:
// the span of x is the largest s such that every prefix product w1 ... wj of
// the weights on its root path, j <= s, is at most k, the products taken as
// exact integers whatever the weights (0, negative, past 64 bits).
//
// The spans come from a walk that keeps the root path of the current vertex
// in a segment tree indexed by depth. A node covers a stretch of the path and
// holds, for its edges read upwards, their product and the largest and
// least of their prefix products; the climb from a vertex then takes whole
// stretches whose prefix products, times the product so far, all stay
// within k, and goes down into the first one that does not. The largest
// prefix matters after a positive product, the least after a negative one.
// Nothing is skipped by weight: every edge counts through its stretch.
//
// Values are exact integers held as a sign and a magnitude that saturates at
// 2^63: a nonzero integer factor never shrinks a magnitude, so a value of
// 2^63 or more stays beyond every 64-bit k (above it when positive, at or
// below it when negative) under any later nonzero factor, and which of two
// such values is the larger never changes a comparison with k.
// unit_references.cpp checks these spans against the plain climb, one edge
// at a time with unbounded products, on small trees.
//
// Faults, in input order, by field: a token missing or no integer of the
// field's width, n outside 1..max_n, a vertex outside 1..n, an edge that
// closes a cycle (found after its v, before its w), a weight below min_w.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "fuzz/tokens.h"

namespace fuzz {

struct span_format {
  std::int64_t lo, hi;  // range of t, n, u and v
  std::int64_t max_n;
  std::int64_t min_w;
};

struct span_expectation {
  std::string out;  // the lines of the cases completed before any fault
  bool fault = false;
  std::int64_t fault_case = 0;  // 1-based; 0 for a fault in t
  std::string field;            // "t", "n", "k", "u", "v", "w", or "edge" for a cycle
  std::int64_t largest_n = 0;   // largest n of a case that passed its range check
};

namespace span_detail {

// A value of the products: sign -1, 0 or 1 and a magnitude in 1..2^63 when
// the sign is not 0, where 2^63 stands for "2^63 or more".
struct value {
  int sign = 1;
  std::uint64_t mag = 1;
};

constexpr std::uint64_t cap = std::uint64_t(1) << 63;

inline value of(std::int64_t w) {
  if (w == 0) return {0, 0};
  return {w < 0 ? -1 : 1, w < 0 ? std::uint64_t(0) - std::uint64_t(w) : std::uint64_t(w)};
}

inline value times(const value& a, const value& b) {
  if (a.sign == 0 || b.sign == 0) return {0, 0};
  std::uint64_t mag;
  if (__builtin_mul_overflow(a.mag, b.mag, &mag) || mag > cap) mag = cap;
  return {a.sign * b.sign, mag};
}

inline bool less(const value& a, const value& b) {
  if (a.sign != b.sign) return a.sign < b.sign;
  return a.sign > 0 ? a.mag < b.mag : a.sign < 0 ? a.mag > b.mag : false;
}

inline bool above(const value& a, std::int64_t k) {
  if (a.sign == 0) return 0 > k;
  if (a.sign > 0) return a.mag == cap || std::int64_t(a.mag) > k;
  return a.mag < cap && -std::int64_t(a.mag) > k;
}

// A stretch of the root path read upwards: the product of its weights and
// the largest and least of its prefix products.
struct stretch {
  value prod, hi, lo;
};

// The stretch a, then b above it.
inline stretch join(const stretch& a, const stretch& b) {
  stretch r;
  r.prod = times(a.prod, b.prod);
  const value up = times(a.prod, b.hi), down = times(a.prod, b.lo);
  const value& big = a.prod.sign < 0 ? down : up;
  const value& small = a.prod.sign < 0 ? up : down;
  r.hi = less(a.hi, big) ? big : a.hi;
  r.lo = less(small, a.lo) ? small : a.lo;
  return r;
}

// The path's edges by depth: position d holds the edge from the vertex at
// depth d to its parent, 1 <= d <= height.
class path_tree {
  std::size_t size = 1;
  std::vector<stretch> node;  // node 1 covers positions 0 .. size - 1

  // Takes the stretch of positions [l, r] of node i, the part at or below
  // depth d, from the top of the climb: p is the product so far, taken the
  // count of edges passed. True when a prefix product went above k there.
  bool climb(std::size_t i, std::size_t l, std::size_t r, std::size_t d, value& p,
             std::int64_t& taken, std::int64_t k) const {
    if (l > d || r == 0) return false;  // position 0 holds no edge
    if (l >= 1 && r <= d) {
      const stretch& s = node[i];
      const bool over = p.sign == 0 ? 0 > k : above(times(p, p.sign > 0 ? s.hi : s.lo), k);
      if (!over) {
        p = times(p, s.prod);
        taken += std::int64_t(r - l + 1);
        return false;
      }
      if (l == r) return true;
    }
    const std::size_t m = (l + r) / 2;
    // Upwards is from the deeper positions to the shallower.
    return climb(2 * i + 1, m + 1, r, d, p, taken, k) || climb(2 * i, l, m, d, p, taken, k);
  }

 public:
  explicit path_tree(std::size_t height) {
    while (size < height + 1) size *= 2;
    node.assign(2 * size, stretch{});
  }
  void set(std::size_t d, std::int64_t w) {
    std::size_t i = size + d;
    node[i] = {of(w), of(w), of(w)};
    for (i /= 2; i >= 1; i /= 2) node[i] = join(node[2 * i + 1], node[2 * i]);
  }
  // The span of the vertex at depth d on the path as it stands.
  std::int64_t span(std::size_t d, std::int64_t k) const {
    if (d == 0) return 0;
    value p;
    std::int64_t taken = 0;
    climb(1, 0, size - 1, d, p, taken, k);
    return taken;
  }
};

// Connectivity of the edges read so far, over vertices 0..n-1 of a case that
// may claim far more vertices than it has edges.
class components {
  std::vector<std::int64_t> dense;
  std::unordered_map<std::int64_t, std::int64_t> sparse;
  bool small;

  std::int64_t up(std::int64_t x) {
    if (small) return dense[std::size_t(x)];
    auto it = sparse.find(x);
    return it == sparse.end() ? x : it->second;
  }
  void set(std::int64_t x, std::int64_t y) {
    if (small)
      dense[std::size_t(x)] = y;
    else
      sparse[x] = y;
  }
  std::int64_t root(std::int64_t x) {
    while (up(x) != x) {
      set(x, up(up(x)));
      x = up(x);
    }
    return x;
  }

 public:
  explicit components(std::int64_t n) : small(n <= (std::int64_t(1) << 21)) {
    if (small) {
      dense.resize(std::size_t(n));
      std::iota(dense.begin(), dense.end(), 0);
    }
  }
  bool join(std::int64_t a, std::int64_t b) {
    a = root(a), b = root(b);
    if (a == b) return false;
    set(a, b);
    return true;
  }
};

struct edge {
  std::int64_t u, v, w;
};

// The spans of vertices 2..n of a tree, as one output line.
inline std::string spans(std::int64_t n, std::int64_t k, const std::vector<edge>& edges) {
  const std::size_t count = std::size_t(n);
  std::vector<std::size_t> first(count + 1, 0);
  for (const edge& e : edges) ++first[std::size_t(e.u)], ++first[std::size_t(e.v)];
  for (std::size_t i = 0, sum = 0; i <= count; ++i) {
    const std::size_t here = i < count ? first[i] : 0;
    first[i] = sum;
    sum += here;
  }
  std::vector<std::size_t> fill(first.begin(), first.end() - 1);
  std::vector<std::pair<std::int64_t, std::int64_t>> adj(2 * edges.size());
  for (const edge& e : edges) {
    adj[fill[std::size_t(e.u)]++] = {e.v, e.w};
    adj[fill[std::size_t(e.v)]++] = {e.u, e.w};
  }
  // Depths first, breadth-first from the root, for the height.
  std::vector<std::int64_t> depth(count, -1), order{0};
  depth[0] = 0;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::size_t x = std::size_t(order[i]);
    for (std::size_t j = first[x]; j < first[x + 1]; ++j) {
      const std::size_t y = std::size_t(adj[j].first);
      if (depth[y] < 0) depth[y] = depth[x] + 1, order.push_back(adj[j].first);
    }
  }
  path_tree path{static_cast<std::size_t>(depth[std::size_t(order.back())])};
  // Depth first, without recursion: a vertex's edge is put at its depth when
  // it is entered, which leaves the positions above it holding its root path.
  std::vector<std::int64_t> span(count, 0);
  std::vector<std::pair<std::size_t, std::size_t>> stack{{0, first[0]}};
  while (!stack.empty()) {
    auto& [x, next] = stack.back();
    if (next == first[x + 1]) {
      stack.pop_back();
      continue;
    }
    const auto [y, w] = adj[next++];
    const std::size_t v = std::size_t(y);
    if (depth[v] != depth[x] + 1) continue;  // the parent
    const std::size_t d = std::size_t(depth[v]);
    path.set(d, w);
    span[v] = path.span(d, k);
    stack.push_back({v, first[v]});
  }
  std::string line;
  for (std::size_t x = 1; x < count; ++x) line += std::to_string(span[x]) + ' ';
  return line + '\n';
}

}  // namespace span_detail

inline span_expectation expect_spans(const std::string& input, const span_format& f) {
  using namespace span_detail;
  span_expectation e;
  tokens in(input);
  auto fault = [&](std::int64_t c, const char* field) {
    e.fault = true, e.fault_case = c, e.field = field;
    return e;
  };
  std::int64_t t;
  if (!in.next(f.lo, f.hi, t)) return fault(0, "t");
  for (std::int64_t c = 1; c <= t; ++c) {
    std::int64_t n, k;
    if (!in.next(f.lo, f.hi, n) || n < 1 || n > f.max_n) return fault(c, "n");
    e.largest_n = std::max(e.largest_n, n);
    if (!in.next(i64_lo, i64_hi, k)) return fault(c, "k");
    components parts(n);
    std::vector<edge> edges;
    for (std::int64_t i = 1; i < n; ++i) {
      std::int64_t u, v, w;
      if (!in.next(f.lo, f.hi, u) || u < 1 || u > n) return fault(c, "u");
      if (!in.next(f.lo, f.hi, v) || v < 1 || v > n) return fault(c, "v");
      if (!parts.join(u - 1, v - 1)) return fault(c, "edge");
      if (!in.next(i64_lo, i64_hi, w) || w < f.min_w) return fault(c, "w");
      edges.push_back({u - 1, v - 1, w});
    }
    e.out += spans(n, k, edges);
  }
  return e;
}

// What is wrong with a span program's run on the input, or "".
inline std::string judge_spans(const char* name, const span_expectation& e, int status,
                               const std::string& out, const std::string& err) {
  if (out != e.out) return std::string(name) + " printed\n" + out + "---\nnot\n" + e.out;
  if (!e.fault) {
    if (status != 0 || !err.empty())
      return std::string(name) + " failed: status " + std::to_string(status) + ", " + err;
    return "";
  }
  // A field's name is followed by ":" or " of edge" or " is"; a cycle's
  // line begins "edge N".
  const std::string lead = std::string(name) + ": " + e.field;
  const std::string tail =
      e.fault_case ? " (test case " + std::to_string(e.fault_case) + ")\n" : std::string("\n");
  const bool ok = status == 1 && err.size() >= lead.size() + 1 + tail.size() &&
                  err.compare(0, lead.size(), lead) == 0 &&
                  (err[lead.size()] == ' ' || err[lead.size()] == ':') &&
                  err.compare(err.size() - tail.size(), tail.size(), tail) == 0 &&
                  err.find('\n') == err.size() - 1;
  if (ok) return "";
  return std::string(name) + " ended with status " + std::to_string(status) + " and stderr '" +
         err + "', not a fault of " + e.field + (e.fault_case ? " in case " : " in t") +
         (e.fault_case ? std::to_string(e.fault_case) : "");
}

}  // namespace fuzz
