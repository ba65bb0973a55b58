// What a span program must print for an input, written from the definition:
// the span of x is the largest s such that every prefix product w1 ... wj of
// the weights on its root path, j <= s, is at most k, the products taken as
// exact integers whatever the weights (0, negative, past 64 bits).
//
// A product is kept as a sign and a magnitude that is exact below 2^63 and
// stands for "2^63 or more" at 2^63: a weight of magnitude at least 1 never
// shrinks it, so such a product stays beyond every 64-bit k, above it when
// positive and at or below it when negative. A climb takes at most about 130
// steps: runs of weight 1 repeat the product before them and are jumped; a run of -1 only
// flips the sign, so its first two products decide it; a product of 0 stays
// 0; a product at or below -2^63 stays there until the next weight <= 0.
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

constexpr std::uint64_t beyond = std::uint64_t(1) << 63;

struct product {
  bool negative = false;
  std::uint64_t mag = 1;  // beyond: 2^63 or more
};

inline std::uint64_t magnitude(std::int64_t w) {
  return w < 0 ? std::uint64_t(0) - std::uint64_t(w) : std::uint64_t(w);
}

inline product times(product p, std::int64_t w) {
  if (w == 0 || p.mag == 0) return {false, 0};
  std::uint64_t r;
  if (__builtin_mul_overflow(p.mag, magnitude(w), &r)) r = beyond;
  return {p.negative != (w < 0), std::min(r, beyond)};
}

inline bool above(product p, std::int64_t k) {
  if (p.mag >= beyond) return !p.negative;
  const std::int64_t v = p.negative ? -std::int64_t(p.mag) : std::int64_t(p.mag);
  return v > k;
}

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
  // Breadth-first from the root: parents come before their children.
  std::vector<std::int64_t> parent(count, -1), parw(count, 1), depth(count, 0), order{0};
  std::vector<bool> seen(count, false);
  seen[0] = true;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::size_t x = std::size_t(order[i]);
    for (std::size_t j = first[x]; j < first[x + 1]; ++j) {
      const auto [y, w] = adj[j];
      if (seen[std::size_t(y)]) continue;
      seen[std::size_t(y)] = true;
      parent[std::size_t(y)] = std::int64_t(x), parw[std::size_t(y)] = w;
      depth[std::size_t(y)] = depth[x] + 1;
      order.push_back(y);
    }
  }
  // For each vertex y, going up from y itself: not_one[y] is the first vertex
  // whose parent edge is not 1 (or the root), at_most_0[y] the first whose
  // parent edge is <= 0; for a parent edge of -1, run[y] is the number of -1
  // edges in a row from y and run_top[y] the vertex above the last of them.
  std::vector<std::int64_t> not_one(count, 0), at_most_0(count, 0), run(count, 0),
      run_top(count, 0);
  for (std::size_t i = 1; i < order.size(); ++i) {
    const std::size_t y = std::size_t(order[i]), p = std::size_t(parent[y]);
    not_one[y] = parw[y] != 1 ? std::int64_t(y) : not_one[p];
    at_most_0[y] = parw[y] <= 0 ? std::int64_t(y) : at_most_0[p];
    if (parw[y] == -1) {
      const bool more = p != 0 && parw[p] == -1;
      run[y] = 1 + (more ? run[p] : 0);
      run_top[y] = more ? run_top[p] : std::int64_t(p);
    }
  }
  std::string line;
  for (std::size_t x = 1; x < count; ++x) {
    const std::int64_t d = depth[x];
    std::int64_t span = d;  // the climb reaches the root unless it stops
    product p;
    std::size_t y = x;
    // The product 1 of a first weight-1 edge is checked like any other;
    // after that a weight-1 edge repeats a product already within k.
    if (parw[x] == 1 && above(p, k)) span = 0, y = 0;
    while (y != 0) {
      y = std::size_t(not_one[y]);
      if (y == 0) break;
      const std::int64_t w = parw[y];
      if (w == -1) {
        const product flipped{!p.negative, p.mag};
        if (above(flipped, k)) {
          span = d - depth[y];
          break;
        }
        if (run[y] >= 2 && above(p, k)) {
          span = d - depth[y] + 1;
          break;
        }
        if (run[y] % 2 == 1) p = flipped;
        y = std::size_t(run_top[y]);
        continue;
      }
      p = times(p, w);
      if (above(p, k)) {
        span = d - depth[y];
        break;
      }
      if (p.mag == 0) break;  // every later product is 0 too, within k
      y = std::size_t(parent[y]);
      if (p.negative && p.mag >= beyond) y = std::size_t(at_most_0[y]);
    }
    line += std::to_string(span) + ' ';
  }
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
