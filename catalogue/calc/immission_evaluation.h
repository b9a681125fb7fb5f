#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/calc/iso9613_attenuation.h"

// The immission check of a layout: the downwind sound pressure level at each
// receiver for every wind speed, from every turbine, by octave band:
// LfT = LwA + Dc - (Adiv + Aatm + Agr) with Dc = 0 (the turbines radiate
// alike in every direction), summed energetically over the bands, less Cmet,
// and summed over the turbines.

// Difference between the equivalent level and the level exceeded 90 % of
// the time, dB.
inline constexpr double kLA90Offset = 2.0;
// A receiver nearer to a hub than this counts at this distance, m, so that
// its level stays finite.
inline constexpr double kMinimumPathDistance = 1.0;

// The attenuation of one band of a path, dB (Frequency in Hz, Alpha in dB/km).
struct TBandAttenuation {
  double Frequency = 0.0;  // exact midband frequency
  double Alpha = 0.0;
  double Adiv = 0.0;
  double Aatm = 0.0;
  TGroundAttenuation Ground;  // As, Am, Ar
  double Agr() const { return Ground.Total(); }
  double Total() const { return Adiv + Aatm + Agr(); }
};

// Everything of one path turbine -> receiver that does not depend on the
// wind speed.
struct TPathBreakdown {
  double Distance = 0.0;        // d, direct (three-dimensional), m
  double GroundDistance = 0.0;  // dp, projected on the ground plane, m
  double SourceHeight = 0.0;    // hs, hub above the turbine's ground, m
  double ReceiverHeight = 0.0;  // hr, m
  double MiddleFactor = 0.0;    // q
  double Cmet = 0.0;            // dB
  std::array<TBandAttenuation, kPropagationBandCount> Bands;
};

// α of every band under the air conditions, dB/km.
TBandLevels BandAbsorption(const TAirConditions& Air);

// The path from a turbine with hub height HubHeight (m) to a receiver.
// Alpha from BandAbsorption of the same conditions.
TPathBreakdown PathBreakdown(const TLayoutTurbine& Turbine, double HubHeight,
                             const TLayoutReceiver& Receiver,
                             const TImmissionConditions& Conditions, const TBandLevels& Alpha);

// The levels a path brings at one wind speed.
struct TPathLevels {
  TBandLevels SoundPowerA;  // LwA(v, b), dB(A)
  TBandLevels SoundPower;   // linear, LwA - A-weighting, dB
  TBandLevels ImmissionA;   // LfT(b) = LwA(v, b) - A(b), dB(A)
  double Total = kNoValue;  // energetic sum of ImmissionA less Cmet, dB(A); LAeq
};
TPathLevels PathLevels(const TTurbineSoundPower& Source, const TPathBreakdown& Path, int WindSpeed);

// A turbine that a level lacks: it should bring a contribution at the
// speeds Speeds (bit v - 1 for speed v) but brings none, for Reason.
struct TLeftOutTurbine {
  int Turbine = -1;
  TSoundPowerStatus Reason = TSoundPowerStatus::spOk;
  uint32_t Speeds = 0;
  bool At(int WindSpeed) const { return (Speeds >> (WindSpeed - kMinWindSpeed) & 1u) != 0; }
  bool operator==(const TLeftOutTurbine&) const = default;
};

// The turbines of Sources (turbine order) that some level lacks, in turbine
// order; a turbine whose status is not spOk lacks at every speed.
std::vector<TLeftOutTurbine> LeftOutTurbines(std::span<const TTurbineSoundPower> Sources);

// Whether the contribution of every turbine is kept in the result (the
// per-turbine tables, the report) or only the levels per receiver (memory
// receivers x speeds; contributions are then computed on demand by
// TImmissionEvaluator::ReceiverLevels).
enum class TContributions { cnKeep, cnDrop };

// Levels per receiver and wind speed, and the contribution of each turbine.
// Levels are LAeq (LAT(DW) with C0 = 0, LAT(LT) otherwise), or LA90 when the
// conditions ask for it; kNoValue where no turbine brings a level.
//
// A level is complete when no turbine is left out at its speed; the left-out
// turbines are the same for every receiver (a turbine drops out for what its
// entry lacks, not for where the receiver stands).
class TImmissionResult {
 public:
  TImmissionResult() = default;
  TImmissionResult(int Receivers, int Turbines,
                   TContributions Contributions = TContributions::cnKeep);

  int ReceiverCount() const { return FReceivers; }
  int TurbineCount() const { return FTurbines; }
  double Level(int Receiver, int WindSpeed) const {
    return FLevels[Index(Receiver) * kWindSpeedCount + Speed(WindSpeed)];
  }
  // Only with contributions kept (HasContributions).
  bool HasContributions() const { return !FContributions.empty() || FTurbines == 0; }
  double Contribution(int Receiver, int Turbine, int WindSpeed) const {
    return FContributions[(Index(Receiver) * static_cast<size_t>(FTurbines) +
                           static_cast<size_t>(Turbine)) *
                              kWindSpeedCount +
                          Speed(WindSpeed)];
  }
  // The receiver's limit at the speed, dB(A).
  std::optional<double> Limit(int Receiver, int WindSpeed) const {
    return FLimits[Index(Receiver) * kWindSpeedCount + Speed(WindSpeed)];
  }
  // Limit - Level, dB: negative when the level is over the limit; none
  // without a limit or a level.
  std::optional<double> Margin(int Receiver, int WindSpeed) const;
  bool OverLimit(int Receiver, int WindSpeed) const;

  // Whether the level holds the contribution of every turbine that runs at
  // the speed.
  bool Complete(int Receiver, int WindSpeed) const;
  // Whether every level of the result is complete.
  bool Complete() const { return FLeftOut.empty(); }
  // The turbines some level lacks, in turbine order.
  const std::vector<TLeftOutTurbine>& LeftOut() const { return FLeftOut; }
  // The indices of the turbines left out at WindSpeed, in turbine order.
  std::vector<int> LeftOutAt(int WindSpeed) const;

  // For the evaluation.
  double* LevelsOf(int Receiver) { return &FLevels[Index(Receiver) * kWindSpeedCount]; }
  // Null when contributions are dropped.
  double* ContributionsOf(int Receiver) {
    return FContributions.empty()
               ? nullptr
               : &FContributions[Index(Receiver) * static_cast<size_t>(FTurbines) *
                                 kWindSpeedCount];
  }
  void SetLimit(int Receiver, int WindSpeed, std::optional<double> Value) {
    FLimits[Index(Receiver) * kWindSpeedCount + Speed(WindSpeed)] = Value;
  }
  void SetLeftOut(std::vector<TLeftOutTurbine> Value) { FLeftOut = std::move(Value); }

 private:
  static size_t Index(int Row) { return static_cast<size_t>(Row); }
  static size_t Speed(int WindSpeed) { return static_cast<size_t>(WindSpeed - kMinWindSpeed); }

  int FReceivers = 0;
  int FTurbines = 0;
  std::vector<double> FLevels;         // receiver-major, 25 speeds each
  std::vector<double> FContributions;  // receiver, turbine, speed; empty when dropped
  std::vector<std::optional<double>> FLimits;
  std::vector<TLeftOutTurbine> FLeftOut;
};

// The one way a level at a point is summed, shared by the receivers of a
// layout, the path views and the grid points of a noise map: per path the
// band transmissions of PathBreakdown applied to the source's band energies
// (one multiply-add per band and speed), the paths summed as energies in
// turbine order, the result taken to dB once. Holds the band absorption of
// the conditions and the sources' band energies; Layout and Sources must
// outlive it. Safe to use from several threads at once (const).
class TImmissionEvaluator {
 public:
  // Sources: one per turbine of Layout, in turbine order. Raises
  // std::invalid_argument when the counts differ.
  TImmissionEvaluator(const TImmissionLayout& Layout, std::span<const TTurbineSoundPower> Sources);

  using TSpeedLevels = std::array<double, kWindSpeedCount>;  // element v - 1 for speed v

  // The path from turbine T to Point (any receiver, placed or not).
  TPathBreakdown Path(int Turbine, const TLayoutReceiver& Point) const;
  // The energy (relative to 0 dB, before the LA90 offset) turbine T brings
  // along Path at each speed; 0 where it brings nothing.
  TSpeedLevels PathEnergies(int Turbine, const TPathBreakdown& Path) const;
  // The steps of PathEnergies, for a caller that wants fewer speeds (the
  // noise grid): the share of each band's energy the path carries,
  // 10^(-(A(b) + Cmet) / 10), and the energy turbine T brings through it at
  // one speed (the bands summed in band order; 0 for a turbine that does
  // not radiate).
  TBandLevels Transmission(const TPathBreakdown& Path) const;
  double SpeedEnergy(int Turbine, int WindSpeed, const TBandLevels& Transmission) const;
  // The level of an energy summed over the turbines, dB(A), with the LA90
  // offset where asked for; kNoValue for none.
  double Level(double Energy) const;
  // Whether turbine T radiates (its sound power is known).
  bool Radiates(int Turbine) const {
    return FSources[static_cast<size_t>(Turbine)].Status == TSoundPowerStatus::spOk;
  }
  // The levels at Point per speed (kNoValue for none), dB(A), with the
  // LA90 offset where asked for. Contributions, when not null, receives
  // TurbineCount x 25 levels (turbine-major) of the single turbines.
  TSpeedLevels ReceiverLevels(const TLayoutReceiver& Point, double* Contributions = nullptr) const;

  int TurbineCount() const { return static_cast<int>(FSources.size()); }

 private:
  const TImmissionLayout& FLayout;
  std::span<const TTurbineSoundPower> FSources;
  TBandLevels FAlpha;
  double FOffset = 0.0;  // dB; -2 for LA90
  // Sound power energies per turbine, speed and band (0 for no value).
  std::vector<std::array<TBandLevels, kWindSpeedCount>> FEnergy;
};

// Evaluates Layout with the sound power of each of its turbines (Sources in
// turbine order, as LayoutSoundPowers gives them), with the completeness of
// every level. Raises std::invalid_argument when the counts differ.
TImmissionResult EvaluateImmission(const TImmissionLayout& Layout,
                                   std::span<const TTurbineSoundPower> Sources,
                                   TContributions Contributions = TContributions::cnKeep);
