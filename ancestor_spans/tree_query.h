// The text format that ancestor_span_jump and ancestor_span_queue share.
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

#include <cctype>
#include <cstdint>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tree_query {

// 1-based number of the case being read; 0 while reading t.
inline std::int64_t case_no = 0;

[[noreturn]] inline void fail(const std::string& what) {
  if (case_no == 0) throw std::runtime_error(what);
  throw std::runtime_error(what + " (test case " + std::to_string(case_no) + ")");
}

// Reads one token as an integer of type T. The token must end at whitespace or
// at the end of input, so "12abc" or "1.5" is rejected rather than split.
template <class T>
T read(const char* field) {
  T x;
  if (std::cin >> x) {
    int c = std::cin.rdbuf()->sgetc();
    if (c == std::char_traits<char>::eof() || std::isspace(c)) return x;
  }
  fail(std::string(field) + " is missing or not a " +
       std::to_string(std::numeric_limits<T>::digits + 1) + "-bit integer");
}

inline void check_vertex(std::int64_t v, std::int64_t n, const char* field) {
  if (v < 1 || v > n) fail(std::string(field) + " = " + std::to_string(v) + " is not a vertex 1.." + std::to_string(n));
}

// Union-find over the vertices of one case. n - 1 edges form a tree exactly
// when none of them joins two vertices that are already connected.
class forest {
  std::vector<std::int32_t> up;

  std::int32_t root(std::int32_t x) {
    while (up[x] != x) x = up[x] = up[up[x]];
    return x;
  }

 public:
  void reset(std::int32_t n) {
    up.resize(n);
    for (std::int32_t i = 0; i < n; ++i) up[i] = i;
  }
  // Joins 0-based a and b; fails the case if they were already connected.
  void join(std::int32_t a, std::int32_t b) {
    a = root(a), b = root(b);
    if (a == b) fail("the edges do not form a tree");
    up[a] = b;
  }
};

// Writes one case's line: every value followed by a blank, then the flushed
// line feed.
template <class It>
void write_line(It first, It last) {
  for (; first != last; ++first) std::cout << *first << ' ';
  std::cout << std::endl;
}

}  // namespace tree_query
