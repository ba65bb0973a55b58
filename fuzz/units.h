// The suite's programs as functions, for the fuzz drivers. Each unit_*.cpp
// compiles one program's unmodified source with its main renamed, and adds a
// reset that puts the program's process-wide tables and variables back to
// their state at start-up, so that one process can run it on input after
// input exactly as fresh processes would.
#pragma once

#include <cstdint>

// Puts x back to a default-constructed value, storage released: `x = {}`
// would keep a vector's capacity, and a run would then take other paths
// than a fresh process.
template <class T>
void fresh(T& x) {
  x = T();
}

// vertices: the largest vertex count the last input gave a case, up to the
// fixed tables' size; the entries below it are the ones a run can touch.
int jump_main();
void jump_reset(std::int64_t vertices);
int queue_main();
void queue_reset();
int split_main();
void split_reset(std::int64_t vertices);
// two_source_split's maxn: the most vertices it takes.
extern const std::int64_t split_maxn;
int mask_main();
void mask_reset();
int set_main();
void set_reset();
int bisection_main();
void bisection_reset();
