#pragma once

#include <optional>
#include <utility>
#include <string>
#include <vector>

// The options of the GIS commands of velmora-cli: noise-map
// (noise_map_command.h) and layout-import (layout_import_command.h).

// noise-map.
struct TNoiseMapArguments {
  std::vector<int> Speeds;  // m/s; empty: all 25
  double Spacing = 10.0;    // m
  double Margin = 1000.0;   // m around the turbines, unless an extent is given
  std::optional<std::vector<double>> Extent;  // X0, Y0, X1, Y1 in m
  double Height = 4.0;                        // m above the ground
  int TileK = 0;                              // 0: the whole map
  int TileN = 0;
  int Threads = 0;  // 0: one per processor
  std::string Terrain;  // --terrain: the elevation model instead of the layout's
  bool Plan = false;  // each turbine in the modes of its stored operating-mode plan
  bool Mosaic = false;
  std::vector<std::string> Tiles;  // of --mosaic
  std::string Contours;            // vector file of the contours; empty: none
  std::vector<double> Levels;      // empty: the defaults
  std::string Png;                 // --png: a picture of the first speed; empty: none
};


// The options of velmora-cli layout-import (layout_import_command.h).
struct TLayoutImportArguments {
  std::string Source;  // the GIS file
  bool Receivers = false;  // --receivers; else --turbines
  std::string Layer;
  std::string SourceCrs;
  std::string XField, YField;
  std::vector<std::pair<std::string, std::string>> Fields;  // member, field
  std::string EntryName, EntryType;
};
