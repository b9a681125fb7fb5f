#pragma once

#include <string>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/cli/cli_commands.h"
#include "catalogue/model/turbine_database.h"

// The sound powers a command evaluates a layout with (predict, noise-map):
// with Plan (--plan) each turbine in the modes of its stored plan, warning
// on Io.Err of each turbine whose plan no longer holds (it keeps its own
// mode); else each turbine in its own mode.
std::vector<TTurbineSoundPower> RunSoundPowers(const TImmissionLayout& Layout,
                                               const TTurbineDatabase& Catalogue, bool Plan,
                                               const std::string& Input, TCliStreams& Io);

// Warns on Io.Err of each turbine that some level lacks; returns whether
// there is any (the run then ends as one with damage).
bool WarnLeftOutTurbines(const std::string& Input, const TImmissionLayout& Layout,
                         const std::vector<TLeftOutTurbine>& LeftOut, TCliStreams& Io);
