// Fuzz driver: two_source_split against a reference written from the
// definition (see persist.h for how it runs).
//
// The reference runs the definition's search once per source: a queue whose
// top is the smallest distance, then the larger vertex; every strict
// improvement queued, settled vertices included (their entries then skipped);
// the current distance used for each arc; 10^16 as unreached, which no
// candidate at or above it replaces. Candidates are exact 64-bit sums; only
// a sum that leaves the range is changed, to the 64-bit minimum below it and
// the maximum above it. Labels compare the two distances; the sides touch
// when the second source is reachable from the first through vertices of
// non-zero label. Faults, in input order: a token missing or no 64-bit
// integer, n outside 1..200200, an endpoint or source outside 1..n; the run
// must then print nothing and stop with one line naming the field, status 1.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/persist.h"
#include "fuzz/tokens.h"
#include "fuzz/units.h"

namespace {

using i64 = std::int64_t;
constexpr i64 unreached = 10000000000000000;

struct arc {
  i64 to, w;
};

i64 candidate(i64 d, i64 w) {
  i64 c;
  if (__builtin_add_overflow(d, w, &c)) return w < 0 ? fuzz::i64_lo : fuzz::i64_hi;
  return c;
}

std::vector<i64> search(const std::vector<std::vector<arc>>& lists, i64 s) {
  std::vector<i64> d(lists.size(), unreached);
  std::vector<bool> settled(lists.size(), false);
  // Lower priority: the larger distance, then the smaller vertex.
  auto later = [](const std::pair<i64, i64>& a, const std::pair<i64, i64>& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  };
  std::priority_queue<std::pair<i64, i64>, std::vector<std::pair<i64, i64>>, decltype(later)> queue(
      later);
  d[std::size_t(s)] = 0;
  queue.push({0, s});
  while (!queue.empty()) {
    const std::size_t v = std::size_t(queue.top().second);
    queue.pop();
    if (settled[v]) continue;
    settled[v] = true;
    for (const arc& a : lists[v]) {
      const i64 c = candidate(d[v], a.w);
      if (c < d[std::size_t(a.to)]) {
        d[std::size_t(a.to)] = c;
        queue.push({c, a.to});
      }
    }
  }
  return d;
}

struct expectation {
  std::string out;
  std::string field;  // the faulty field's name, or "" when there is no fault
  i64 n = 0;          // n once it passed its check
};

expectation expect(const std::string& input) {
  expectation e;
  fuzz::tokens in(input);
  auto fault = [&](std::string field) {
    e.field = std::move(field);
    return e;
  };
  i64 n, m, a, b, w, s1, s2;
  if (!in.next(fuzz::i64_lo, fuzz::i64_hi, n) || n < 1 || n > 200200) return fault("n");
  e.n = n;
  if (!in.next(fuzz::i64_lo, fuzz::i64_hi, m)) return fault("m");
  std::vector<std::vector<arc>> lists(static_cast<std::size_t>(n));
  for (i64 i = 1; i <= m; ++i) {
    const std::string edge = " of edge " + std::to_string(i);
    if (!in.next(1, n, a)) return fault("a" + edge);
    if (!in.next(1, n, b)) return fault("b" + edge);
    if (!in.next(fuzz::i64_lo, fuzz::i64_hi, w)) return fault("w" + edge);
    lists[std::size_t(a - 1)].push_back({b - 1, w});
    lists[std::size_t(b - 1)].push_back({a - 1, w});
  }
  if (!in.next(1, n, s1)) return fault("the first source");
  if (!in.next(1, n, s2)) return fault("the second source");
  const i64 sou = s1 - 1, tar = s2 - 1;
  const std::vector<i64> da = search(lists, sou), db = search(lists, tar);
  std::vector<int> label(std::size_t(n), 0);
  for (std::size_t i = 0; i < label.size(); ++i)
    label[i] = da[i] < db[i] ? 1 : da[i] > db[i] ? 2 : 0;
  // Reachability through labelled vertices, breadth-first.
  std::vector<bool> seen(std::size_t(n), false);
  std::vector<i64> todo;
  if (label[std::size_t(sou)] != 0) todo.push_back(sou), seen[std::size_t(sou)] = true;
  bool touch = false;
  while (!todo.empty() && !touch) {
    const i64 v = todo.back();
    todo.pop_back();
    if (v == tar) touch = true;
    for (const arc& x : lists[std::size_t(v)])
      if (!seen[std::size_t(x.to)] && label[std::size_t(x.to)] != 0)
        seen[std::size_t(x.to)] = true, todo.push_back(x.to);
  }
  if (touch) {
    e.out = "-1\n";
  } else {
    for (int l : label) e.out += std::to_string(l) + ' ';
    e.out += '\n';
  }
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  return persist_main(argc, argv, [](persist::streams& io, const std::string& input) {
    const expectation e = expect(input);
    split_reset(e.n);
    const persist::outcome o = io.run(split_main, input);
    std::string wrong = persist::shape("two_source_split", o);
    if (wrong.empty() && o.out != e.out)
      wrong = "two_source_split printed\n" + o.out + "---\nnot\n" + e.out;
    if (wrong.empty() && e.field.empty() && o.status != 0)
      wrong = "two_source_split refused a good input: " + o.err;
    // The field, then ": what was found" or " is missing".
    const std::string lead = "two_source_split: " + e.field;
    const std::string rest = o.err.substr(std::min(lead.size(), o.err.size()), 2);
    if (wrong.empty() && !e.field.empty() &&
        (o.status != 1 || o.err.compare(0, lead.size(), lead) != 0 ||
         (rest != ": " && rest != " i") || o.err.find(" (test case") != std::string::npos))
      wrong = "two_source_split: stderr '" + o.err + "', not a fault of " + e.field;
    if (!wrong.empty()) io.fail(wrong, input);
  });
}
