// console_test: console::run, called many times in one process as the fuzz
// drivers call a program's main, takes no more memory for many runs than for
// one. The address space is limited to what the process holds at start and
// a little more; then runs that end well, runs whose work throws a fault and
// runs that exhaust the memory follow each other thousands of times, and each
// must end with its own status and its own line, while the address space
// stays within 16 MiB of what it was. A run that kept a block of its own
// (the one kept back for the last throw, say) would grow it by that much
// within a hundred rounds, and use up the limit soon after.
#include "common/console.h"

#include <sys/resource.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Bytes of address space the process holds now, from /proc/self/status.
std::size_t address_space() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  unsigned long kib = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmSize: %lu kB", &kib) == 1) break;
  std::fclose(f);
  return std::size_t(kib) << 10;
}

int fine() { return 0; }
int fault() { throw std::runtime_error("a fault"); }
// A GiB, read at run time, so that the allocation is not taken away.
volatile std::size_t gib = std::size_t(1) << 30;
int exhausts() {
  std::vector<char> all(gib);
  return all[0];
}

struct kind {
  const char* name;
  int (*work)();
  int status;
  const char* line;  // what the run writes to stderr, "" for nothing
};

}  // namespace

int main() {
  const kind kinds[] = {
      {"a run that ends well", fine, 0, ""},
      {"a run whose work throws", fault, 1, "console_test: a fault\n"},
      {"a run that exhausts the memory", exhausts, 1, "console_test: out of memory\n"},
  };
  // The runs' lines go to a file of their own, read back after each run.
  FILE* real_err = stderr;
  FILE* lines = std::tmpfile();
  if (!lines) {
    std::fprintf(real_err, "FAIL no temporary file\n");
    return 1;
  }
  // A run that ends well and one that throws, before the limit: what the
  // library takes once a process (for its first throw, say) is taken then.
  // The exhausting run waits for the limit, without which it fills a GiB.
  stderr = lines;
  console::run("console_test", fine);
  console::run("console_test", fault);
  stderr = real_err;
  const std::size_t held = address_space();
  if (held == 0) {
    std::fprintf(real_err, "FAIL the address space cannot be read\n");
    return 1;
  }
  rlimit limit;
  getrlimit(RLIMIT_AS, &limit);
  limit.rlim_cur = rlim_t(held + (std::size_t(48) << 20));
  if (setrlimit(RLIMIT_AS, &limit) != 0) {
    std::fprintf(real_err, "FAIL the address space cannot be limited\n");
    return 1;
  }
  int failures = 0;
  for (int round = 0; round < 4000; ++round) {
    // Growth shows long before the limit is reached, where it is still told.
    const std::size_t now = address_space();
    if (now > held + (std::size_t(16) << 20)) {
      std::fprintf(real_err, "FAIL the address space grew from %zu to %zu MiB in %d rounds\n",
                   held >> 20, now >> 20, round);
      return 1;
    }
    for (const kind& k : kinds) {
      std::rewind(lines);
      stderr = lines;
      const int status = console::run("console_test", k.work);
      std::fflush(lines);
      stderr = real_err;
      const long size = std::ftell(lines);
      std::string said(std::size_t(size > 0 ? size : 0), '\0');
      std::rewind(lines);
      said.resize(std::fread(&said[0], 1, said.size(), lines));
      if (status != k.status || said != k.line) {
        std::fprintf(real_err, "FAIL %s, in round %d: status %d, stderr '%s'\n", k.name, round,
                     status, said.c_str());
        if (++failures == 5) return 1;
      }
    }
  }
  return failures != 0;
}
