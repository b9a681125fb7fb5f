#pragma once

#include <string>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/gis/coordinate_system.h"

// The turbines and receivers of a layout with their results as points of a
// vector file, the format chosen by the extension: GeoPackage (.gpkg, a
// layer "turbines" and a layer "receivers") or GeoJSON (.geojson, .json:
// one collection, a field "kind" telling turbine from receiver). Turbines
// carry name, entry name and type, mode, hub height, elevation and their
// sound power "lw_<v>" per wind speed; receivers name, height, elevation,
// limit and their level "level_<v>" per wind speed (dB(A); null for none).
// Written through ReplaceFile; throws EGisError or what ReplaceFile throws.
void WriteLayoutPoints(const TImmissionLayout& Layout,
                       const std::vector<TTurbineSoundPower>& Sources,
                       const TImmissionResult& Result, const TCoordinateSystem& Crs,
                       const std::string& File);
