#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/mode_plan.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"

// The operating-mode plan of a layout as one choice problem per whole wind
// speed of the layout's reference: each controllable turbine runs in one of
// its modes (or off, where allowed), every receiver with a limit at that
// speed stays below it, and the electrical power of the farm is as large as
// possible. The energies are those of the immission evaluation itself, so a
// plan that keeps the rows keeps the limits that `predict` checks.

// dB kept below every limit, so that a solver's feasibility tolerance can
// never turn into a level over the limit.
inline constexpr double kModePlanDelta = 0.005;

struct TModePlanSettings {
  bool AllowShutdown = false;     // "off" is a choice of every controllable turbine
  double Delta = kModePlanDelta;  // dB below each limit
};

// One choice of a turbine at one speed.
struct TModeOption {
  int Mode = kPlanOff;   // from 1, kPlanOff, or kPlanUnplanned (the layout mode kept)
  double Lw = kNoValue;  // dB(A) of the mode at the speed; kNoValue when off
  double Power = 0.0;    // kW at the speed
  // Per row of the speed (TSpeedProblem::Rows): the energy 10^(L/10) of the
  // level the turbine brings to the row's receiver in this mode.
  std::vector<double> Energy;
  bool operator==(const TModeOption&) const = default;
};

// A turbine with a choice at one speed.
struct TChoiceTurbine {
  int Turbine = 0;  // row of the layout
  // Loudest first; of equal Lw the more productive first; off last.
  std::vector<TModeOption> Options;
  bool operator==(const TChoiceTurbine&) const = default;
};

// A receiver's limit at one speed.
struct TLimitRow {
  int Receiver = 0;         // row of the layout
  double Limit = 0.0;       // dB(A)
  double Background = 0.0;  // energy of the turbines without a choice at the speed
  // 10^((Limit - Delta) / 10) - Background: the energy the choices may bring
  // together (negative when the background alone is too loud).
  double Capacity = 0.0;
  bool operator==(const TLimitRow&) const = default;
};

struct TSpeedProblem {
  int Speed = kMinWindSpeed;  // m/s of the layout's reference
  std::vector<TChoiceTurbine> Turbines;
  // The limits the loudest choice of every turbine would break; the others
  // hold whatever is chosen and are left out.
  std::vector<TLimitRow> Rows;
  int DroppedRows = 0;  // limits left out because the loudest choice keeps them
};

// Equal choices and rows (the speed itself does not count), so that the
// solution of one serves the other.
bool SameChoices(const TSpeedProblem& A, const TSpeedProblem& B);

// What a turbine of the layout is to the plan.
enum class TPlanRole {
  prChoice,       // a product entry that is not fixed: its mode is chosen
  prFixed,        // marked fixed: keeps its mode, counts as background
  prMeasurement,  // a measurement entry: one emission, always background
  prSilent,       // its entry cannot be evaluated: radiates nothing
};

struct TModePlanProblem {
  TModePlanSettings Settings;
  TWindSpeedReference Reference = TWindSpeedReference::wsHubHeight;
  std::vector<TPlanRole> Roles;    // per layout turbine
  std::vector<std::string> Basis;  // per layout turbine: ModePlanBasis, empty unless prChoice
  std::array<TSpeedProblem, kWindSpeedCount> Speeds;  // element v - 1 for speed v
  const TSpeedProblem& AtSpeed(int WindSpeed) const {
    return Speeds[static_cast<size_t>(WindSpeed - kMinWindSpeed)];
  }
};

// The problem of Layout with the entries of Catalogue. A mode is a choice at
// a speed where the evaluation gives it a level (the recalculated level of
// that hub-height speed, held beyond the entered ones as the evaluation holds
// it) and it has a power there. The fixed turbines and the measurement
// entries make the background; a turbine with no mode that has both a level
// and a power at a speed keeps its layout mode there and counts as
// background too, unless shutdown is allowed and it radiates there: then it
// chooses between its layout mode as it stands (kPlanUnplanned, no power
// counted) and off.
TModePlanProblem BuildModePlanProblem(const TImmissionLayout& Layout,
                                      const TTurbineDatabase& Catalogue,
                                      const TModePlanSettings& Settings);

// The electrical power of Mode (one of Entry's modes) per whole speed of
// Reference for a turbine of HubHeight (m), kW; negative where the mode has
// none. The entered powers are placed on the same hub-height speeds as the
// levels entered beside them and read linearly between two entered powers at
// the whole hub-height speeds (none outside them and outside cut-in to
// cut-out); for the 10 m reference each speed is carried to the hub through
// the entry's wind profile and read linearly between the two neighbouring
// hub-height speeds.
std::array<double, kWindSpeedCount> ModePowerAtReferenceSpeeds(
    const TTurbineProductInformation& Entry, const TModeInfo& Mode, double HubHeight,
    TWindSpeedReference Reference);

// A fingerprint of what a plan of a turbine of HubHeight (m) is made from:
// the entry's name, type, cut-in and cut-out, roughness, input type, spectrum
// and every mode's entered levels and powers. Sixteen hexadecimal digits.
std::string ModePlanBasis(const TTurbineInfo& Entry, double HubHeight);

// A choice per turbine of a speed problem: an index into its Options.
using TSelection = std::vector<int>;

// Summed power of the selection, kW.
double SelectionPower(const TSpeedProblem& Problem, const TSelection& Selection);
// The energy of the selection summed over the rows.
double SelectionEnergy(const TSpeedProblem& Problem, const TSelection& Selection);
// Energy the selection brings to each row.
std::vector<double> SelectionLoads(const TSpeedProblem& Problem, const TSelection& Selection);
// Whether the selection keeps every row.
bool SelectionKeepsLimits(const TSpeedProblem& Problem, const TSelection& Selection);

// Whether A is the better of two selections that both keep the limits: more
// power; of equal power (1e-12 relative) less summed energy; then the first
// turbine where they differ keeps the louder mode in A.
bool BetterSelection(const TSpeedProblem& Problem, const TSelection& A, const TSelection& B);

// Every turbine in its most productive option (of equal power the quieter):
// the farm without limits.
TSelection MostProductiveSelection(const TSpeedProblem& Problem);
// Every turbine in its quietest option (off where allowed).
TSelection QuietestSelection(const TSpeedProblem& Problem);

// From the most productive selection on, repeatedly the turbine bringing the
// most energy to the most exceeded row moves to its next quieter option
// (lower Lw), until no row is exceeded or the turbines of that row have no
// quieter option left. Keeps the limits whenever any selection does.
TSelection GreedySelection(const TSpeedProblem& Problem);

// The best selection (BetterSelection) over every combination of options;
// none when no selection keeps the limits. For small farms.
std::optional<TSelection> ExhaustiveSelection(const TSpeedProblem& Problem);

// A limit that even the quietest selection breaks.
struct TLimitExcess {
  int Receiver = 0;    // row of the layout
  int Speed = 0;       // m/s
  double Level = 0.0;  // dB(A) with every turbine at its quietest
  double Limit = 0.0;  // dB(A)
  double Excess() const { return Level - Limit; }
};
// The limits no selection keeps at the speed; empty when one does.
std::vector<TLimitExcess> UnavoidableExcesses(const TSpeedProblem& Problem);
