// verdict_gap_set as set_main (see units.h).
#include <set>
#include <string>

#include "common/console.h"
#include "fuzz/units.h"

#define main set_main
#include "verdicts/verdict_gap_set.cpp"
#undef main

void set_reset() {
  fresh(word);
  unseen.clear();
  // A run erases each code it meets, so the set is refilled whole from the table.
  for (std::string_view code : verdicts::codes) unseen.emplace(code);
  count = 0;
}
