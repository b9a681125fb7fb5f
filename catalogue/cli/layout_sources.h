#pragma once

#include <memory>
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

class TTerrainModel;

// The terrain of a run: the model of TerrainFile, else of the layout's
// "terrain", fills in the elevations Layout lacks and is handed back in
// Terrain (null without one). False, with the message on Io.Err naming
// Input, when the layout's coordinate system or the model cannot be used or
// a point lies outside it.
bool ApplyRunTerrain(TImmissionLayout& Layout, const std::string& TerrainFile,
                     const std::string& Input, TCliStreams& Io,
                     std::unique_ptr<TTerrainModel>* Terrain = nullptr);

// Warns on Io.Err of each turbine that some level lacks; returns whether
// there is any (the run then ends as one with damage).
bool WarnLeftOutTurbines(const std::string& Input, const TImmissionLayout& Layout,
                         const std::vector<TLeftOutTurbine>& LeftOut, TCliStreams& Io);
