// Runs a program's main, compiled into a fuzz driver, once per input inside
// one process, as a fresh process would run it: the input on standard input,
// standard output and standard error captured, the exit status returned.
//
// Standard input and output are memory files put on descriptors 0 and 1, so
// the program reads and writes through the same C and C++ streams as ever
// (synchronised or not, as it sets them up). Between inputs the streams are
// rewound, their buffers and error states dropped, and the format state of
// std::cin and std::cout put back to what it was at start-up; the program's
// own tables are reset by its unit (units.h). `stderr` is pointed at a memory
// file of its own, so that the one line a program writes there is captured
// while a sanitizer's report still reaches the real standard error.
//
// Built by afl-clang-fast++, a driver runs in AFL++'s persistent mode on
// inputs handed over in shared memory; built otherwise, it judges the one
// input on its standard input, which is how the tests replay the corpus.
// Linux only (memfd_create).
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace persist {

struct outcome {
  int status = 0;
  std::string out, err;
};

// Descriptor of a memory file's whole content, from its start.
inline std::string content(int fd) {
  std::string s;
  char buf[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t got = pread(fd, buf, sizeof buf, at);
    if (got <= 0) return s;
    s.append(buf, static_cast<std::size_t>(got));
    at += got;
  }
}

class streams {
  int in = -1, out = -1, err = -1;
  int real_err = -1;  // the standard error the driver itself reports on
  FILE* err_file = nullptr;
  std::ios cin_state{nullptr}, cout_state{nullptr};

  static int memory(const char* name) {
    const int fd = memfd_create(name, 0);
    if (fd < 0) std::abort();
    return fd;
  }
  static void empty(int fd) {
    if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) std::abort();
  }

 public:
  streams() {
    in = memory("in");
    out = memory("out");
    err = memory("err");
    real_err = dup(2);
    if (real_err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0) std::abort();
    err_file = fdopen(err, "w");
    if (!err_file) std::abort();
    std::setvbuf(err_file, nullptr, _IONBF, 0);
    stderr = err_file;
    cin_state.copyfmt(std::cin);
    cout_state.copyfmt(std::cout);
    // Once a thread has existed (a deep walk runs on one), the library
    // takes its multi-threaded paths for good; one thread at the start
    // makes every input run on those, so a run does not depend on whether
    // an earlier input started a thread.
    std::thread([] {}).join();
  }

  // Runs main_fn on input as a process of its own would run.
  outcome run(int (*main_fn)(), const std::string& input) {
    empty(in);
    for (std::size_t done = 0; done < input.size();) {
      const ssize_t put = write(in, input.data() + done, input.size() - done);
      if (put <= 0) std::abort();
      done += static_cast<std::size_t>(put);
    }
    empty(out);
    empty(err);
    std::cin.clear();
    std::cout.clear();
    std::cin.copyfmt(cin_state);
    std::cout.copyfmt(cout_state);
    // Rewinding drops what a buffer still holds, the C one and, once the
    // program has unsynchronised the streams, the C++ one.
    // The C stream is reopened on the same file, which drops its buffer and
    // its idea of the file position: glibc's fseek to a place still in the
    // buffer would serve the last input again from there.
    if (!std::freopen(nullptr, "rb", stdin)) std::abort();
    std::cin.rdbuf()->pubseekoff(0, std::ios::beg, std::ios::in);
    std::clearerr(stdin);
    std::clearerr(stdout);
    outcome o;
    o.status = main_fn();
    // What exit would flush.
    std::cout.flush();
    std::fflush(stdout);
    o.out = content(out);
    o.err = content(err);
    return o;
  }

  // Reports on the real standard error and aborts, which a fuzzer records.
  [[noreturn]] void fail(const std::string& what, const std::string& input) {
    const std::string text = "fuzz driver: " + what + "\ninput (" + std::to_string(input.size()) +
                             " bytes):\n" + input.substr(0, 2000) +
                             (input.size() > 2000 ? "\n...\n" : "\n");
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t put = write(real_err, text.data() + done, text.size() - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    std::abort();
  }
};

// Status 0 with nothing on stderr, or status 1 with exactly one line that
// starts "name: "; a description of what is wrong otherwise.
inline std::string shape(const char* name, const outcome& o) {
  if (o.status == 0 && o.err.empty()) return "";
  const std::string lead = std::string(name) + ": ";
  const bool one_line = !o.err.empty() && o.err.find('\n') == o.err.size() - 1;
  if (o.status == 1 && one_line && o.err.compare(0, lead.size(), lead) == 0) return "";
  return std::string(name) + " ended with status " + std::to_string(o.status) + " and stderr '" +
         o.err + "'";
}

// The whole of a file, or of standard input for "-", for a driver built
// without AFL++.
inline std::string read_file(const char* path) {
  const bool in = std::string(path) == "-";
  FILE* f = in ? fdopen(dup(0), "rb") : std::fopen(path, "rb");
  if (!f) {
    std::perror(path);
    std::exit(2);
  }
  std::string s;
  char buf[1 << 16];
  for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, got);
  std::fclose(f);
  return s;
}

}  // namespace persist

#ifdef __AFL_FUZZ_TESTCASE_LEN
__AFL_FUZZ_INIT();
#endif

// For a driver run as `DRIVER --text FILE...`: writes the text each file
// stands for (text_of(file's bytes)) to standard output, and tells whether
// it was run so.
template <class Text>
bool print_texts(int argc, char** argv, Text text_of) {
  if (argc < 2 || std::string(argv[1]) != "--text") return false;
  for (int i = 2; i < argc; ++i) {
    const std::string text = text_of(persist::read_file(argv[i]));
    std::fwrite(text.data(), 1, text.size(), stdout);
  }
  return true;
}

// The driver's main: judge(streams, input) for every input. Built without
// AFL++, the driver judges the files its arguments name one after the other
// in one process, as a campaign does, or standard input when there are none.
template <class Judge>
int persist_main(int argc, char** argv, Judge judge) {
#ifdef __AFL_FUZZ_TESTCASE_LEN
  (void)argc, (void)argv;
// AFL++'s macros use statement expressions, and its length macro narrows a
// read()'s result inside itself.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-statement-expression"
#pragma clang diagnostic ignored "-Wshorten-64-to-32"
  __AFL_INIT();
  persist::streams io;
  const unsigned char* buf = __AFL_FUZZ_TESTCASE_BUF;
  while (__AFL_LOOP(100000)) {
    const std::size_t length = __AFL_FUZZ_TESTCASE_LEN;
    judge(io, std::string(reinterpret_cast<const char*>(buf), length));
  }
#pragma clang diagnostic pop
#else
  std::vector<std::string> inputs;
  for (int i = 1; i < argc; ++i) inputs.push_back(persist::read_file(argv[i]));
  if (argc == 1) inputs.push_back(persist::read_file("-"));
  // Read before the streams take over the descriptors.
  persist::streams io;
  for (const std::string& input : inputs) judge(io, input);
#endif
  return 0;
}
