#pragma once

#include <string>
#include <vector>

#include "catalogue/cli/cli_commands.h"

// velmora-cli layout-import LAYOUT.wtl SOURCE --turbines|--receivers
//   [--layer NAME] [--source-crs CRS] [--x COLUMN --y COLUMN]
//   [--field MEMBER=FIELD]... [--entry-name NAME --entry-type TYPE]
//
// Appends the point features of a GIS file (GeoPackage, Shapefile,
// GeoJSON, KML, DXF, CSV) to a layout file as turbines or receivers,
// reprojected into the layout's coordinate system, their members taken from
// the fields the mapping names.

TCliParseResult ParseLayoutImportCommandLine(const std::vector<std::string>& Args);

int RunLayoutImport(const TCliArguments& A, TCliStreams& Io);

// velmora-cli layout-export LAYOUT.wtl OUT.gpkg|OUT.geojson [--plan]: the
// turbines (their sound power) and receivers (their levels per wind speed)
// of a layout as points of a GIS file, in the layout's coordinate system.

TCliParseResult ParseLayoutExportCommandLine(const std::vector<std::string>& Args);

int RunLayoutExport(const TCliArguments& A, TCliStreams& Io);
