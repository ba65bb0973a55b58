// The bytes floors' reading and writing: the least that a program of this
// suite can spend on its bytes. Standard input is read with one read() call
// a 64 KiB buffer and cut into tokens by hand; nothing is kept but a sum of
// the digits, which the floor writes nowhere but cannot leave uncomputed.
// Output goes out with one write() call a buffer, at its end or when full.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace bytes {

class input {
  static constexpr std::size_t room = std::size_t(1) << 16;
  char buffer[room];
  std::size_t at = 0, size = 0;

  // The next byte, or -1 at the end of the input.
  int next() {
    if (at == size) {
      const ssize_t got = read(0, buffer, room);
      if (got <= 0) return -1;
      size = std::size_t(got), at = 0;
    }
    return static_cast<unsigned char>(buffer[at++]);
  }

 public:
  std::uint64_t sum = 0;

  // The next integer token, its sign and digits taken by hand; 0 at the end.
  std::int64_t integer() {
    int c = next();
    while (c == ' ' || (c >= '\t' && c <= '\r')) c = next();
    const bool minus = c == '-';
    if (minus || c == '+') c = next();
    std::uint64_t v = 0;
    for (; c >= '0' && c <= '9'; c = next()) v = v * 10 + std::uint64_t(c - '0');
    sum += v;
    return minus ? -std::int64_t(v) : std::int64_t(v);
  }

  // Passes over the next token, whatever its bytes; false at the end.
  bool token() {
    int c = next();
    while (c == ' ' || (c >= '\t' && c <= '\r')) c = next();
    if (c < 0) return false;
    for (; c > ' '; c = next()) sum += std::uint64_t(c);
    return true;
  }
};

class output {
  static constexpr std::size_t room = std::size_t(1) << 16;
  char buffer[room];
  std::size_t used = 0;

 public:
  void put(const char* text, std::size_t length) {
    if (room - used < length) flush();
    std::memcpy(buffer + used, text, length);
    used += length;
  }
  void flush() {
    for (std::size_t done = 0; done < used;) {
      const ssize_t put = write(1, buffer + done, used - done);
      if (put <= 0) break;
      done += std::size_t(put);
    }
    used = 0;
  }
  ~output() { flush(); }
};

// The sum kept where the compiler must compute it.
inline volatile std::uint64_t sink;
inline void keep(std::uint64_t sum) { sink = sum; }

}  // namespace bytes
