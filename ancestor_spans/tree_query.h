// The text format that ancestor_span_jump and ancestor_span_queue share, and
// what both build from it: the checked edges of a case and their adjacency
// lists.
//
// Input: t, then per test case n, k and n - 1 edge triples u v w (vertices
// 1-based, either orientation, any order); the tree is rooted at vertex 1.
// Output: per case one line holding the span of vertices 2..n, each followed
// by one blank, then a line feed and a flush.
//
// Out-of-format input is a fault, found in input order: the reader throws,
// console::run prints "program: what is wrong (test case N)" (no number for a
// fault in t) and the program exits with status 1, keeping the lines of the
// cases completed before. A read error or a failed allocation inside a case
// carries the case number too.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/fault_line.h"
#include "common/int_token.h"
#include "common/packed_lists.h"

namespace tree_query {

// The vertices of the largest case the two programs are built for:
// ancestor_span_jump's tables hold this many (its maxn), and
// ancestor_span_queue, whose tables follow each case, takes larger ones but
// makes room up front for no more edges than such a case has.
constexpr std::int64_t largest_n = 200200;

// A fault of the input, its message complete with the case number.
struct fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// 1-based number of the case being read; 0 while reading t.
inline std::int64_t case_no = 0;

[[noreturn]] inline void fail(const std::string& what) {
  if (case_no == 0) throw fault(what);
  throw fault(what + " (test case " + std::to_string(case_no) + ")");
}

// Runs the reading and the work of case c. Whatever stops it (a fault, a read
// error, an allocation or a walk's stack that cannot be had) is reported as
// that case's fault.
template <class F>
void in_case(std::int64_t c, F&& body) {
  case_no = c;
  try {
    body();
  } catch (const fault&) {
    throw;
  } catch (const std::exception&) {
    fail(console::describe_current());
  }
}

// Where a field is, for its fault line: "k", or "u of edge 4".
inline std::string where(const char* field, std::int64_t edge) {
  return edge == 0 ? field : std::string(field) + " of edge " + std::to_string(edge);
}

// Reads one token as an integer of type T (see int_token.h), the field of
// the edge-th edge, or of no edge when edge is 0.
template <class T>
T read(const char* field, std::int64_t edge = 0) {
  T x;
  const int_token::result got = int_token::read(x);
  if (got == int_token::result::ok) return x;
  fail(fault_line::token(where(field, edge), got, std::numeric_limits<T>::digits + 1));
}

// Refuses x for the field unless it is at least `least`.
inline void check_least(std::int64_t x, std::int64_t least, const char* field, std::int64_t edge) {
  if (x < least)
    fail(fault_line::make(where(field, edge), std::to_string(x),
                          "at least " + std::to_string(least)));
}

inline void check_vertex(std::int64_t x, std::int64_t n, const char* field, std::int64_t edge) {
  if (x < 1 || x > n)
    fail(fault_line::make(where(field, edge), std::to_string(x),
                          "a vertex 1 to " + std::to_string(n)));
}

// The fault of the edges[i], which joins two vertices already connected.
[[noreturn]] inline void fail_cycle(const std::vector<packed_lists::edge_in>& edges,
                                    std::size_t i) {
  fail("edge " + std::to_string(i + 1) + " (" + std::to_string(edges[i].u + 1) + " " +
       std::to_string(edges[i].v + 1) + ") closes a cycle");
}

// Union-find over the vertices 0..size-1: join() tells whether two vertices
// were still apart, and then connects them.
class forest {
  // up[x] is x's parent, or, for a root, minus the size of its tree: the
  // smaller tree goes below the larger, which keeps the paths short.
  std::vector<std::int32_t> up;

  std::int32_t root(std::int32_t x) {
    while (up[std::size_t(x)] >= 0) {
      const std::int32_t u = up[std::size_t(x)];
      if (up[std::size_t(u)] < 0) return u;
      x = up[std::size_t(x)] = up[std::size_t(u)];
    }
    return x;
  }

 public:
  explicit forest(std::size_t size) : up(size, -1) {}
  bool join(std::int32_t a, std::int32_t b) {
    a = root(a), b = root(b);
    if (a == b) return false;
    if (up[std::size_t(a)] > up[std::size_t(b)]) std::swap(a, b);
    up[std::size_t(a)] += up[std::size_t(b)];
    up[std::size_t(b)] = a;
    return true;
  }
};

// n - 1 edges on n vertices form a tree exactly when none joins two vertices
// already connected. That is checked once all are read, on a table of n.
inline void check_tree(std::int64_t n, const std::vector<packed_lists::edge_in>& edges) {
  forest f{std::size_t(n)};
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (!f.join(edges[i].u, edges[i].v)) fail_cycle(edges, i);
}

// When the reading of the edges stops early, the edges read so far may
// already close a cycle, which comes first in the input. They are checked on
// their own endpoints, renumbered densely, so that memory follows what was
// read and not the n the case claims.
inline void check_prefix(const std::vector<packed_lists::edge_in>& edges) {
  std::vector<std::int32_t> ends;
  ends.reserve(2 * edges.size());
  for (const packed_lists::edge_in& e : edges) ends.push_back(e.u), ends.push_back(e.v);
  std::sort(ends.begin(), ends.end());
  ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
  auto id = [&](std::int32_t x) {
    return std::int32_t(std::lower_bound(ends.begin(), ends.end(), x) - ends.begin());
  };
  forest f{ends.size()};
  for (std::size_t i = 0; i < edges.size(); ++i)
    if (!f.join(id(edges[i].u), id(edges[i].v))) fail_cycle(edges, i);
}

// Reads the n - 1 edges of a case, endpoints as integers of type V that must
// lie in 1..n and weights of at least min_w, and checks that they form a
// tree. Faults are found in input order: u, v, then whether the edge closes a
// cycle, then w.
template <class V>
std::vector<packed_lists::edge_in> read_edges(V n, std::int64_t min_w) {
  std::vector<packed_lists::edge_in> edges;
  // Room for at most the largest case, so that memory follows the input
  // rather than the n it claims.
  try {
    edges.reserve(static_cast<std::size_t>(std::min<std::int64_t>(n - 1, largest_n - 1)));
  } catch (const std::bad_alloc&) {
    // Read on without the room: a fault early in the input is still the one
    // reported, not the room taken for what follows it.
  }
  try {
    for (V i = 1; i < n; ++i) {
      V u = read<V>("u", i);
      check_vertex(u, n, "u", i);
      V v = read<V>("v", i);
      check_vertex(v, n, "v", i);
      edges.push_back({std::int32_t(u - 1), std::int32_t(v - 1), 0});
      std::int64_t w = read<std::int64_t>("w", i);
      check_least(w, min_w, "w", i);
      edges.back().w = w;
    }
  } catch (...) {
    // The reading stopped early: the edges read so far may already close a
    // cycle, which comes first in the input.
    check_prefix(edges);
    throw;
  }
  // The tree is checked after the last edge, so that the cache misses of the
  // union-find stay out of the parsing loop, where they would stall it.
  check_tree(n, edges);
  return edges;
}

}  // namespace tree_query
