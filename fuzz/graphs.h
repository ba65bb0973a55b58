// Valid inputs of two_source_split built from fuzz choices (instance.h): a
// graph of a chosen shape and size, weights from the values where distances
// tie, saturate or meet the unreached value, and two sources.
//
// Shapes: path, cycle, random tree with extra edges, grid, star, two parts
// apart, a dense graph on a few hundred vertices, a ladder (a path with
// chords that improve distances again and again), a fan (a first layer of
// tens of thousands queued at once, a second layer reached below them). On top: self-loops and
// parallel edges. Vertex numbers are kept, reversed or shuffled (equal
// distances leave the queue by vertex number), edges listed as made,
// reversed or shuffled, in either orientation. Weights come from a palette
// of up to four classes (1, 0, small, one constant for ties, small
// negative, near 2^31, 2^32, 2^62, 2^63 and 10^16, the most negative ones,
// any 64-bit value); the sources at the two ends, anywhere, equal, adjacent
// or in different parts. Some inputs give m <= 0 and no edges.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "fuzz/instance.h"

namespace fuzz {

namespace graph_detail {

using i64 = std::int64_t;
constexpr i64 top = std::numeric_limits<i64>::max();
constexpr i64 bottom = std::numeric_limits<i64>::min();

inline i64 weight(choices& c, unsigned cls, i64 tie) {
  const i64 near = i64(c.random_below(3)) - 1;
  switch (cls % 14) {
    case 0:
      return 1;
    case 1:
      return 0;
    case 2:
      return 2 + i64(c.random_below(20));
    case 3:
      return tie;
    case 4:
      return -1 - i64(c.random_below(5));
    case 5:
      return (i64(1) << 31) + near;
    case 6:
      return (i64(1) << 32) + near;
    case 7:
      return (i64(1) << 62) + near;
    case 8:
      return top - i64(c.random_below(2));
    case 9:
      return bottom + i64(c.random_below(2));
    case 10:
      return 10000000000000000 + near;
    case 11:
      return -(i64(1) << 62);
    case 12:
      return i64(c.random_below(1000000));
    default:
      return i64(c.random());
  }
}

}  // namespace graph_detail

// A graph of at most max_n vertices.
inline void write_graph(choices& c, writer& out, std::int64_t max_n) {
  using namespace graph_detail;
  const i64 n = skewed_size(c, max_n);
  std::vector<std::array<i64, 3>> edges;  // 0-based endpoints, weight
  const i64 tie = 1 + i64(c.byte() % 7);
  i64 palette[4];
  unsigned share[4], total = 0;
  const std::size_t colours = 1 + c.byte() % 4;
  for (std::size_t i = 0; i < colours; ++i) {
    palette[i] = weight(c, c.byte(), tie);
    share[i] = i == 0 ? 40 + c.byte() % 200 : 1 + c.byte() % 40;
    total += share[i];
  }
  auto w = [&]() {
    unsigned x = unsigned(c.random_below(total));
    std::size_t j = 0;
    while (x >= share[j]) x -= share[j++];
    return palette[j];
  };
  auto add = [&](i64 a, i64 b) { edges.push_back({a, b, w()}); };
  i64 half = n;  // the first vertex of the second part, for shape 5
  switch (c.pick({10, 5, 12, 6, 4, 4, 4, 5, 6})) {
    case 0:
      for (i64 v = 1; v < n; ++v) add(v - 1, v);
      break;
    case 1:
      for (i64 v = 1; v < n; ++v) add(v - 1, v);
      if (n > 2) add(n - 1, 0);
      break;
    case 2: {
      for (i64 v = 1; v < n; ++v) add(i64(c.random_below(std::uint64_t(v))), v);
      const i64 extra = n * i64(c.byte() % 33) / 16;
      for (i64 i = 0; i < extra; ++i)
        add(i64(c.random_below(std::uint64_t(n))), i64(c.random_below(std::uint64_t(n))));
      break;
    }
    case 3: {
      const i64 width = std::max<i64>(1, std::min<i64>(n, 1 + c.below(1024)));
      for (i64 v = 0; v < n; ++v) {
        if (v % width != width - 1 && v + 1 < n) add(v, v + 1);
        if (v + width < n) add(v, v + width);
      }
      break;
    }
    case 4:
      for (i64 v = 1; v < n; ++v) add(0, v);
      break;
    case 5:
      half = std::max<i64>(1, n / 2);
      for (i64 v = 1; v < n; ++v)
        if (v != half) add(v - 1, v);
      break;
    case 6: {
      const i64 edges_per = 1 + c.byte() % 16;
      const i64 few = std::min<i64>(n, 400);
      for (i64 i = 0; i < few * edges_per; ++i)
        add(i64(c.random_below(std::uint64_t(few))), i64(c.random_below(std::uint64_t(few))));
      break;
    }
    case 7:
      for (i64 v = 1; v < n; ++v) {
        add(v - 1, v);
        if (v >= 2 && c.random_chance(500)) add(v - 2, v);
      }
      break;
    default: {
      // A fan: vertex 1 joined to a first layer of a quarter to three
      // quarters of the vertices by weights spread over 10^9, each of them
      // joined on to the second layer by weights of at most 8. The first
      // search queues the whole first layer at once (past 100,000 entries
      // for the largest n), and every step from it then queues a distance
      // below nearly all of those still waiting, which climbs the heap. The
      // last vertex stays apart, the second source when the sources are the
      // ends: then every vertex the first search fails to reach is a 0.
      const i64 fanned = n - 1;
      const i64 layer = std::max<i64>(1, (fanned - 1) * i64(1 + c.byte() % 3) / 4);
      const i64 second = fanned - 1 - layer;
      for (i64 v = 1; v <= layer && v < fanned; ++v)
        edges.push_back({0, v, 1000 + i64(c.random_below(1000000000))});
      for (i64 v = 1; v <= layer && second > 0; ++v)
        edges.push_back({v, layer + 1 + (v - 1) % second, 1 + i64(c.random_below(8))});
      break;
    }
  }
  for (std::size_t i = 0, loops = c.byte() % 4 == 0 ? 1 + c.byte() % 8 : 0; i < loops; ++i) {
    const i64 v = i64(c.random_below(std::uint64_t(n)));
    add(v, v);
  }
  for (std::size_t i = 0, twins = c.byte() % 4 == 0 ? 1 + c.byte() % 8 : 0;
       i < twins && !edges.empty(); ++i) {
    const auto e = edges[c.index(edges.size())];
    add(e[0], e[1]);
  }
  // Values at chosen edges: a saturating sum a few hundred edges down a path.
  for (std::size_t i = 0, places = c.byte() % 3; i < places && !edges.empty(); ++i) {
    const std::uint64_t where =
        c.chance(50) ? c.below(2048) : c.below(1 << 16) * edges.size() >> 16;
    edges[std::size_t(where % edges.size())][2] = weight(c, c.byte(), tie);
  }

  i64 s1 = 0, s2 = n - 1;  // the two ends, in half the choices
  switch (c.byte() % 8) {
    case 1:
      s1 = i64(c.random_below(std::uint64_t(n))), s2 = i64(c.random_below(std::uint64_t(n)));
      break;
    case 2:
      s2 = s1 = i64(c.random_below(std::uint64_t(n)));
      break;
    case 3:
      if (!edges.empty()) {
        const auto& e = edges[c.index(edges.size())];
        s1 = e[0], s2 = e[1];
      }
      break;
    case 4:
      s1 = 0, s2 = std::min(half, n - 1);
      break;
    case 5:
    case 6:
      std::swap(s1, s2);
      break;
  }

  std::vector<i64> label(static_cast<std::size_t>(n));
  std::iota(label.begin(), label.end(), 0);
  c.arrange(label, 3);
  c.arrange(edges, 3);
  const unsigned orientation = c.byte() % 3;
  const bool no_edges = c.byte() % 16 == 0;

  out.num(n);
  out.num(no_edges ? -i64(c.byte() % 2) : i64(edges.size()));
  out.end_item();
  if (!no_edges)
    for (const auto& e : edges) {
      i64 a = label[std::size_t(e[0])] + 1, b = label[std::size_t(e[1])] + 1;
      if (orientation == 1 || (orientation == 2 && c.random() % 2)) std::swap(a, b);
      out.num(a);
      out.num(b);
      out.num(e[2]);
      out.end_item();
    }
  out.num(label[std::size_t(s1)] + 1);
  out.num(label[std::size_t(s2)] + 1);
}

}  // namespace fuzz
