// The queue of a search whose weights are all at least 0: entries (distance,
// vertex), the one taken off always of the least distance queued. Such a
// search only ever queues a distance at or above the last one taken off, and
// that is all this queue allows; among equal distances it takes any, since
// then every order settles every vertex at its true distance.
//
// Bucket 0 holds the entries at the last distance taken off; bucket b > 0
// those whose distance first differs from it at bit b - 1, counted from the
// lowest. Each bucket holds distances above those of every bucket below it,
// so the least entry lies in the lowest bucket that holds any. When bucket 0
// runs out, the lowest other one is spread out again around its least
// distance, and each of its entries lands in a lower bucket: an entry moves
// at most once for each bit of its distance, and pushes and pops touch only
// the ends of the buckets' arrays, in order, where a heap reaches into
// memory at random.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/fast.h"

namespace radix_queue {

// 12 bytes, not the 16 of an aligned pair: the entries are most of the
// memory that the queue moves.
#pragma pack(push, 4)
struct entry {
  std::uint64_t dist;
  std::uint32_t vertex;
};
#pragma pack(pop)

class queue {
  // Distances lie below 2^63, so a distance and the last differ below bit
  // 63 and bucket 63 is the highest.
  static constexpr int buckets = 64;
  static constexpr std::uint64_t none = ~std::uint64_t(0);
  std::vector<entry> bucket[buckets];
  // The least entry of each bucket, kept as entries arrive: a spread needs
  // no pass to find it, and the next vertex to leave is known before the
  // spread that brings it down. dist is `none` in an empty bucket.
  entry least[buckets];
  std::uint64_t last = 0;    // the distance last taken off
  std::uint64_t filled = 0;  // bit b is set when bucket b holds an entry

  void put(const entry& e) {
    const int b = fast::width(e.dist ^ last);
    bucket[b].push_back(e);
    filled |= std::uint64_t(1) << b;
    if (e.dist < least[b].dist) least[b] = e;
  }

  // Bucket 0 is empty and another is not: the least distance of the lowest
  // such bucket becomes the last, and its entries move down around it.
  void spread() {
    const int b = fast::lowest(filled);
    std::vector<entry>& from = bucket[b];
    last = least[b].dist;
    for (const entry& e : from) put(e);
    from.clear();
    filled &= ~(std::uint64_t(1) << b);
    least[b].dist = none;
  }

 public:
  queue() {
    for (entry& e : least) e = {none, 0};
  }

  bool empty() const { return filled == 0; }

  // dist: below 2^63, and not below the distance last taken off.
  void push(std::uint64_t dist, std::uint32_t vertex) { put({dist, vertex}); }

  // Takes off an entry of the least distance queued; the queue is not empty.
  entry pop() {
    if (!(filled & 1)) spread();
    std::vector<entry>& at = bucket[0];
    const entry e = at.back();
    at.pop_back();
    if (at.empty()) filled &= ~std::uint64_t(1), least[0].dist = none;
    return e;
  }

  // The vertex that the next pop takes off unless a push comes first; the
  // queue is not empty.
  std::uint32_t likely_next() const {
    return filled & 1 ? bucket[0].back().vertex : least[fast::lowest(filled)].vertex;
  }
};

}  // namespace radix_queue
