// The span floor on the main thread, with glibc's own stdio locking: beside
// floor_spans it shows what the deep-stack thread costs the synchronised
// streams.
#define FLOOR_ON_MAIN_THREAD
#include "floor_spans.cpp"
