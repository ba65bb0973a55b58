// The queue of the shortest-distance search: entries (distance, vertex), the
// one on top the smallest distance and, among equal distances, the larger
// vertex. No distance is negated or moved.
//
// A heap with four children a node, not two: half the levels, and each family
// of four fills one 64-byte line. Every heap, this one and std::pop_heap
// alike, takes the entries off in the same order: each pop takes the least
// entry there is, and that entry is unique, because the search queues an
// entry only after a strict decrease of its vertex's distance, so no two
// entries are ever equal and `before` orders them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/fast.h"

namespace distance_queue {

struct entry {
  std::int64_t dist;
  std::int64_t vertex;
};

// True when a leaves the queue before b. Bitwise, not || and &&: the heap
// picks its children by this, and a branch on it would be a coin toss.
inline bool before(const entry& a, const entry& b) {
  return (a.dist < b.dist) | ((a.dist == b.dist) & (a.vertex > b.vertex));
}

class queue {
  std::unique_ptr<entry[]> store;
  entry* heap;  // heap[0] is the top; the children of i are 4i + 1 .. 4i + 4
  std::size_t size = 0;

  // Moves e up from the gap at i to where it belongs.
  void lift(std::size_t i, const entry& e) {
    while (i > 0) {
      const std::size_t parent = (i - 1) / 4;
      if (!before(e, heap[parent])) break;
      heap[i] = heap[parent];
      i = parent;
    }
    heap[i] = e;
  }

 public:
  // Room for `capacity` entries, taken once: the heap never grows, so it is
  // never copied, and new[] leaves the entries unwritten, so only the pages
  // the heap reaches are ever touched. Three spare entries let heap[1], and
  // with it every family, start a line: new returns at least 16-byte
  // alignment, and an entry is 16 bytes.
  explicit queue(std::size_t capacity) : store(new entry[capacity + 3]) {
    const auto at = reinterpret_cast<std::uintptr_t>(store.get() + 1);
    heap = store.get() + (64 - at % 64) % 64 / sizeof(entry);
  }

  bool empty() const { return size == 0; }
  std::size_t count() const { return size; }
  // The entry at i in heap order: [0] leaves next, [1] .. [4] are its children.
  const entry& operator[](std::size_t i) const { return heap[i]; }

  void push(const entry& e) { lift(size++, e); }

  // Takes the top off and returns its vertex. The gap at the top goes down
  // along the lesser children to the bottom, and the last entry climbs back
  // from there: it came from the bottom and mostly belongs near it, so that
  // saves comparing it on every level on the way down. While a family is
  // compared, the four families below it are fetched: whichever child wins,
  // its own family is on the way (the heap outgrows the caches).
  std::int64_t pop() {
    const std::int64_t top = heap[0].vertex;
    const entry last = heap[--size];
    std::size_t i = 0;
    for (std::size_t child = 1; child + 4 <= size; child = 4 * i + 1) {
      const std::size_t below = 4 * child + 1;
      if (below + 16 <= size)
        for (std::size_t k = 0; k < 16; k += 4) fast::prefetch(&heap[below + k]);
      const std::size_t a = before(heap[child + 1], heap[child]) ? child + 1 : child;
      const std::size_t b = before(heap[child + 3], heap[child + 2]) ? child + 3 : child + 2;
      const std::size_t least = before(heap[b], heap[a]) ? b : a;
      heap[i] = heap[least];
      i = least;
    }
    // A family of fewer than four, at the end of the heap.
    std::size_t least = 4 * i + 1;
    if (least < size) {
      for (std::size_t c = least + 1; c < size; ++c)
        if (before(heap[c], heap[least])) least = c;
      heap[i] = heap[least];
      i = least;
    }
    lift(i, last);
    return top;
  }
};

}  // namespace distance_queue
