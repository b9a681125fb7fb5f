#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/calc/atmospheric_absorption.h"
#include "catalogue/calc/iso9613_attenuation.h"
#include "catalogue/calc/mode_plan.h"

// A wind-farm layout for the immission check: turbines placed from the
// catalogue, receivers where the neighbours live, and the conditions of the
// propagation. Plain values, no knowledge of files or windows.
//
// Every change goes through the operations below, and every operation says
// what it replaced or removed, so that an undo command can hold the old and
// the new value and apply either (insert <-> remove at an index, set the old
// record <-> set the new one). A drag on the plan is a SetTurbine with new
// X and Y. Who observes the changes is the layout document's business.
//
// Coordinates in m on a plan (x east, y north); heights in m.

// Names a catalogue entry: its name and its turbine type, as the catalogue
// shows them. The first entry of the catalogue with both is meant.
struct TEntryReference {
  std::u16string Name;
  std::u16string Type;  // the entry's turbine type (WTTYpe)
  bool operator==(const TEntryReference&) const = default;
};

struct TLayoutTurbine {
  std::u16string Name;
  double X = 0.0;
  double Y = 0.0;
  // Ground above the common datum; none: from the terrain model where the
  // layout has one, else 0.
  std::optional<double> Elevation;
  TEntryReference Entry;
  int Mode = 1;  // operating mode of a product entry, from 1; 1 for a measurement entry
  // The hub height of this turbine when it differs from the entry's; the
  // entry's sound power is then recalculated for it.
  std::optional<double> HubHeight;
  // Another operator's turbine, or one that must keep its mode: a mode plan
  // never changes it, its level counts as given.
  bool Fixed = false;
  // The modes per wind speed the optimisation chose; used where asked for
  // and not stale.
  std::optional<TTurbineModePlan> ModePlan;
  bool operator==(const TLayoutTurbine&) const = default;
};

// A receiver limit that holds from a wind speed on (m/s) until the next one.
struct TSpeedLimit {
  int WindSpeed = 1;
  double Limit = 0.0;  // dB(A)
  bool operator==(const TSpeedLimit&) const = default;
};

inline constexpr double kDefaultReceiverHeight = 4.0;  // m

struct TLayoutReceiver {
  std::u16string Name;
  double X = 0.0;
  double Y = 0.0;
  double Height = kDefaultReceiverHeight;  // above the local ground
  std::optional<double> Elevation;         // ground above the common datum, as for turbines
  std::optional<double> Limit;             // dB(A), at every speed
  // Limits per wind speed, ascending speeds; where given they replace Limit
  // from their speed on (below the first one Limit holds).
  std::vector<TSpeedLimit> SpeedLimits;
  bool operator==(const TLayoutReceiver&) const = default;
};

// Which wind speed the results are given against.
enum class TWindSpeedReference {
  wsHubHeight,  // the speed at hub height
  ws10m,        // the standardised speed at 10 m, carried to hub height by the entry's profile
};

struct TImmissionConditions {
  TAirConditions Air;     // 10 °C, 70 %, 101.325 kPa
  TGroundFactors Ground;  // 0.5 in each region
  double C0 = 0.0;        // dB; meteorological correction factor, 0 = downwind levels
  TWindSpeedReference SpeedReference = TWindSpeedReference::wsHubHeight;
  double UncertaintyMargin = 0.0;  // dB added to every sound power level
  bool ReportLA90 = false;         // results as LA90 = LAeq - 2 dB
  bool operator==(const TImmissionConditions&) const = default;
};

// Where a layout lies on the earth, for the noise map and the GIS formats.
struct TLayoutGeoreference {
  // A projected coordinate reference system in metres as PROJ names it
  // ("EPSG:25832"); empty: local metres on a plan.
  std::string CoordinateSystem;
  // An elevation model (a raster GDAL reads), UTF-8; absolute in memory (the
  // file stores it relative to the layout file); empty: none.
  std::string TerrainFile;
  bool operator==(const TLayoutGeoreference&) const = default;
};

class TImmissionLayout {
 public:
  // The catalogue file the entries come from, UTF-8; absolute in memory (the
  // file stores it relative to the layout file).
  const std::string& CatalogueFile() const { return FCatalogueFile; }
  // Returns the file it replaces.
  std::string SetCatalogueFile(std::string Value);

  const TLayoutGeoreference& Georeference() const { return FGeoreference; }
  // Returns the one it replaces.
  TLayoutGeoreference SetGeoreference(TLayoutGeoreference Value);

  int TurbineCount() const { return static_cast<int>(FTurbines.size()); }
  const TLayoutTurbine& Turbine(int Index) const { return FTurbines.at(Index); }
  const std::vector<TLayoutTurbine>& Turbines() const { return FTurbines; }
  // Inserts before Index (0..Count; Count appends).
  void InsertTurbine(int Index, TLayoutTurbine Value);
  // Removes and returns the turbine at Index.
  TLayoutTurbine RemoveTurbine(int Index);
  // Replaces the turbine at Index and returns the one it replaced.
  TLayoutTurbine SetTurbine(int Index, TLayoutTurbine Value);

  int ReceiverCount() const { return static_cast<int>(FReceivers.size()); }
  const TLayoutReceiver& Receiver(int Index) const { return FReceivers.at(Index); }
  const std::vector<TLayoutReceiver>& Receivers() const { return FReceivers; }
  void InsertReceiver(int Index, TLayoutReceiver Value);
  TLayoutReceiver RemoveReceiver(int Index);
  TLayoutReceiver SetReceiver(int Index, TLayoutReceiver Value);

  const TImmissionConditions& Conditions() const { return FConditions; }
  TImmissionConditions SetConditions(TImmissionConditions Value);

  // Everything of Other.
  void Assign(const TImmissionLayout& Other);

  bool SameContent(const TImmissionLayout& Other) const;

 private:
  std::string FCatalogueFile;
  TLayoutGeoreference FGeoreference;
  std::vector<TLayoutTurbine> FTurbines;
  std::vector<TLayoutReceiver> FReceivers;
  TImmissionConditions FConditions;
};

// The limit of Receiver at WindSpeed (m/s): the last speed limit at or below
// the speed, else Limit; none when neither is set.
std::optional<double> ReceiverLimit(const TLayoutReceiver& Receiver, int WindSpeed);

// A value of a layout the evaluation cannot use.
enum class TLayoutProblemKind {
  lpTemperature,          // at or below absolute zero
  lpHumidity,             // outside 0..100 %
  lpPressure,             // not above 0
  lpGroundFactor,         // a region's G outside 0..1
  lpTurbineHubHeight,     // an overridden hub height not above 0
  lpTurbineMode,          // a mode below 1
  lpReceiverHeight,       // below 0
  lpConditionsNotFinite,  // a condition that is not a number
  lpTurbineNotFinite,     // a coordinate or height of a turbine that is not a number
  lpReceiverNotFinite,    // a coordinate, height or limit of a receiver that is not a number
};

struct TLayoutProblem {
  TLayoutProblemKind Kind;
  int Index = -1;  // the turbine or receiver concerned, else -1
  bool operator==(const TLayoutProblem&) const = default;
};

// What stands in the way of an evaluation; empty when the layout can be
// evaluated. A layout without turbines or receivers can be (it has no results).
std::vector<TLayoutProblem> LayoutProblems(const TImmissionLayout& Layout);

// The user's text of a problem kind.
std::u16string LayoutProblemText(TLayoutProblemKind Kind);
