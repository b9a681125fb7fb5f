#pragma once

#include <atomic>
#include <optional>

#include "catalogue/calc/mode_plan_problem.h"

// One speed's choice problem handed to GLPK's branch and cut. Safe to call
// from several threads at once: each call builds, solves and frees its own
// problem in the calling thread's GLPK environment.

struct TMipOutcome {
  bool Solved = false;  // GLPK ran to an end (proven or time limit); false after a GLPK error
  bool Proven = false;  // the selection is proven best (in power, or in energy above the floor)
  // The best selection GLPK found, checked against the rows; none when it
  // found none that keeps them.
  std::optional<TSelection> Selection;
  double Bound = 0.0;  // kW no selection can exceed (the best node's bound)
  // The selection is also the least energy of its power: with whole-kilowatt
  // powers the objective weighs the energy below the smallest power step.
  bool TiesDecided = false;
};

// Solves Problem, starting from Start (a selection that keeps the limits),
// within Seconds: the most power; with PowerFloor (kW, Start reaching it)
// the least energy summed over the rows among the selections of at least
// that power, for the tie between plans of equal power.
// Stop, when given and set (from another thread), ends the search as the
// time limit would.
TMipOutcome SolveSpeedMip(const TSpeedProblem& Problem, const TSelection& Start, double Seconds,
                          std::optional<double> PowerFloor = std::nullopt,
                          const std::atomic<bool>* Stop = nullptr);

// Runs Body(Data), which calls GLPK and keeps only plain data on its stack,
// so that an error inside GLPK (glp_error, which otherwise ends the process)
// returns false here instead; the thread's GLPK environment is then freed
// and the next call starts a new one.
bool RunUnderGlpkGuard(void (*Body)(void*), void* Data);

// Frees the calling thread's GLPK environment (at the end of a worker thread).
void ReleaseSolverEnvironment();
