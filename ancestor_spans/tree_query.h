// The text format that ancestor_span_jump and ancestor_span_queue share, and
// what both build from it: the checked edges of a case and their adjacency
// lists.
//
// Input: t, then per test case n, k and n - 1 edge triples u v w (vertices
// 1-based, either orientation, any order); the tree is rooted at vertex 1.
// Output: per case one line holding the span of vertices 2..n, each followed
// by one blank, then a line feed and a flush.
//
// Out-of-format input is a fault: the reader throws, the deep-stack runner
// prints "program: what is wrong (test case N)" and the program exits with
// status 1, keeping the lines of the cases completed before.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/int_token.h"
#include "common/packed_lists.h"

namespace tree_query {

// 1-based number of the case being read; 0 while reading t.
inline std::int64_t case_no = 0;

[[noreturn]] inline void fail(const std::string& what) {
  if (case_no == 0) throw std::runtime_error(what);
  throw std::runtime_error(what + " (test case " + std::to_string(case_no) + ")");
}

// Reads one token as an integer of type T (see int_token.h).
template <class T>
T read(const char* field) {
  T x;
  if (int_token::read(x) == int_token::result::ok) return x;
  fail(std::string(field) + " is missing or not a " +
       std::to_string(std::numeric_limits<T>::digits + 1) + "-bit integer");
}

inline void check_vertex(std::int64_t x, std::int64_t n, const char* field) {
  if (x < 1 || x > n)
    fail(std::string(field) + " = " + std::to_string(x) + " is not a vertex 1.." + std::to_string(n));
}

// Reads the n - 1 edges of a case, endpoints as integers of type V that must
// lie in 1..n. All are read before anything is built from them, so that the
// cache misses of building the lists stay out of the parsing loop, where they
// would stall it. Room is made up front for at most a 200,200-vertex case, so
// memory follows the input rather than the n it claims.
template <class V>
std::vector<packed_lists::edge_in> read_edges(V n) {
  std::vector<packed_lists::edge_in> edges;
  edges.reserve(static_cast<std::size_t>(std::min<std::int64_t>(n - 1, 200199)));
  for (V i = 1; i < n; ++i) {
    V u = read<V>("u");
    V v = read<V>("v");
    std::int64_t w = read<std::int64_t>("w");
    check_vertex(u, n, "u");
    check_vertex(v, n, "v");
    edges.push_back({std::int32_t(u - 1), std::int32_t(v - 1), w});
  }
  return edges;
}

// Fails the case unless the edges form a tree on vertices 0..n-1. n - 1 edges
// do exactly when none joins two vertices already connected (union-find).
inline void check_tree(std::int64_t n, const std::vector<packed_lists::edge_in>& edges) {
  std::vector<std::int32_t> up(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < std::int32_t(n); ++i) up[i] = i;
  auto root = [&](std::int32_t x) {
    while (up[x] != x) x = up[x] = up[up[x]];
    return x;
  };
  for (const packed_lists::edge_in& e : edges) {
    std::int32_t a = root(e.u), b = root(e.v);
    if (a == b) fail("the edges do not form a tree");
    up[a] = b;
  }
}

// Writes one case's line: every value followed by a blank, then the flushed
// line feed.
template <class It>
void write_line(It first, It last) {
  for (; first != last; ++first) std::cout << *first << ' ';
  std::cout << std::endl;
  console::check_output();
}

}  // namespace tree_query
