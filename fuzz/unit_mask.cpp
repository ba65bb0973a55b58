// verdict_gap_mask as mask_main (see units.h): it keeps no state between
// runs but the streams.
#include "common/console.h"
#include "fuzz/units.h"

#define main mask_main
#include "verdicts/verdict_gap_mask.cpp"
#undef main

void mask_reset() {}
