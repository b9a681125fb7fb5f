#pragma once

#include <array>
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

// The evaluation's arithmetic of one path, shared by the receivers and the
// noise grid so that a grid node and a receiver at the same place get the
// same level to the last bit.

// Sound power energies of a source per speed (element v - 1) and band,
// 10^(LwA/10); 0 for a band without a level.
using TSourceEnergies = std::array<TBandLevels, kWindSpeedCount>;
TSourceEnergies SourceEnergies(const TTurbineSoundPower& Source);

// The share of a band's energy a path carries, 10^(-(A(b) + Cmet) / 10):
// Cmet comes off the whole path.
TBandLevels PathTransmission(const TPathBreakdown& Path);

// The energy one speed of a source brings through a path: the bands summed
// in band order.
inline double PathEnergy(const TBandLevels& SourceEnergy, const TBandLevels& Transmission) {
  double E = 0.0;
  for (size_t B = 0; B < kPropagationBandCount; ++B) E += SourceEnergy[B] * Transmission[B];
  return E;
}

// The level of a summed energy plus Offset (the LA90 offset or 0), dB(A);
// kNoValue for no energy.
double EnergyLevel(double Energy, double Offset);

// The offset of the levels the conditions ask for: -kLA90Offset for LA90, else 0.
double ReportedLevelOffset(const TImmissionConditions& Conditions);

// Levels per receiver and wind speed, and the contribution of each turbine.
// Levels are LAeq (LAT(DW) with C0 = 0, LAT(LT) otherwise), or LA90 when the
// conditions ask for it; kNoValue where no turbine brings a level.
class TImmissionResult {
 public:
  TImmissionResult() = default;
  TImmissionResult(int Receivers, int Turbines);

  int ReceiverCount() const { return FReceivers; }
  int TurbineCount() const { return FTurbines; }
  double Level(int Receiver, int WindSpeed) const {
    return FLevels[Index(Receiver) * kWindSpeedCount + Speed(WindSpeed)];
  }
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

  // For the evaluation.
  double* LevelsOf(int Receiver) { return &FLevels[Index(Receiver) * kWindSpeedCount]; }
  double* ContributionsOf(int Receiver, int Turbine) {
    return &FContributions[(Index(Receiver) * static_cast<size_t>(FTurbines) +
                            static_cast<size_t>(Turbine)) *
                           kWindSpeedCount];
  }
  void SetLimit(int Receiver, int WindSpeed, std::optional<double> Value) {
    FLimits[Index(Receiver) * kWindSpeedCount + Speed(WindSpeed)] = Value;
  }

 private:
  static size_t Index(int Row) { return static_cast<size_t>(Row); }
  static size_t Speed(int WindSpeed) { return static_cast<size_t>(WindSpeed - kMinWindSpeed); }

  int FReceivers = 0;
  int FTurbines = 0;
  std::vector<double> FLevels;         // receiver-major, 25 speeds each
  std::vector<double> FContributions;  // receiver, turbine, speed
  std::vector<std::optional<double>> FLimits;
};

// Evaluates Layout with the sound power of each of its turbines (Sources in
// turbine order, as LayoutSoundPowers gives them).
TImmissionResult EvaluateImmission(const TImmissionLayout& Layout,
                                   std::span<const TTurbineSoundPower> Sources);
