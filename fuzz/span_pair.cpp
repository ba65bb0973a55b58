// span_pair: runs the two span programs on one input and aborts when they
// disagree where they must not, so that a fuzzer counts the disagreement as a
// crash.
//
// Usage: span_pair JUMP QUEUE < input. Both programs run at once, each on its
// own copy of standard input, with their output captured. The run aborts when
//   - either program ends by a signal, or with a status other than 0 (and
//     nothing on stderr) or 1 (and one stderr line "name: ...");
//   - both end with status 0 but print different bytes;
//   - neither output is a prefix of the other: each case that both accept
//     prints the same line, so they part only where one of them stops;
//   - the input lies in the domain of agreement and either program fails.
// The domain: t, n, u and v are 32-bit, 1 <= n <= 200200, the n - 1 edges
// form a tree, k >= 1, every weight >= 1, and k times the largest weight of
// the case stays within 64 bits. Tokens after the last case are not looked at.
//
// Built instrumented, the programs write their coverage into the fuzzer's map,
// which they find through the environment they inherit from this driver.
// Time: the slower of the two runs; memory: the input and both outputs.
// Tested by pair_check.py in this folder and by the corpus replay.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace {

struct outcome {
  std::string name;  // the program's file name, which leads its error line
  int wait_status = 0;
  std::string out, err;
};

std::string read_all(int fd) {
  std::string s;
  char buf[1 << 16];
  for (;;) {
    ssize_t got = read(fd, buf, sizeof buf);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return s;
    s.append(buf, std::size_t(got));
  }
}

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "span_pair: %s\n", what.c_str());
  std::abort();
}

int memory_file(const char* name, const std::string& content) {
  int fd = memfd_create(name, 0);
  if (fd < 0) die(std::string("memfd_create: ") + std::strerror(errno));
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t put = write(fd, content.data() + done, content.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) die(std::string("write: ") + std::strerror(errno));
    done += std::size_t(put);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

// A started program: its process and the memory files of its streams.
struct child {
  pid_t pid;
  int out, err;
};

child start(const char* path, const std::string& input) {
  int in = memory_file("in", input);
  child c{-1, memory_file("out", ""), memory_file("err", "")};
  pid_t driver = getpid();
  c.pid = fork();
  if (c.pid < 0) die(std::string("fork: ") + std::strerror(errno));
  if (c.pid == 0) {
    // A fuzzer that stops this driver on a hang kills only the driver; the
    // program must not run on without it.
    if (prctl(PR_SET_PDEATHSIG, SIGKILL) < 0 || getppid() != driver) _exit(127);
    if (dup2(in, 0) < 0 || dup2(c.out, 1) < 0 || dup2(c.err, 2) < 0) _exit(127);
    // Everything else is closed, the fuzzer's fork-server pipes above all:
    // an instrumented program that found them would talk to the fuzzer.
    closefrom(3);
    execl(path, path, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in);
  return c;
}

outcome finish(const char* path, const child& c) {
  outcome o;
  const char* slash = std::strrchr(path, '/');
  o.name = slash ? slash + 1 : path;
  while (waitpid(c.pid, &o.wait_status, 0) < 0)
    if (errno != EINTR) die(std::string("waitpid: ") + std::strerror(errno));
  lseek(c.out, 0, SEEK_SET);
  lseek(c.err, 0, SEEK_SET);
  o.out = read_all(c.out);
  o.err = read_all(c.err);
  close(c.out);
  close(c.err);
  return o;
}

// Status 0 with a silent stderr, or status 1 with one line "name: ...".
void check_shape(const outcome& o) {
  if (WIFSIGNALED(o.wait_status))
    die(o.name + " ended by signal " + std::to_string(WTERMSIG(o.wait_status)));
  int status = WEXITSTATUS(o.wait_status);
  if (status == 0 && o.err.empty()) return;
  bool one_line = !o.err.empty() && o.err.find('\n') == o.err.size() - 1;
  if (status == 1 && one_line && o.err.rfind(o.name + ": ", 0) == 0) return;
  die(o.name + " ended with status " + std::to_string(status) + " and stderr '" + o.err + "'");
}

bool succeeded(const outcome& o) {
  return WIFEXITED(o.wait_status) && WEXITSTATUS(o.wait_status) == 0;
}

bool is_prefix(const std::string& a, const std::string& b) {
  return b.compare(0, a.size(), a) == 0;
}

// The input's whitespace-separated tokens, read front to back.
class tokens {
  const std::string& s;
  std::size_t at = 0;

  static bool blank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

 public:
  explicit tokens(const std::string& text) : s(text) {}

  // The next token as an integer in [lo, hi]; false when it is missing, is
  // no plain decimal integer (optional sign, digits) or lies outside.
  bool next(std::int64_t lo, std::int64_t hi, std::int64_t& x) {
    while (at < s.size() && blank(s[at])) ++at;
    std::size_t from = at;
    while (at < s.size() && !blank(s[at])) ++at;
    std::string tok = s.substr(from, at - from);
    std::size_t i = tok.empty() || (tok[0] != '+' && tok[0] != '-') ? 0 : 1;
    if (i == tok.size()) return false;
    // The magnitude, refused past 2^63, the largest that a 64-bit value has.
    constexpr std::uint64_t most = std::uint64_t(1) << 63;
    std::uint64_t v = 0;
    for (std::size_t j = i; j < tok.size(); ++j) {
      if (tok[j] < '0' || tok[j] > '9') return false;
      const auto d = static_cast<std::uint64_t>(tok[j] - '0');
      if (v > (most - d) / 10) return false;
      v = v * 10 + d;
    }
    if (tok[0] == '-')
      x = v == most ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(v);
    else if (v == most)
      return false;
    else
      x = static_cast<std::int64_t>(v);
    return x >= lo && x <= hi;
  }
};

constexpr std::int64_t i32_lo = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t i32_hi = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t i64_hi = std::numeric_limits<std::int64_t>::max();

// One case from n on; false when it leaves the domain.
bool case_in_domain(tokens& in) {
  std::int64_t n, k;
  if (!in.next(1, 200200, n) || !in.next(1, i64_hi, k)) return false;
  std::vector<std::size_t> up(static_cast<std::size_t>(n));
  std::iota(up.begin(), up.end(), std::size_t(0));
  auto root = [&](std::int64_t vertex) {
    auto x = static_cast<std::size_t>(vertex);
    while (up[x] != x) x = up[x] = up[up[x]];
    return x;
  };
  std::int64_t heaviest = 1;
  for (std::int64_t i = 1; i < n; ++i) {
    std::int64_t u, v, w;
    if (!in.next(1, n, u) || !in.next(1, n, v) || !in.next(1, i64_hi, w)) return false;
    std::size_t a = root(u - 1), b = root(v - 1);
    if (a == b) return false;
    up[a] = b;
    if (w > heaviest) heaviest = w;
  }
  // For k >= 1 and a weight w >= 1, k w <= i64_hi exactly when
  // w <= i64_hi / k: with i64_hi = q k + r, 0 <= r < k, w <= q gives
  // k w <= q k <= i64_hi, and w >= q + 1 gives k w >= q k + k > i64_hi.
  return heaviest <= i64_hi / k;
}

bool in_domain(const std::string& input) {
  tokens in(input);
  std::int64_t t;
  if (!in.next(i32_lo, i32_hi, t)) return false;
  for (std::int64_t c = 1; c <= t; ++c)
    if (!case_in_domain(in)) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: span_pair JUMP QUEUE < input\n");
    return 2;
  }
  std::string input = read_all(0);
  child cj = start(argv[1], input);
  child cq = start(argv[2], input);
  outcome jump = finish(argv[1], cj);
  outcome queue = finish(argv[2], cq);
  check_shape(jump);
  check_shape(queue);
  if (succeeded(jump) && succeeded(queue) && jump.out != queue.out)
    die("both succeed with different output:\n" + jump.out + "---\n" + queue.out);
  if (!is_prefix(jump.out, queue.out) && !is_prefix(queue.out, jump.out))
    die("the outputs part before either program stops:\n" + jump.out + "---\n" + queue.out);
  if (in_domain(input) && !(succeeded(jump) && succeeded(queue)))
    die("an input of the domain of agreement fails:\n" + jump.err + queue.err);
  return 0;
}
