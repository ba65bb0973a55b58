// The verdict code table that verdict_gap_mask and verdict_gap_set share.
//
// The six judge verdict codes in listing order. A code's index is its place
// in that order; verdict_gap_mask keeps the seen flag of codes[k] in bit k.
// Every code is two upper-case ASCII letters. Held as string views so that a
// word matches a code only when the two are equal byte for byte and of equal
// length, and so that the table needs no start-up work of its own.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace verdicts {

inline constexpr std::size_t code_count = 6;

inline constexpr std::array<std::string_view, code_count> codes = {"OK", "WA", "PE",
                                                                   "RE", "ML", "TL"};

}  // namespace verdicts
