// Writes the graph programs' answer lines: every value in decimal followed by
// one blank, then a line feed, then a flush of standard output. The line is
// formatted here and handed to the synchronised std::cout in one piece (in
// pieces of 16 KiB for a longer one), which costs one call where a value at a
// time through << costs the stream's sentry and formatting for each. A write
// that fails is reported as any other: std::cout records it and the flush's
// check throws.
#pragma once

#include <charconv>
#include <cstddef>
#include <iostream>

#include "common/console.h"

namespace line_writer {

class line {
  static constexpr std::size_t room = std::size_t(1) << 14;
  // Room a value needs: the widest (-2^63, 20 characters), its blank, and
  // the line feed that may follow.
  static constexpr std::size_t widest = 22;
  static inline char text[room];
  std::size_t used = 0;

  void hand_over() {
    std::cout.write(text, std::streamsize(used));
    used = 0;
  }

 public:
  template <class T>
  void put(T value) {
    if (room - used < widest) hand_over();
    char* end = std::to_chars(text + used, text + room, value).ptr;
    *end++ = ' ';
    used = std::size_t(end - text);
  }
  // The line feed, the flush, and the check that nothing failed.
  void end() {
    text[used++] = '\n';
    hand_over();
    std::cout.flush();
    console::check_output();
  }
};

// One line of the values first .. last.
template <class It>
void write(It first, It last) {
  line out;
  for (; first != last; ++first) out.put(*first);
  out.end();
}

}  // namespace line_writer
