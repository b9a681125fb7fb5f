#pragma once

// Every rule of an edit of one entry, below the widgets: which fields an
// entry has, their ranges and decimals, which edits recalculate the entry's
// results, what an undo step is called and which edits of one visit merge.
// The operations read the entry and return the change that makes the edit
// (nothing when the edit would change nothing or is refused); the document
// pushes it as an undoable command.
//
//   if (auto edit = SetField(entry, TEntryField::HubHeight, 95.0))
//     document.Apply(entry, std::move(*edit), visit);
//
// Pages bind their widgets to these fields and cells and hold no limit of
// their own: a widget's range and decimals come from FieldRule / CellRule.

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/calc/entry_evaluation.h"  // kMinSamples, kMaxSamples
#include "catalogue/document/entry_edit_command.h"
#include "catalogue/model/picture.h"
#include "catalogue/model/point_refs.h"

class TTurbineInfo;
class TTurbineMeasurementInformation;
class TTurbineProductInformation;


// The single-valued fields of an entry.
enum class TEntryField {
  Name,
  Manufacturer,
  Type,
  Date,
  Roughness,
  HubHeight,
  RotorDiameter,
  CutInSpeed,
  CutOutSpeed,
  Notes,
  R1,           // measurement entries: the distance of the first LAeq sample
  Temperature,  // measurement entries
  Pressure,     // measurement entries
  ResultType,   // TResultType: the weighting of the entered levels
  BackgroundCorrection,  // measurement entries: which background points count
  InputType,    // product entries: wind speeds at 10 m (0) or at hub height (1)
};

// A field's value: text, number, whole number or lines of notes.
using TFieldValue = std::variant<std::u16string, double, int, std::vector<std::u16string>>;

// The values a number may take: [Min, Max] (Min itself refused when
// MinExclusive), shown and kept with Decimals decimals; Empty is what an
// emptied cell stands for, accepted as well (NaN: an empty cell is refused).
struct TValueRange {
  double Min = 0;
  double Max = 0;
  int Decimals = 0;
  bool MinExclusive = false;
  double Empty = std::numeric_limits<double>::quiet_NaN();
  bool Contains(double Value) const;
};

enum class TEntryKinds { All, Product, Measurement };

struct TFieldRule {
  TEntryField Field;
  const char* UndoText;  // source text of the undo step (context "TEntryEdits")
  int MergeKey;          // edits of one field in one visit merge into one change
  bool Recalculates;     // the entry's results follow from this field
  TEntryKinds Kinds;     // the entries that have it
  TValueRange Range;     // numbers only (Max 0: any value)
};

// One row per field, in the order of TEntryField.
std::span<const TFieldRule> FieldRules();
const TFieldRule& FieldRule(TEntryField Field);

// The grid cells of the pages (one range per column kind).
enum class TEntryCell {
  ReferenceSpectrum,  // dB, a product entry's reference spectrum
  MeasuredV10,        // m/s, wind speed of a measured point
  BackgroundV10,      // m/s, wind speed of a background point
  PointLevel,         // dB, a band of a point
  SampleDistance,     // m
  SampleLAeq,         // dB(A)
  SampleBackground,   // dB(A); the no-value marker allowed
  ModeLw,             // dB(A), a product mode's sound power per wind speed
  ModePower,          // kW
  ResultLw,           // dB(A), results shown per hub-height wind speed
  DirectionCorrection,
};
const TValueRange& CellRule(TEntryCell Cell);

bool HasField(const TTurbineInfo& Entry, TEntryField Field);
TFieldValue FieldValue(const TTurbineInfo& Entry, TEntryField Field);

// A change with its name and whether it recalculates: what the document
// pushes.
struct TEntryEdit {
  TEntryChange Change;
  const char* UndoText;  // source text (context "TEntryEdits")
  bool Recalculates;
};

// Field := Value. Nothing when the entry has no such field, the value is of
// another type, lies outside the field's range, or equals the present one.
std::optional<TEntryEdit> SetField(const TTurbineInfo& Entry, TEntryField Field,
                                   TFieldValue Value);

// A product entry's number of modes (1..kMaxModes); fewer drop the last
// modes, and undo brings them back whole.
std::optional<TEntryEdit> SetModeCount(const TTurbineProductInformation& Entry, int Count);

// Which point list of a measurement entry.
enum TPointKind { pkMeasured, pkBackground };
// Band of SetPoint that stands for the point's wind speed at 10 m.
inline constexpr int kPointV10 = -1;

// Appends an empty point to the list of Kind.
std::optional<TEntryEdit> AddPoint(const TTurbineMeasurementInformation& Entry, TPointKind Kind);
std::optional<TEntryEdit> RemovePoint(const TTurbineMeasurementInformation& Entry, TPointKind Kind,
                                      int Index);
// Band (0-based) or kPointV10 of point Index := Value; a band's change sets
// the point's total to the energetic sum of its bands.
std::optional<TEntryEdit> SetPoint(const TTurbineMeasurementInformation& Entry, TPointKind Kind,
                                   int Index, int Band, double Value);

// The number of LAeq samples (kMinSamples..kMaxSamples): fewer drop the last
// samples, undo brings them back.
std::optional<TEntryEdit> SetSampleCount(const TTurbineMeasurementInformation& Entry, int Count);
enum class TSampleValue { Distance, LAeq, Background };
std::optional<TEntryEdit> SetSample(const TTurbineMeasurementInformation& Entry, int Index,
                                    TSampleValue Which, double Value);

// Value Index of a product entry's reference spectrum.
std::optional<TEntryEdit> SetSpectrumCell(const TTurbineInfo& Entry, int Index, double Value);

// The entry's picture := Picture (an empty picture removes it).
std::optional<TEntryEdit> SetPicture(const TTurbineInfo& Entry, TPicture Picture);

// A product mode's sound power (dB(A)) or electrical power (kW) at one
// wind speed; cells of one paste merge into one command.
enum class TModeValue { Lw, Power };
std::optional<TEntryEdit> SetModeValue(const TTurbineProductInformation& Entry, int Mode,
                                       int Speed, TModeValue Which, double Value);

// The point Index of Entry's list of Kind (measured points are background
// points with corrected levels added), and the length of that list.
TPointRef PointOf(TTurbineMeasurementInformation& Entry, TPointKind Kind, int Index);
TConstPointRef PointOf(const TTurbineMeasurementInformation& Entry, TPointKind Kind, int Index);
int PointCount(const TTurbineMeasurementInformation& Entry, TPointKind Kind);
