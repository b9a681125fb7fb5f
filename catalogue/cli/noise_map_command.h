#pragma once

#include <string>
#include <vector>

#include "catalogue/cli/cli_commands.h"

// velmora-cli noise-map LAYOUT.wtl [--speed V | --all-speeds] [--spacing M]
//   [--margin M | --extent X0,Y0,X1,Y1] [--height H] [--tile K/N]
//   [--terrain DEM] [--threads N] [--plan] -o MAP.tif|MAP.asc [--contours OUT --levels 35,40,45]
// velmora-cli noise-map --mosaic TILE.tif... -o MAP.tif [--contours ...]
//
// The immission level on a grid around the layout's turbines, written as a
// raster (and its contours as vectors); a tile of whole rows of that map;
// or the map put together from its tiles.

// Parses the arguments after "noise-map".
TCliParseResult ParseNoiseMapCommandLine(const std::vector<std::string>& Args);

int RunNoiseMap(const TCliArguments& A, TCliStreams& Io);
