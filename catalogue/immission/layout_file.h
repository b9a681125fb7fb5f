#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "catalogue/calc/immission_layout.h"

// The layout file (*.wtl): a JSON object described by docs/layout.schema.json.
//
//   { "format": "velmora-layout", "version": 1,
//     "catalogue": "turbines.wt",            relative to the layout file
//     "conditions": { "temperature": 10, ... },
//     "turbines": [ { "name": "T1", "x": 0, "y": 0, "entry": { "name": ..., "type": ... },
//                     "mode": 1, "hubHeight": 120 }, ... ],
//     "receivers": [ { "name": "R1", "x": 500, "y": 300, "height": 4, "limit": 40 }, ... ] }
//
// Members the schema leaves optional take the layout model's defaults when
// absent. The conditions are written in full; an elevation only when it is
// not 0; hubHeight, limit and speedLimits only when set. Members are written
// in the schema's order, a turbine or receiver per line (as above).

inline constexpr char kLayoutFormat[] = "velmora-layout";
inline constexpr int kLayoutVersion = 2;
// Files of version 1 (before "crs" and "terrain") are read as well.
inline constexpr int kFirstLayoutVersion = 1;
// The largest layout file read (bytes): far above any real layout (thousands
// of turbines and receivers take a few MB), so that a wrong file named as a
// layout is refused before it fills the memory.
inline constexpr size_t kMaxLayoutFileBytes = size_t{64} * 1024 * 1024;

// A layout file that cannot be read or written; what() is the user's
// message, naming the file and what is wrong.
class ELayoutFileError : public std::runtime_error {
 public:
  explicit ELayoutFileError(const std::string& Message) : std::runtime_error(Message) {}
};

// The JSON of Layout as it is saved to LayoutFile: the catalogue path made
// relative to the layout file's directory.
QByteArray LayoutToJson(const TImmissionLayout& Layout, const QString& LayoutFile);

// The layout of Json read from LayoutFile: the catalogue path made absolute
// against the layout file's directory. Raises ELayoutFileError (without the
// file name) for JSON that is not a layout of this version or breaks the
// schema: a missing or unknown member, a value of the wrong type or range.
TImmissionLayout LayoutFromJson(const QByteArray& Json, const QString& LayoutFile);

// Reads the layout file; ELayoutFileError naming the file when it cannot be
// opened or read.
TImmissionLayout ReadLayoutFile(const QString& LayoutFile);

// Writes Layout to LayoutFile beside the old file and renames it over it, so
// that a failed save leaves the old file as it was. ELayoutFileError naming
// the file on failure.
void WriteLayoutFile(const TImmissionLayout& Layout, const QString& LayoutFile);
