// What every program of the suite does around its work: a failure of the
// standard streams is never taken for the end of the input or for a written
// answer. A read error on standard input, an allocation that fails, a write
// or final flush of standard output that fails, and any fault the work
// throws, each end the run with one line "name: what" on standard error and
// status 1. The lines written before stay written.
//
// Where a read fails depends on the library: with synchronised streams the C
// stream records it (ferror); libstdc++'s own file buffer throws
// std::ios_base::failure, which a stream with badbit among its exceptions
// passes on, as it does std::bad_alloc (without that it would swallow both
// into badbit, and a word too long for memory would be silently dropped).
//
// Under an address-space limit only a little above what the loader needs,
// even the exception that reports an allocation may not be allocated; the
// C++ runtime then calls std::terminate, which here writes the same "out of
// memory" line and ends with status 1, not with an abort. Nothing else in
// these programs reaches std::terminate: every exception of the work is
// caught below, and a walk's on its thread (deep_stack.h).
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include "common/stack_claim.h"
#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

namespace console {

inline std::string reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// Throws when standard input has had a read error. Called where a read came
// back empty, to tell an error from the end of the input.
inline void check_input() {
  if (std::ferror(stdin)) throw std::runtime_error("cannot read the input: " + reason(errno));
}

// Throws when a write to standard output has failed.
inline void check_output() {
  if (!std::cout || std::ferror(stdout))
    throw std::runtime_error("cannot write the output: " + reason(errno));
}

// Flushes standard output and throws when that, or any write before, failed.
inline void flush_output() {
  const int before = errno;
  errno = 0;
  std::cout.flush();
  if (std::fflush(stdout) != 0 || !std::cout || std::ferror(stdout))
    throw std::runtime_error("cannot write the output: " + reason(errno ? errno : before));
}

// The line that reports the exception being handled; call it inside a catch
// block. Exceptions of no standard kind go on.
inline std::string describe_current() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::ios_base::failure& e) {
    return "cannot read the input: " + e.code().message();
  } catch (const std::exception& e) {
    return e.what();
  }
}

// The name that fault lines begin with, given by run(); before that, while
// the objects built before main are built, the name the program was started
// by, where the C library keeps it.
inline const char*& program_name() {
#if defined(__GLIBC__)
  static const char* name = program_invocation_short_name;
#else
  static const char* name = "";
#endif
  return name;
}

[[noreturn]] inline void out_of_memory() {
  std::fprintf(stderr, "%s: out of memory\n", program_name());
  std::_Exit(1);
}

// Set before the objects that a program defines after including this file
// are built: an allocation among them that fails ends the same way.
inline const bool terminate_set = (std::set_terminate(out_of_memory), true);

// A little memory kept back from the start and given up when an allocation
// fails, so that the exception that reports it can itself be allocated:
// where malloc has nothing left, libc++ takes it from an emergency store
// whose blocks its unwinder cannot use, and the throw crashes.
constexpr std::size_t kept_size = std::size_t(64) << 10;

inline void*& kept_back() {
  static void* block = nullptr;
  return block;
}

// What an allocation that failed does: it gives up the memory kept back and
// throws std::bad_alloc. operator new calls it (the new handler), and so
// does a failed malloc of the programs' own.
[[noreturn]] inline void no_memory() {
  std::free(kept_back());
  kept_back() = nullptr;
  throw std::bad_alloc();
}

// A table of `count` zeroed entries for the whole run, from calloc, which
// maps fresh pages that are only touched when the work reaches them: a
// table as large in the program's image would be refused by the kernel
// under a small address-space limit, with a SIGSEGV before a line can be
// written.
// Taken once: a table already held is kept.
template <class T>
void take_table(T*& table, std::size_t count) {
  if (table == nullptr) table = static_cast<T*>(std::calloc(count, sizeof(T)));
  if (table == nullptr) no_memory();
}

// The fault line of the exception being handled; call it inside a catch
// block. Building the line may itself run out of memory.
inline void report_current() {
  try {
    const std::string line = describe_current();
    std::fprintf(stderr, "%s: %s\n", program_name(), line.c_str());
  } catch (...) {
    std::fprintf(stderr, "%s: out of memory\n", program_name());
  }
}

// main's whole body: return console::run("name", work);
inline int run(const char* name, int (*work)()) {
  program_name() = name;
#if defined(M_MMAP_THRESHOLD)
  // A block of 1 MiB or more gets a mapping of its own, which its release
  // gives back to the system whole. glibc would otherwise raise this
  // threshold to the largest block freed so far and serve the next case's
  // tables from the heap, whose freed space stays reserved: under a memory
  // limit a case would pay for the cases before it. Smaller blocks stay in
  // the heap, where a case reuses the pages it has touched already.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
#if defined(_WIN32)
  // A line feed stays one byte, and a byte 26 in the input is not its end.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  std::cin.exceptions(std::ios::badbit);
  // The stack the work's own calls need, throwing and unwinding included,
  // claimed while a refusal can still be told.
  if (!stack_claim::reserve(std::size_t(256) << 10)) out_of_memory();
  if (kept_back() == nullptr) kept_back() = std::malloc(kept_size);
  if (kept_back() == nullptr) out_of_memory();
  std::set_new_handler(no_memory);
  try {
    const int status = work();
    flush_output();
    return status;
  } catch (const std::exception&) {
    report_current();
    return 1;
  }
}

}  // namespace console
