/*
 * Calculates the levels that the turbines of a layout cause at its receivers. PathBreakdown
 * gathers what depends on geometry and air alone; TImmissionEvaluator turns it into a transmission
 * per band and multiplies that with source energies prepared once in its constructor.
 * EvaluateImmission runs this for each receiver and fills a TImmissionResult with levels, limits
 * and left-out turbines. PathLevels follows the same path in decibels, for showing the single
 * bands.
 */
#include "catalogue/calc/immission_evaluation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "catalogue/calc/a_weighting.h"
#include "catalogue/calc/decibel.h"

namespace {

// Energy of a band level; 0 for no value.
double BandEnergy(double Level) {
  // Takes decibels to relative energy, so that 20 dB becomes 100. Anything at or below kNoValue
  // has to give exactly 0, because later sums take an energy of 0 as no level.
  return Level > kNoValue ? std::exp(Level * kEnergyFactor) : 0.0;
}

}  // namespace

TBandLevels BandAbsorption(const TAirConditions& Air) {
  TBandLevels Alpha;
  for (int B = 0; B < kPropagationBandCount; ++B)
    Alpha[static_cast<size_t>(B)] = AtmosphericAbsorption(PropagationBandFrequency(B), Air);
  return Alpha;
}

TPathBreakdown PathBreakdown(const TLayoutTurbine& Turbine, double HubHeight,
                             const TLayoutReceiver& Receiver,
                             const TImmissionConditions& Conditions, const TBandLevels& Alpha) {
  TPathBreakdown Path;
  const double Dx = Receiver.X - Turbine.X;
  const double Dy = Receiver.Y - Turbine.Y;
  // Difference of absolute heights, a missing elevation counting as 0: a 100 m hub on ground at 50
  // m and a receiver 4 m above ground at 30 m give 150 - 34 = 116 m.
  const double Dz = (Turbine.Elevation.value_or(0.0) + HubHeight) -
                    (Receiver.Elevation.value_or(0.0) + Receiver.Height);
  Path.GroundDistance = std::sqrt(Dx * Dx + Dy * Dy);
  // The minimum applies to the direct distance only; GroundDistance may still be 0 for a receiver
  // right below the hub.
  Path.Distance = std::max(std::sqrt(Path.GroundDistance * Path.GroundDistance + Dz * Dz),
                           kMinimumPathDistance);
  Path.SourceHeight = HubHeight;
  Path.ReceiverHeight = Receiver.Height;
  Path.MiddleFactor = MiddleRegionFactor(HubHeight, Receiver.Height, Path.GroundDistance);
  Path.Cmet =
      MeteorologicalCorrection(Conditions.C0, HubHeight, Receiver.Height, Path.GroundDistance);
  // Divergence depends on distance alone, so one value serves all the bands.
  const double Adiv = GeometricDivergence(Path.Distance);
  const auto Ground =
      GroundAttenuation(HubHeight, Receiver.Height, Path.GroundDistance, Conditions.Ground);
  for (size_t B = 0; B < Path.Bands.size(); ++B) {
    TBandAttenuation& Band = Path.Bands[B];
    Band.Frequency = PropagationBandFrequency(static_cast<int>(B));
    Band.Alpha = Alpha[B];
    Band.Adiv = Adiv;
    Band.Aatm = AtmosphericAttenuation(Alpha[B], Path.Distance);
    Band.Ground = Ground[B];
  }
  return Path;
}

// Works for WindSpeed within kMinWindSpeed..kMaxWindSpeed, as the speed indexes BandLw directly.
// The LA90 offset is not applied here, so Total can differ by it from the evaluator's level for
// the same path.
TPathLevels PathLevels(const TTurbineSoundPower& Source, const TPathBreakdown& Path,
                       int WindSpeed) {
  TPathLevels Levels;
  const TBandLevels& Lw = Source.BandLw[static_cast<size_t>(WindSpeed - kMinWindSpeed)];
  double Energy = 0.0;
  for (size_t B = 0; B < Lw.size(); ++B) {
    Levels.SoundPowerA[B] = Lw[B];
    // The source levels are A-weighted, so taking the weighting off gives the linear level. A band
    // without a value stays kNoValue instead of becoming a shifted number that would pass for a
    // level.
    Levels.SoundPower[B] = Lw[B] > kNoValue ? Lw[B] - kOctaveAWeighting[B] : kNoValue;
    Levels.ImmissionA[B] = Lw[B] > kNoValue ? Lw[B] - Path.Bands[B].Total() : kNoValue;
    Energy += BandEnergy(Levels.ImmissionA[B]);
  }
  // Cmet comes off the sum, so the single ImmissionA bands do not contain it. Without any band
  // energy Total keeps its initial kNoValue and the logarithm of 0 is avoided.
  if (Energy > 0.0) Levels.Total = std::log(Energy) / kEnergyFactor - Path.Cmet;
  return Levels;
}

std::vector<TLeftOutTurbine> LeftOutTurbines(std::span<const TTurbineSoundPower> Sources) {
  // One set bit per wind speed, the lowest for kMinWindSpeed, matching how TLeftOutTurbine::At
  // reads the mask.
  constexpr uint32_t kEverySpeed = (1u << kWindSpeedCount) - 1u;
  std::vector<TLeftOutTurbine> Result;
  for (size_t T = 0; T < Sources.size(); ++T) {
    const TTurbineSoundPower& Source = Sources[T];
    // The status is tested first: a turbine that is not spOk is reported with its own reason at
    // all speeds, whatever its MissingSpeeds holds. A turbine with neither condition gets no
    // entry.
    if (Source.Status != TSoundPowerStatus::spOk)
      Result.push_back({static_cast<int>(T), Source.Status, kEverySpeed});
    else if (Source.MissingSpeeds != 0)
      Result.push_back(
          {static_cast<int>(T), TSoundPowerStatus::spNoLevelInRange, Source.MissingSpeeds});
  }
  return Result;
}

// Levels and contributions start as kNoValue and limits as empty, so a cell nobody fills reads as
// absent. Dropped contributions leave a vector of size 0, which ContributionsOf reports as null.
TImmissionResult::TImmissionResult(int Receivers, int Turbines, TContributions Contributions)
    : FReceivers(Receivers),
      FTurbines(Turbines),
      FLevels(static_cast<size_t>(Receivers) * kWindSpeedCount, kNoValue),
      FContributions(Contributions == TContributions::cnKeep
                         ? static_cast<size_t>(Receivers) * static_cast<size_t>(Turbines) *
                               kWindSpeedCount
                         : 0,
                     kNoValue),
      FLimits(static_cast<size_t>(Receivers) * kWindSpeedCount) {}

std::optional<double> TImmissionResult::Margin(int Receiver, int WindSpeed) const {
  const std::optional<double> L = Limit(Receiver, WindSpeed);
  const double Value = Level(Receiver, WindSpeed);
  if (!L || !(Value > kNoValue)) return std::nullopt;
  // A limit of 45 and a level of 43.5 leave a margin of 1.5; a level of 46 gives -1.
  return *L - Value;
}

bool TImmissionResult::OverLimit(int Receiver, int WindSpeed) const {
  const std::optional<double> M = Margin(Receiver, WindSpeed);
  // A level exactly at the limit is not over it, and neither is one without a margin.
  return M && *M < 0.0;
}

bool TImmissionResult::Complete(int /*Receiver*/, int WindSpeed) const {
  for (const TLeftOutTurbine& Turbine : FLeftOut)
    if (Turbine.At(WindSpeed)) return false;
  return true;
}

std::vector<int> TImmissionResult::LeftOutAt(int WindSpeed) const {
  std::vector<int> Result;
  for (const TLeftOutTurbine& Turbine : FLeftOut)
    if (Turbine.At(WindSpeed)) Result.push_back(Turbine.Turbine);
  return Result;
}

TImmissionEvaluator::TImmissionEvaluator(const TImmissionLayout& Layout,
                                         std::span<const TTurbineSoundPower> Sources)
    : FLayout(Layout), FSources(Sources) {
  // Path and the energy table use one turbine number for both the layout and the sources, so
  // differing counts would read past an end.
  if (Sources.size() != static_cast<size_t>(Layout.TurbineCount()))
    throw std::invalid_argument("one sound power per turbine is needed");
  const TImmissionConditions& Conditions = Layout.Conditions();
  // The absorption depends on the air conditions only, hence one calculation serves every path.
  FAlpha = BandAbsorption(Conditions.Air);
  FOffset = Conditions.ReportLA90 ? -kLA90Offset : 0.0;
  // Energies once per turbine, so that a path costs one multiply-add per
  // band and speed.
  FEnergy.resize(Sources.size());
  for (size_t T = 0; T < FEnergy.size(); ++T)
    for (size_t V = 0; V < kWindSpeedCount; ++V)
      for (size_t B = 0; B < kPropagationBandCount; ++B)
        FEnergy[T][V][B] = BandEnergy(Sources[T].BandLw[V][B]);
}

TPathBreakdown TImmissionEvaluator::Path(int Turbine, const TLayoutReceiver& Point) const {
  return PathBreakdown(FLayout.Turbine(Turbine), FSources[static_cast<size_t>(Turbine)].HubHeight,
                       Point, FLayout.Conditions(), FAlpha);
}

TBandLevels TImmissionEvaluator::Transmission(const TPathBreakdown& Path) const {
  // Cmet is taken off the whole path.
  TBandLevels Result;
  // Cmet is the same for all bands, so including it in each exponent equals taking it off the
  // summed level, as PathLevels does.
  for (size_t B = 0; B < kPropagationBandCount; ++B)
    Result[B] = std::exp(-(Path.Bands[B].Total() + Path.Cmet) * kEnergyFactor);
  return Result;
}

double TImmissionEvaluator::SpeedEnergy(int Turbine, int WindSpeed,
                                        const TBandLevels& Transmission) const {
  const TBandLevels& SourceEnergy =
      FEnergy[static_cast<size_t>(Turbine)][static_cast<size_t>(WindSpeed - kMinWindSpeed)];
  double E = 0.0;
  // Multiplying energies adds decibels: a band of 100 dB through an attenuation of 60 dB is 1e10 *
  // 1e-6 = 1e4, which is 40 dB.
  for (size_t B = 0; B < kPropagationBandCount; ++B) E += SourceEnergy[B] * Transmission[B];
  return E;
}

double TImmissionEvaluator::Level(double Energy) const {
  // An energy of 1000 gives 30 dB, or 28 dB with the LA90 offset. The offset is added after the
  // logarithm, so it enters a sum of turbines once and not per turbine.
  return Energy > 0.0 ? std::log(Energy) / kEnergyFactor + FOffset : kNoValue;
}

TImmissionEvaluator::TSpeedLevels TImmissionEvaluator::PathEnergies(
    int Turbine, const TPathBreakdown& Path) const {
  TSpeedLevels Result;
  Result.fill(0.0);
  if (!Radiates(Turbine)) return Result;
  const TBandLevels T = Transmission(Path);
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    Result[static_cast<size_t>(V - kMinWindSpeed)] = SpeedEnergy(Turbine, V, T);
  return Result;
}

TImmissionEvaluator::TSpeedLevels TImmissionEvaluator::ReceiverLevels(
    const TLayoutReceiver& Point, double* Contributions) const {
  TSpeedLevels Total;
  Total.fill(0.0);
  for (int T = 0; T < TurbineCount(); ++T) {
    // Each turbine owns a block of kWindSpeedCount values, so with 25 speeds turbine 2 starts at
    // element 50.
    double* Contribution =
        Contributions ? Contributions + static_cast<size_t>(T) * kWindSpeedCount : nullptr;
    if (FSources[static_cast<size_t>(T)].Status != TSoundPowerStatus::spOk) {
      // The block is still written, so the caller's buffer holds no stale values for a turbine
      // that is skipped.
      if (Contribution) std::fill_n(Contribution, kWindSpeedCount, kNoValue);
      continue;
    }
    const TSpeedLevels E = PathEnergies(T, Path(T, Point));
    for (size_t V = 0; V < kWindSpeedCount; ++V) {
      // Energies are added, not levels: two turbines of 40 dB each give about 43 dB.
      Total[V] += E[V];
      if (Contribution) Contribution[V] = Level(E[V]);
    }
  }
  // Total changes its meaning in place here, from energies to levels in dB; nothing may be added
  // to it afterwards.
  for (double& Sum : Total) Sum = Level(Sum);
  return Total;
}

TImmissionResult EvaluateImmission(const TImmissionLayout& Layout,
                                   std::span<const TTurbineSoundPower> Sources,
                                   TContributions Contributions) {
  const TImmissionEvaluator Evaluator(Layout, Sources);
  const int Receivers = Layout.ReceiverCount();
  TImmissionResult Result(Receivers, Layout.TurbineCount(), Contributions);
  for (int R = 0; R < Receivers; ++R) {
    const TLayoutReceiver& Receiver = Layout.Receiver(R);
    // The contributions go straight into the result's own storage, or nowhere when they are
    // dropped; only the summed levels need the copy below.
    const TImmissionEvaluator::TSpeedLevels Levels =
        Evaluator.ReceiverLevels(Receiver, Result.ContributionsOf(R));
    std::copy(Levels.begin(), Levels.end(), Result.LevelsOf(R));
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
      Result.SetLimit(R, V, ReceiverLimit(Receiver, V));
  }
  // Which turbines are left out follows from the sources alone, so it is determined once for all
  // receivers.
  Result.SetLeftOut(LeftOutTurbines(Sources));
  return Result;
}
