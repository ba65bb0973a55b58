// bisection_solver as bisection_main (see units.h).
#include <cmath>
#include <iomanip>

#include "common/console.h"
#include "fuzz/units.h"

#define main bisection_main
#include "bisection/bisection_solver.cpp"
#undef main

void bisection_reset() { rad = dis = extra = 0; }
