// Baseline for the memory of ancestor_span_queue: the same path-queue method
// with a std::deque copied for the child and again for the call, as a plain
// first form would write it. Input inside the two programs' common domain
// only; nothing is checked.
#include <cstdint>
#include <deque>
#include <iostream>
#include <vector>

#include "common/deep_stack.h"

struct edge {
  std::int32_t to;
  std::int64_t w;
};

std::vector<std::vector<edge>> g;
std::vector<std::int32_t> dist, ans;
std::int64_t k;

void dfs(std::int32_t x, std::int64_t p, std::deque<edge> q, std::int32_t y) {
  for (const edge& e : g[x]) {
    if (dist[e.to] != -1) continue;
    std::deque<edge> cq = q;
    dist[e.to] = dist[x] + 1;
    std::int64_t cp = p * e.w;
    if (e.w > 1) cq.push_back(e);
    std::int32_t cy = y;
    while (cp > k) {
      cp /= cq.front().w;
      cy = cq.front().to;
      cq.pop_front();
    }
    ans[e.to - 1] = dist[e.to] - dist[cy];
    dfs(e.to, cp, cq, cy);
  }
}

int work() {
  std::int32_t t;
  std::cin >> t;
  while (t-- > 0) {
    std::int32_t n;
    std::cin >> n >> k;
    g.assign(n, {});
    dist.assign(n, -1);
    dist[0] = 0;
    ans.resize(n - 1);
    for (std::int32_t i = 1; i < n; ++i) {
      std::int32_t u, v;
      std::int64_t w;
      std::cin >> u >> v >> w;
      g[u - 1].push_back({v - 1, w});
      g[v - 1].push_back({u - 1, w});
    }
    deep_stack::run(std::size_t(n), 1024, [] { dfs(0, 1, std::deque<edge>(), 0); });
    for (std::int32_t a : ans) std::cout << a << ' ';
    std::cout << std::endl;
  }
  return 0;
}

int main() { return work(); }
