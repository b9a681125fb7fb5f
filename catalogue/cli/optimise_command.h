#pragma once

#include <string>

#include "catalogue/calc/annual_energy.h"
#include "catalogue/cli/cli_commands.h"

// velmora-cli optimise LAYOUT.wtl [--allow-shutdown] [--weibull A,K | --hours
// FILE.csv] [--share F] [--time-limit S] [--json|--csv] [-o OUT]
// [--report OUT.pdf] [--apply]: the operating mode of each turbine per wind
// speed that keeps every receiver within its limit with the most power,
// solved as a mixed-integer program; the plan per speed with its status
// (optimal, or within a gap of the optimum at the time limit), the powers
// unconstrained, greedy and planned, the margins the plan leaves, the
// receivers and speeds no plan can satisfy, and the annual energy where a
// wind distribution is given. --apply stores the plan with the turbines of
// the layout file (replaced as a whole).

// Runs the command; kExitOk when every speed has a plan, kExitNoPlan when
// some speed has none, kExitDamaged for a damaged catalogue or a turbine
// without sound power, kExitCannotRead on failure. The report needs a
// QGuiApplication.
int RunOptimise(const TCliArguments& A, TCliStreams& Io);

// The hours per speed bin of a CSV table: lines "speed,hours" (speed 1..25
// m/s, each at most once; hours 0..8760), an optional header line first;
// speeds not listed have 0 hours. False with the user's message in Error.
bool ParseSpeedHours(const std::string& Text, TSpeedHours& Hours, std::string& Error);
