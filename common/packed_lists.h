// Adjacency lists packed into one array, each vertex's list in input order,
// built from the edges as read. Two allocations serve all lists and are kept
// from one build to the next, and a walk finds a list without a pointer
// chase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "common/fast.h"

namespace packed_lists {

// A list entry: the neighbour and the weight in 12 bytes, not the 16 of an
// aligned pair. Lists are built and walked at random places, and a quarter
// less memory there is fewer cache lines and pages to wait for.
#pragma pack(push, 4)
struct arc {
  std::int32_t to;
  std::int64_t w;
};
#pragma pack(pop)

// One edge as read, endpoints 0-based (they fit 32 bits once checked).
struct edge_in {
  std::int32_t u, v;
  std::int64_t w;
};

// The list of x is items[first[x]] .. items[first[x + 1] - 1]; every edge
// sits in both endpoints' lists, a self-loop twice in its vertex's list.
// The bounds are 32-bit: half the memory of size_t, which the random
// accesses of a build and a walk feel. More than 2^32 - 1 entries are
// refused as out of memory (they would take over 48 GiB).
template <class Entry>
class lists {
  std::vector<std::uint32_t> first;
  std::vector<Entry> items;

 public:
  struct list {
    const Entry* from;
    const Entry* to;
    const Entry* begin() const { return from; }
    const Entry* end() const { return to; }
    std::size_t size() const { return std::size_t(to - from); }
    const Entry& operator[](std::size_t i) const { return from[i]; }
  };

  void clear() {
    first.clear();
    items.clear();
  }

  // Degrees are counted two places up, so that after the sums first[x + 1]
  // is where the list of x begins; filling moves it to where that list ends,
  // which is where the list of x + 1 begins. Edges: any sequence of edge_in
  // with size() that a range-for walks, such as a std::vector.
  //
  // The entries are filled at random places: the edge 16 places ahead tells
  // where, so its lines are fetched while the current edge waits on its own.
  template <class Edges>
  void assign(std::int64_t n, const Edges& edges) {
    if (edges.size() > std::numeric_limits<std::uint32_t>::max() / 2) throw std::bad_alloc();
    first.assign(static_cast<std::size_t>(n) + 2, 0);
    for (const edge_in& e : edges) ++first[e.u + 2], ++first[e.v + 2];
    for (std::size_t x = 2; x < first.size(); ++x) first[x] += first[x - 1];
    items.resize(2 * edges.size());
    auto ahead = edges.begin();
    for (int i = 0; i < 16 && ahead != edges.end(); ++i) ++ahead;
    for (const edge_in& e : edges) {
      if (ahead != edges.end()) {
        // The count read here may still move by a few entries: a hint only.
        const edge_in& f = *ahead;
        fast::prefetch_write(items.data() + first[f.u + 1]);
        fast::prefetch_write(items.data() + first[f.v + 1]);
        ++ahead;
      }
      // An Entry of a narrower weight is only ever built from weights that
      // fit it.
      using weight = decltype(Entry::w);
      items[first[e.u + 1]++] = {e.v, static_cast<weight>(e.w)};
      items[first[e.v + 1]++] = {e.u, static_cast<weight>(e.w)};
    }
  }

  // x is a vertex, below the n of assign, so it fits a size_t.
  list operator[](std::int64_t x) const {
    const auto i = static_cast<std::size_t>(x);
    return {items.data() + first[i], items.data() + first[i + 1]};
  }
  // Where the bounds of the list of x are kept, for prefetching.
  const std::uint32_t* bounds(std::int64_t x) const { return &first[static_cast<std::size_t>(x)]; }
};

}  // namespace packed_lists
