// distance_queue_test: the queues' order against ordered sets of the same
// entries. The heap: runs of pushes and pops that grow it to thousands of
// entries and drain it again, so that a pop meets every depth and families of
// one to four children at the end. The stress test's graphs have ten
// vertices and never build such a heap; the fans grow it past 87,381
// entries, where a push climbs nine levels. Distances come from a narrow range
// (many equal, so the vertex decides) and from the 64-bit limits; as in the
// search, no entry is queued twice. The monotone queue: pushes at and beside
// its buckets' edges, in runs of the same shapes.
#include "distance_split/distance_queue.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>

#include "distance_split/radix_queue.h"

// The program, its main renamed as the fuzz units rename it, for maxn: the
// entries hold vertices of its tables.
#define main split_main
#include "distance_split/two_source_split.cpp"
#undef main

namespace {

using i64 = std::int64_t;

// The queue's order as a key: the smaller distance first, then the larger
// vertex.
using key = std::pair<i64, i64>;
key order(const distance_queue::entry& e) { return {e.dist, -e.vertex}; }

int failures = 0;

// One run: `rounds` times, `grow` pushes then `shrink` pops (fewer when the
// queue runs out), then the rest drained; every pop compared.
void run(std::mt19937_64& rng, int rounds, int grow, int shrink, i64 spread) {
  constexpr i64 lo = std::numeric_limits<i64>::min(), hi = std::numeric_limits<i64>::max();
  std::uniform_int_distribution<i64> near(-spread, spread);
  std::uniform_int_distribution<i64> vertex(0, maxn - 1);
  std::uniform_int_distribution<int> pick(0, 19);
  distance_queue::queue queue(std::size_t(rounds) * std::size_t(grow) + 1);
  std::set<key> want;
  auto pop = [&] {
    const i64 got = queue.pop();
    const i64 expected = -want.begin()->second;
    want.erase(want.begin());
    if (got != expected && ++failures <= 10)
      std::printf("popped vertex %lld, expected %lld (%zu left)\n", static_cast<long long>(got),
                  static_cast<long long>(expected), want.size());
  };
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < grow; ++k) {
      const int p = pick(rng);
      const distance_queue::entry e{p == 0 ? lo : p == 1 ? hi : near(rng), vertex(rng)};
      if (!want.insert(order(e)).second) continue;
      queue.push(e);
    }
    for (int k = 0; k < shrink && !want.empty(); ++k) pop();
    if (queue.count() != want.size() && ++failures <= 10)
      std::printf("count() is %zu, expected %zu\n", queue.count(), want.size());
  }
  while (!want.empty()) pop();
  if (!queue.empty() && ++failures <= 10) std::printf("empty() is false after the last pop\n");
}

// The monotone queue against a multiset: every pop must take off an entry
// that was queued, of the least distance queued (among equal ones any).
// Each push is at or above the distance last taken off, as in the search,
// and most lie at a bucket's edge from it: 2^k - 1, 2^k or 2^k + 1 above, so
// that a distance lands on either side of every bit; some at the last one
// itself, some up to 2^63 - 1.
void run_monotone(std::mt19937_64& rng, int rounds, int grow, int shrink) {
  constexpr std::uint64_t most = std::uint64_t(std::numeric_limits<i64>::max());
  std::uniform_int_distribution<int> bit(0, 62), pick(0, 9), vertex(0, maxn - 1);
  radix_queue::queue queue;
  std::multimap<std::uint64_t, std::uint32_t> want;
  std::uint64_t last = 0;
  auto pop = [&] {
    const radix_queue::entry e = queue.pop();
    const auto least = want.begin()->first;
    auto at = want.equal_range(e.dist);
    while (at.first != at.second && at.first->second != e.vertex) ++at.first;
    if ((e.dist != least || at.first == at.second) && ++failures <= 10)
      std::printf("monotone queue: took off (%llu, %u), the least queued is %llu\n",
                  static_cast<unsigned long long>(e.dist), unsigned(e.vertex),
                  static_cast<unsigned long long>(least));
    if (at.first != at.second) want.erase(at.first);
    last = e.dist;
  };
  for (int r = 0; r < rounds; ++r) {
    for (int k = 0; k < grow; ++k) {
      const int p = pick(rng);
      const std::uint64_t step = std::uint64_t(1) << bit(rng);
      std::uint64_t up = p == 0 ? 0 : p == 1 ? most - last : step - 1 + std::uint64_t(p % 3);
      if (up > most - last) up = most - last;
      const std::uint32_t v = std::uint32_t(vertex(rng));
      queue.push(last + up, v);
      want.emplace(last + up, v);
    }
    for (int k = 0; k < shrink && !want.empty(); ++k) pop();
  }
  while (!want.empty()) pop();
  if (!queue.empty() && ++failures <= 10) std::printf("monotone queue: not empty at the end\n");
}

// The search's fan: one pop queues a whole layer at once, then every step
// queues a distance below all those waiting, which climbs from the bottom to
// the top. The top eight levels of the heap hold 21,845 entries, the top
// nine 87,381: filled to either side of those, each step pushes one entry
// smaller than every other (which climbs eight or nine levels) and pops one
// now and then.
void fan(std::mt19937_64& rng, int size, int steps) {
  std::uniform_int_distribution<i64> far(1000000000, 2000000000);
  distance_queue::queue queue(std::size_t(size) + std::size_t(steps) + 1);
  std::set<key> want;
  i64 v = 0;
  for (int i = 0; i < size; ++i) {
    const distance_queue::entry e{far(rng), v++};
    want.insert(order(e));
    queue.push(e);
  }
  for (int i = 0; i < steps; ++i) {
    const distance_queue::entry e{999999999 - i, v++};
    want.insert(order(e));
    queue.push(e);
    if (i % 2 == 1) {
      const i64 got = queue.pop(), expected = -want.begin()->second;
      want.erase(want.begin());
      if (got != expected && ++failures <= 10)
        std::printf("fan of %d: popped vertex %lld, expected %lld\n", size,
                    static_cast<long long>(got), static_cast<long long>(expected));
    }
  }
}

}  // namespace

int main() {
  std::mt19937_64 rng(20261220);
  // (rounds, pushes, pops, distances within +-spread): pure draining of a
  // large heap; slow growth with pops between; sizes that hover near small
  // family boundaries; wide distances with few ties.
  const struct {
    int rounds, grow, shrink;
    i64 spread;
  } runs[] = {{1, 5000, 0, 50},  {400, 12, 10, 30},       {2000, 3, 3, 4},
              {300, 7, 6, 1000}, {50, 200, 120, 1000000}, {1, 1, 1, 0}};
  for (int t = 0; t < 20; ++t)
    for (const auto& r : runs) run(rng, r.rounds, r.grow, r.shrink, r.spread);
  for (int t = 0; t < 20; ++t) {
    run_monotone(rng, 1, 3000, 0);
    run_monotone(rng, 400, 12, 10);
    run_monotone(rng, 2000, 3, 3);
    run_monotone(rng, 50, 200, 150);
  }
  for (int size : {21844, 21846, 87380, 100000}) fan(rng, size, 2000);
  std::printf("distance_queue: %s\n", failures == 0 ? "all passed" : "FAILED");
  return failures == 0 ? 0 : 1;
}
