#pragma once

#include <optional>

#include "catalogue/calc/mode_plan_problem.h"

// One speed's choice problem handed to GLPK's branch and cut. Safe to call
// from several threads at once: each call builds, solves and frees its own
// problem in the calling thread's GLPK environment.

struct TMipOutcome {
  bool Solved = false;   // GLPK ran to an end (proven or time limit); false after a GLPK error
  bool Proven = false;   // the selection is proven best in power
  // The best selection GLPK found, checked against the rows; none when it
  // found none that keeps them.
  std::optional<TSelection> Selection;
  double Bound = 0.0;    // kW no selection can exceed (the best node's bound)
};

// Solves Problem, starting from Start (a selection that keeps the limits),
// within Seconds.
TMipOutcome SolveSpeedMip(const TSpeedProblem& Problem, const TSelection& Start, double Seconds);

// Frees the calling thread's GLPK environment (at the end of a worker thread).
void ReleaseSolverEnvironment();
