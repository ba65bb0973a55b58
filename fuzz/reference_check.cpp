// The fuzz references against the plainest form of their definitions, on
// many small random instances: the spans of span_reference.h against a
// climb one edge at a time with unbounded integer products, and the
// distances of split_reference.h against relaxation until nothing changes
// (weights >= 0) or against the definition's search with a queue that is a
// plain list scanned for its top (any weights). Prints the first instance
// that differs and exits with status 1.
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "fuzz/span_reference.h"
#include "fuzz/split_reference.h"

namespace {

using i64 = std::int64_t;
// The seed is fixed so that a rerun of the same build meets the same instances again. Both checks
// share this generator, so adding or dropping one draw changes every instance after it.
std::mt19937_64 rng(20240611);

i64 draw(const std::vector<i64>& from) { return from[std::size_t(rng() % from.size())]; }

// Signed integers of any size: a sign and base-2^32 digits, least first.
struct big {
  // Stays false for 0, since above() compares signs before it looks at the digits.
  bool negative = false;
  std::vector<std::uint32_t> mag;  // empty for 0

  explicit big(i64 x) {
    // Negating in unsigned arithmetic also covers the most negative value, whose magnitude 2^63
    // does not fit an i64: it becomes the digits 0 and 2^31.
    std::uint64_t m = x < 0 ? 0 - std::uint64_t(x) : std::uint64_t(x);
    negative = x < 0;
    for (; m; m >>= 32) mag.push_back(std::uint32_t(m));
  }
  // Schoolbook multiplication, one row per digit of mag. A product never needs more digits than
  // its factors have together, so r is long enough for each carry.
  void times(i64 w) {
    const big f(w);
    std::vector<std::uint32_t> r(mag.size() + f.mag.size(), 0);
    for (std::size_t i = 0; i < mag.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < f.mag.size(); ++j) {
        // Cannot overflow: at worst (2^32 - 1)^2 + 2 * (2^32 - 1) = 2^64 - 1.
        const std::uint64_t t = std::uint64_t(mag[i]) * f.mag[j] + r[i + j] + carry;
        r[i + j] = std::uint32_t(t), carry = t >> 32;
      }
      for (std::size_t j = i + f.mag.size(); carry; ++j) {
        const std::uint64_t t = std::uint64_t(r[j]) + carry;
        r[j] = std::uint32_t(t), carry = t >> 32;
      }
    }
    while (!r.empty() && r.back() == 0) r.pop_back();
    // The zeros at the top are gone by now, which above() relies on when it takes the longer
    // number for the larger.
    mag = r;
    // A product of 0 has no digits left and must come out non-negative, whatever the sign was
    // before.
    negative = !mag.empty() && negative != f.negative;
  }
  // Whether this is greater than k.
  bool above(i64 k) const {
    const big b(k);
    // With different signs this is the greater one exactly when k is negative; 0 counts as
    // non-negative, so 0 is above -1.
    if (negative != b.negative) return b.negative;
    int order = 0;  // of the magnitudes
    if (mag.size() != b.mag.size()) {
      order = mag.size() < b.mag.size() ? -1 : 1;
    } else {
      for (std::size_t i = mag.size(); i-- > 0 && order == 0;)
        if (mag[i] != b.mag[i]) order = mag[i] < b.mag[i] ? -1 : 1;
    }
    // Between two negatives the smaller magnitude is the greater number: -2 is above -3. Equal
    // numbers give false either way.
    return negative ? order < 0 : order > 0;
  }
};

// For each vertex but the root 0, counts the edges climbed before the product of their weights
// first exceeds k. The edges must form a tree that holds vertex 0, or the climb would follow a
// parent of -1.
std::string climb_spans(i64 n, i64 k, const std::vector<fuzz::span_detail::edge>& edges) {
  std::vector<i64> parent(std::size_t(n), -1), parw(std::size_t(n), 0);
  std::vector<bool> seen(std::size_t(n), false);
  seen[0] = true;
  // Edges in any order: sweep until every vertex has its parent.
  for (bool more = true; more;) {
    more = false;
    for (const auto& e : edges) {
      const std::size_t u = std::size_t(e.u), v = std::size_t(e.v);
      // Both ends seen means the edge is used up; neither seen means it has to wait for a later
      // sweep.
      if (seen[u] == seen[v]) continue;
      const std::size_t child = seen[u] ? v : u;
      parent[child] = seen[u] ? e.u : e.v, parw[child] = e.w, seen[child] = true, more = true;
    }
  }
  std::string line;
  for (i64 x = 1; x < n; ++x) {
    big p(1);
    i64 span = 0;
    for (i64 y = x; y != 0; y = parent[std::size_t(y)]) {
      p.times(parw[std::size_t(y)]);
      // The first excess ends the climb even if a later weight would bring the product down again:
      // with k = 2 and weights 3, -1 on the way up, the span is 0.
      if (p.above(k)) break;
      ++span;
    }
    // The blank after the last number stays, because the result is compared with spans() as a
    // string.
    line += std::to_string(span) + ' ';
  }
  return line + '\n';
}

int check_spans() {
  const i64 top = std::numeric_limits<i64>::max(), bottom = std::numeric_limits<i64>::min();
  // Repeated entries are drawn more often; 1 and -1 let a climb go on without the product growing.
  // The squares of 3037000499 and 3037000500 lie on either side of 2^63.
  const std::vector<i64> weights = {1,
                                    1,
                                    1,
                                    2,
                                    3,
                                    0,
                                    -1,
                                    -1,
                                    -2,
                                    -3,
                                    1 << 20,
                                    i64(1) << 31,
                                    (i64(1) << 31) + 1,
                                    i64(1) << 32,
                                    3037000499,
                                    3037000500,
                                    i64(1) << 62,
                                    top,
                                    top - 1,
                                    bottom,
                                    bottom + 1,
                                    -(i64(1) << 31),
                                    -(i64(1) << 32),
                                    -3037000500};
  const std::vector<i64> limits = {1,
                                   2,
                                   6,
                                   0,
                                   -1,
                                   -2,
                                   i64(1) << 31,
                                   i64(1) << 62,
                                   top,
                                   bottom,
                                   bottom + 1,
                                   1000000007,
                                   -(i64(1) << 62)};
  for (int round = 0; round < 40000; ++round) {
    // Mostly small bushy trees; some paths a hundred deep, where products
    // pass 2^63 many times over.
    const bool deep = round % 10 == 0;
    const i64 n = deep ? 2 + i64(rng() % 150) : 1 + i64(rng() % 12);
    const i64 k = rng() % 4 == 0 ? i64(rng()) : draw(limits);
    std::vector<fuzz::span_detail::edge> edges;
    for (i64 v = 1; v < n; ++v) {
      // The parent always has a smaller number, so the edges form a tree rooted at 0 in both
      // shapes.
      const i64 u = deep ? v - 1 : i64(rng() % std::uint64_t(v));
      const i64 w = rng() % 8 == 0 ? i64(rng()) : draw(weights);
      if (rng() % 2)
        edges.push_back({u, v, w});
      else
        edges.push_back({v, u, w});
    }
    // Takes away the parent-first order, so neither side can lean on it.
    std::shuffle(edges.begin(), edges.end(), rng);
    const std::string want = climb_spans(n, k, edges);
    const std::string got = fuzz::span_detail::spans(n, k, edges);
    if (got != want) {
      std::cout << "spans differ: n = " << n << ", k = " << k << ", edges (0-based):\n";
      for (const auto& e : edges) std::cout << e.u << ' ' << e.v << ' ' << e.w << '\n';
      std::cout << "the path tree: " << got << "the climb:     " << want;
      return 1;
    }
  }
  std::cout << "spans: 40000 trees agree with the climb\n";
  return 0;
}

using fuzz::split_detail::graph;

// Distances for weights >= 0 by relaxation until nothing changes, in exact
// two-word sums; from 10^16 on, unreached.
std::vector<i64> relaxed(const graph& g, i64 s) {
  using namespace fuzz::split_detail;
  std::vector<wide> d(g.size());
  std::vector<bool> reached(g.size(), false);
  reached[std::size_t(s)] = true;
  // Ends only because weights are >= 0: going round a cycle then never gives a strictly smaller
  // sum. A negative edge, having an arc each way, would keep lowering its ends.
  for (bool more = true; more;) {
    more = false;
    for (std::size_t v = 0; v < g.size(); ++v)
      if (reached[v])
        for (const arc& a : g[v]) {
          const wide c = plus(d[v], a.w);
          const std::size_t t = std::size_t(a.to);
          if (!reached[t] || less(c, d[t])) reached[t] = true, d[t] = c, more = true;
        }
  }
  std::vector<i64> out(g.size(), unreached);
  // Cutting at the end is enough, since a sum that has reached the limit cannot fall below it
  // again with weights >= 0. The test also comes before narrow, so only small sums are narrowed.
  for (std::size_t v = 0; v < g.size(); ++v)
    if (reached[v] && less(d[v], widen(unreached))) out[v] = narrow(d[v]);
  return out;
}

// The definition's search with its queue as a list, the top found by a scan.
std::vector<i64> listed(const graph& g, i64 s) {
  const i64 unreached = fuzz::split_detail::unreached;
  const i64 top = std::numeric_limits<i64>::max(), bottom = std::numeric_limits<i64>::min();
  std::vector<i64> d(g.size(), unreached);
  std::vector<bool> settled(g.size(), false);
  std::vector<std::pair<i64, i64>> queue{{0, s}};
  d[std::size_t(s)] = 0;
  while (!queue.empty()) {
    std::size_t best = 0;
    // Smallest distance first and, among equals, the larger vertex number: of (5, 2) and (5, 7)
    // the second is taken. With negative weights this order can change the result.
    for (std::size_t i = 1; i < queue.size(); ++i)
      if (queue[i].first < queue[best].first ||
          (queue[i].first == queue[best].first && queue[i].second > queue[best].second))
        best = i;
    const i64 v = queue[best].second;
    queue.erase(queue.begin() + std::ptrdiff_t(best));
    // An improvement adds an entry and leaves the older ones in the list. Expanding each vertex
    // once skips those, and also ends the search when a negative cycle keeps lowering distances.
    if (settled[std::size_t(v)]) continue;
    settled[std::size_t(v)] = true;
    for (const auto& a : g[std::size_t(v)]) {
      // Read again for each arc, because a negative self-loop lowers it midway: from 0, a loop of
      // -2 makes the arcs after it start from -2.
      const i64 dv = d[std::size_t(v)];
      i64 c;
      // The bound is moved to the other side so that the test itself cannot overflow. With dv and
      // a.w both 2^62, top - a.w is 2^62 - 1, less than dv, so the sum becomes top.
      if (a.w > 0 && dv > top - a.w)
        c = top;
      else if (a.w < 0 && dv < bottom - a.w)
        c = bottom;
      else
        c = dv + a.w;
      // Distances start at unreached, so a sum at or above that value is never recorded or queued.
      // A settled vertex can still get a lower distance here, but its arcs are not followed again.
      if (c < d[std::size_t(a.to)]) d[std::size_t(a.to)] = c, queue.push_back({c, a.to});
    }
  }
  return d;
}

int check_split() {
  const i64 top = std::numeric_limits<i64>::max(), bottom = std::numeric_limits<i64>::min();
  // Several of these meet the unreached value from below or exactly: 5000000000000000 twice gives
  // 10^16, as does 9999999999999999 plus 1.
  const std::vector<i64> positive = {0,
                                     1,
                                     1,
                                     2,
                                     3,
                                     7,
                                     top,
                                     top - 1,
                                     i64(1) << 62,
                                     10000000000000000,
                                     9999999999999999,
                                     5000000000000000};
  const std::vector<i64> negative = {
      -1, -2, -5, bottom, bottom + 1, -(i64(1) << 62), -10000000000000000};
  for (int round = 0; round < 30000; ++round) {
    const std::size_t n = 1 + std::size_t(rng() % 8);
    const bool signed_weights = round % 2 == 1;
    graph g(n);
    // Up to 13 edges with free endpoints, so self-loops, parallel edges and vertices out of reach
    // all occur.
    for (std::size_t i = 0, m = std::size_t(rng() % 14); i < m; ++i) {
      const i64 a = i64(rng() % n), b = i64(rng() % n);
      const i64 w = signed_weights && rng() % 3 == 0 ? draw(negative) : draw(positive);
      // Each edge is stored as an arc from either end; a self-loop therefore puts two arcs in the
      // same list.
      g[std::size_t(a)].push_back({b, w});
      g[std::size_t(b)].push_back({a, w});
    }
    const i64 s = i64(rng() % n);
    const std::vector<i64> plain = signed_weights ? listed(g, s) : relaxed(g, s);
    const std::vector<i64> got = fuzz::split_detail::distances(g, s, signed_weights);
    const std::vector<i64> both = fuzz::split_detail::search(g, s);
    // search() has to agree only when no weight is negative; in signed rounds its result is merely
    // printed beside the others.
    if (got != plain || (!signed_weights && both != plain)) {
      std::cout << "distances differ (" << (signed_weights ? "signed" : "non-negative")
                << " weights) from " << s << "; arcs:\n";
      for (std::size_t v = 0; v < n; ++v)
        for (const auto& a : g[v]) std::cout << v << " -> " << a.to << ": " << a.w << '\n';
      // Columns: distances(), the plain search, search().
      for (std::size_t v = 0; v < n; ++v)
        std::cout << v << ": " << got[v] << ' ' << plain[v] << ' ' << both[v] << '\n';
      return 1;
    }
  }
  std::cout << "split: 30000 graphs agree with the plain searches\n";
  return 0;
}

}  // namespace

// A single | runs both checks even when one fails, and keeps the exit status at 0 or 1.
int main() { return check_spans() | check_split(); }
