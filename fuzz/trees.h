// Valid inputs of the tree query format built from fuzz choices (instance.h):
// t cases, each a tree of a chosen shape and size with weights and a limit k
// drawn from the values where products change their behaviour.
//
// Shapes: path, star (rooted at its centre or at a leaf), caterpillar with
// the spine child before or after the legs, broom, random tree of a chosen
// height, random recursive tree, bushy deep tree, comb with two-vertex legs,
// complete b-ary tree, and two where the child with the largest subtree is
// neither the first listed nor the one with the most children: a spine with
// a bush of leaves beside each vertex, and a broom whose handle sits beside
// a star. Vertex numbers are kept, reversed or shuffled (1
// stays the root), edges listed in the order they were made, reversed or
// shuffled, each parent first, child first or either. Weights come from a
// palette of up to four values, each drawn from one class (1, 2, small, 0,
// -1, small negative, near 2^31, 2^32, 2^62 and 2^63, near the square root
// of 2^63, k and its neighbours, powers of two, any 64-bit value), plus up
// to three values placed at chosen vertices (a depth of a few hundred, say);
// now and then most vertices take their parent's weight, which makes long
// chains of one value. k comes from the same classes, -2 to -9 among them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

#include "ancestor_spans/tree_query.h"
#include "fuzz/instance.h"

namespace fuzz {

struct tree_rules {
  std::int64_t max_n;  // of a case
  std::int64_t min_w;  // the least weight the program takes
};

namespace tree_detail {

constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();

// parent[i] < i for i >= 1: the order of generation is an order from the
// root down, and, with the edges listed in it, the order of each vertex's
// children in its list.
inline std::vector<std::int32_t> shape(choices& c, std::int32_t n) {
  std::vector<std::int32_t> parent(std::size_t(n), -1);
  auto at = [&](std::int32_t i) -> std::int32_t& { return parent[std::size_t(i)]; };
  switch (c.pick({12, 5, 14, 6, 12, 5, 6, 14, 3, 8, 4})) {
    case 0:  // path
      for (std::int32_t i = 1; i < n; ++i) at(i) = i - 1;
      break;
    case 1: {  // star, its centre the root or the root's only child
      const bool leaf_root = c.chance(40) && n > 2;
      for (std::int32_t i = 1; i < n; ++i) at(i) = leaf_root && i > 1 ? 1 : 0;
      break;
    }
    case 2: {  // caterpillar, the spine child before or after the legs in each list
      const bool spine_first = c.byte() % 2 == 0;
      const std::int32_t legs = std::int32_t(c.byte() % 4);
      std::int32_t spine = 0, i = 1;
      while (i < n) {
        if (spine_first) {
          const std::int32_t next = i;
          at(i++) = spine;
          for (std::int32_t l = 0; l < legs && i < n; ++l) at(i++) = spine;
          spine = next;
        } else {
          for (std::int32_t l = 0; l < legs && i < n; ++l) at(i++) = spine;
          if (i < n) at(i) = spine, spine = i++;
        }
      }
      break;
    }
    case 3: {  // broom: a handle, then bristles of one or a few vertices
      const std::int32_t handle = std::max<std::int32_t>(
          1, std::int32_t(std::int64_t(n) * std::int64_t(1 + c.byte()) / 257));
      const std::int32_t bristle = 1 + std::int32_t(c.byte() % 3);
      for (std::int32_t i = 1; i < n; ++i)
        at(i) = i <= handle ? i - 1 : (i - handle - 1) % bristle == 0 ? handle : i - 1;
      break;
    }
    case 4: {  // random tree of a chosen height
      std::int32_t h = 1;
      if (n > 1) {
        const unsigned b = c.byte();
        h = b < 128 ? 1 + std::int32_t(b % 128) * 8
                    : std::int32_t(std::int64_t(n - 1) * (b - 127) / 128);
        h = std::clamp<std::int32_t>(h, 1, n - 1);
      }
      std::vector<std::int32_t> depth(std::size_t(n), 0), open;
      open.reserve(std::size_t(n));
      open.push_back(0);
      for (std::int32_t i = 1; i < n; ++i) {
        const std::int32_t p = i <= h ? i - 1 : open[c.index(open.size())];
        at(i) = p;
        depth[std::size_t(i)] = depth[std::size_t(p)] + 1;
        if (depth[std::size_t(i)] < h) open.push_back(i);
      }
      break;
    }
    case 5:  // random recursive: height about log n
      for (std::int32_t i = 1; i < n; ++i) at(i) = std::int32_t(c.random_below(std::uint64_t(i)));
      break;
    case 6: {  // bushy deep: each vertex below one of the few before it
      const std::uint64_t back = 1 + c.byte() % 8;
      for (std::int32_t i = 1; i < n; ++i)
        at(i) =
            i - 1 - std::int32_t(c.random_below(std::min<std::uint64_t>(back, std::uint64_t(i))));
      break;
    }
    case 7: {  // comb: a spine, each vertex of it with a leg of two
      const bool spine_first = c.byte() % 3 != 0;
      std::int32_t spine = 0, i = 1;
      while (i < n) {
        std::int32_t next = -1;
        if (spine_first) next = i, at(i++) = spine;
        if (i < n) at(i) = spine, ++i;
        if (i < n) at(i) = i - 1, ++i;
        if (!spine_first && i < n) next = i, at(i++) = spine;
        if (next < 0) break;
        spine = next;
      }
      break;
    }
    case 8: {  // complete b-ary
      const std::int32_t b = 2 + std::int32_t(c.byte() % 4);
      for (std::int32_t i = 1; i < n; ++i) at(i) = (i - 1) / b;
      break;
    }
    case 9: {
      // A spine with a bush beside each vertex of it: the bush has more
      // children (3 to 6 leaves) than the next spine vertex (2), and is
      // listed before it, after it or either, so the child with the largest
      // subtree is neither the one with the most children nor, where the
      // bush comes first, the first listed.
      const std::int32_t leaves = 3 + std::int32_t(c.byte() % 4);
      const unsigned order = c.byte() % 3;  // bush first, spine first, either
      std::int32_t spine = 0, i = 1;
      while (i < n) {
        const bool bush_first = order == 0 || (order == 2 && c.random() % 2);
        std::int32_t bush = -1, next = -1;
        if (bush_first) bush = i, at(i++) = spine;
        if (i < n) next = i, at(i++) = spine;
        if (!bush_first && i < n) bush = i, at(i++) = spine;
        for (std::int32_t l = 0; l < leaves && i < n && bush > 0; ++l) at(i++) = bush;
        if (next < 0) break;
        spine = next;
      }
      break;
    }
    default: {
      // A broom behind a star: the root's first child is the centre of a
      // star, the most children of any vertex; the handle, a path holding
      // the most vertices, comes after it, or before it.
      const bool handle_first = c.byte() % 2 == 1;
      const std::int32_t star =
          std::max<std::int32_t>(1, (n - 1) / (3 + std::int32_t(c.byte() % 6)));
      std::int32_t i = 1, centre = -1, handle = 0;
      auto add_star = [&] {
        centre = i, at(i++) = 0;
        for (std::int32_t l = 1; l < star && i < n; ++l) at(i++) = centre;
      };
      if (!handle_first) add_star();
      if (i < n) handle = i, at(i++) = 0;
      if (handle_first && i < n) add_star();
      for (std::int32_t prev = handle; i < n && handle > 0; prev = i, ++i) at(i) = prev;
      break;
    }
  }
  return parent;
}

// A weight or a limit of one class; k is the case's limit where known.
inline std::int64_t value(choices& c, unsigned cls, std::int64_t k) {
  const std::int64_t near = std::int64_t(c.random_below(3)) - 1;  // -1, 0 or +1
  switch (cls % 16) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 3 + std::int64_t(c.random_below(8));
    case 3:
      return 0;
    case 4:
      return -1;
    case 5:
      return -2 - std::int64_t(c.random_below(8));
    case 6:
      return (std::int64_t(1) << 31) + near;
    case 7:
      return (std::int64_t(1) << 32) + near;
    case 8:
      return (std::int64_t(1) << 62) + near;
    case 9:
      return top - std::int64_t(c.random_below(2));
    case 10:
      return bottom + std::int64_t(c.random_below(2));
    case 11:
      return (k == top && near > 0) || (k == bottom && near < 0) ? k : k + near;
    case 12:
      return 3037000499 + std::int64_t(c.random_below(2));  // the root of 2^63, rounded
    case 13:
      return -(std::int64_t(1) << (31 + c.random_below(2)));
    case 14:
      return std::int64_t(1) << c.random_below(63);
    default:
      return std::int64_t(c.random());
  }
}

}  // namespace tree_detail

// Writes one case: n, k and the n - 1 edges.
inline void write_tree(choices& c, writer& out, std::int32_t n, const tree_rules& rules) {
  using namespace tree_detail;
  static const unsigned k_classes[] = {1, 2, 14, 6, 7, 8, 9, 0, 15, 2, 12, 4, 10, 3, 5, 13};
  const unsigned kc = k_classes[c.byte() % std::size(k_classes)];
  std::int64_t k = kc == 2 ? 1 + std::int64_t(c.random_below(1000)) : value(c, kc, 0);
  const std::vector<std::int32_t> parent = shape(c, n);

  // The palette: up to four classes, the first drawn most often.
  std::int64_t palette[4];
  unsigned share[4], total = 0;
  const std::size_t colours = 1 + c.byte() % 4;
  for (std::size_t i = 0; i < colours; ++i) {
    std::int64_t w = value(c, c.byte(), k);
    if (w < rules.min_w) w = w == 0 ? 1 : w == -1 ? 2 : w == bottom ? top : -w;
    palette[i] = w;
    share[i] = i == 0 ? 40 + c.byte() % 200 : 1 + c.byte() % 40;
    total += share[i];
  }
  std::vector<std::int64_t> w(std::size_t(n), 0);
  for (std::size_t i = 1; i < w.size(); ++i) {
    unsigned x = unsigned(c.random_below(total));
    std::size_t j = 0;
    while (x >= share[j]) x -= share[j++];
    w[i] = palette[j];
  }
  // Runs: most vertices take their parent's weight, so one value (-1, say)
  // makes chains some hundreds of edges long down every path.
  if (c.byte() % 4 == 3)
    for (std::size_t i = 2; i < w.size(); ++i)
      if (parent[i] != 0 && c.random_chance(950)) w[i] = w[std::size_t(parent[i])];
  // Values at chosen places: a few hundred levels down a path, say.
  for (std::size_t i = 0, places = c.byte() % 4; i < places && n > 1; ++i) {
    const std::uint64_t where =
        c.chance(50) ? c.below(2048) : c.below(1 << 16) * std::uint64_t(n) >> 16;
    std::int64_t x = value(c, c.byte(), k);
    if (x < rules.min_w) x = top - (x & 1);
    w[1 + std::size_t(where % std::uint64_t(n - 1))] = x;
  }

  // Numbering: kept, reversed or shuffled; vertex 0 stays the root.
  std::vector<std::int32_t> label(static_cast<std::size_t>(n));
  std::iota(label.begin(), label.end(), 0);
  switch (c.byte() % 3) {
    case 1:
      std::reverse(label.begin() + 1, label.end());
      break;
    case 2:
      for (std::size_t i = label.size(); i-- > 2;) std::swap(label[i], label[1 + c.index(i)]);
      break;
  }
  std::vector<std::int32_t> order(std::size_t(n > 1 ? n - 1 : 0));
  std::iota(order.begin(), order.end(), 1);
  c.arrange(order, 4);  // kept twice as often: each list then holds the children as made
  const unsigned orientation = c.byte() % 3;  // parent first, child first, either

  out.num(n);
  out.num(k);
  out.end_item();
  for (std::int32_t i : order) {
    std::int64_t a = label[std::size_t(parent[std::size_t(i)])] + 1, b = label[std::size_t(i)] + 1;
    if (orientation == 1 || (orientation == 2 && c.random() % 2)) std::swap(a, b);
    out.num(a);
    out.num(b);
    out.num(w[std::size_t(i)]);
    out.end_item();
  }
}

// Writes a whole input: t, then its cases. Most inputs hold one case, some
// two or three of falling or rising sizes (together at most the largest
// case and a bit), a few many small ones.
inline void write_trees(choices& c, writer& out, const tree_rules& rules) {
  const std::int32_t max_n = std::int32_t(std::min(rules.max_n, tree_query::largest_n));
  switch (c.pick({10, 4, 2})) {
    case 0:
      out.num(1);
      out.end_item();
      write_tree(c, out, std::int32_t(skewed_size(c, max_n)), rules);
      break;
    case 1: {
      const std::int32_t t = 2 + std::int32_t(c.byte() % 2);
      out.num(t);
      out.end_item();
      std::int64_t left = max_n + 1000;
      for (std::int32_t i = 0; i < t; ++i) {
        const std::int64_t n = std::max<std::int64_t>(1, std::min(left, skewed_size(c, max_n)));
        left -= n - 1;
        write_tree(c, out, std::int32_t(n), rules);
      }
      break;
    }
    default: {
      const std::int32_t t = 1 + std::int32_t(c.byte() % 200);
      out.num(t);
      out.end_item();
      for (std::int32_t i = 0; i < t; ++i)
        write_tree(c, out, 1 + std::int32_t(c.byte() % 24), rules);
      break;
    }
  }
}

}  // namespace fuzz
