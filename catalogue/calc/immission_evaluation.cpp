#include "catalogue/calc/immission_evaluation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "catalogue/calc/a_weighting.h"
#include "catalogue/calc/decibel.h"

namespace {

// Energy of a band level; 0 for no value.
double BandEnergy(double Level) {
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
  const double Dz = (Turbine.Elevation + HubHeight) - (Receiver.Elevation + Receiver.Height);
  Path.GroundDistance = std::sqrt(Dx * Dx + Dy * Dy);
  Path.Distance = std::max(std::sqrt(Path.GroundDistance * Path.GroundDistance + Dz * Dz),
                           kMinimumPathDistance);
  Path.SourceHeight = HubHeight;
  Path.ReceiverHeight = Receiver.Height;
  Path.MiddleFactor = MiddleRegionFactor(HubHeight, Receiver.Height, Path.GroundDistance);
  Path.Cmet =
      MeteorologicalCorrection(Conditions.C0, HubHeight, Receiver.Height, Path.GroundDistance);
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

TPathLevels PathLevels(const TTurbineSoundPower& Source, const TPathBreakdown& Path,
                       int WindSpeed) {
  TPathLevels Levels;
  const TBandLevels& Lw = Source.BandLw[static_cast<size_t>(WindSpeed - kMinWindSpeed)];
  double Energy = 0.0;
  for (size_t B = 0; B < Lw.size(); ++B) {
    Levels.SoundPowerA[B] = Lw[B];
    Levels.SoundPower[B] = Lw[B] > kNoValue ? Lw[B] - kOctaveAWeighting[B] : kNoValue;
    Levels.ImmissionA[B] = Lw[B] > kNoValue ? Lw[B] - Path.Bands[B].Total() : kNoValue;
    Energy += BandEnergy(Levels.ImmissionA[B]);
  }
  if (Energy > 0.0) Levels.Total = std::log(Energy) / kEnergyFactor - Path.Cmet;
  return Levels;
}

TImmissionResult::TImmissionResult(int Receivers, int Turbines)
    : FReceivers(Receivers),
      FTurbines(Turbines),
      FLevels(static_cast<size_t>(Receivers) * kWindSpeedCount, kNoValue),
      FContributions(
          static_cast<size_t>(Receivers) * static_cast<size_t>(Turbines) * kWindSpeedCount,
          kNoValue),
      FLimits(static_cast<size_t>(Receivers) * kWindSpeedCount) {}

std::optional<double> TImmissionResult::Margin(int Receiver, int WindSpeed) const {
  const std::optional<double> L = Limit(Receiver, WindSpeed);
  const double Value = Level(Receiver, WindSpeed);
  if (!L || !(Value > kNoValue)) return std::nullopt;
  return *L - Value;
}

bool TImmissionResult::OverLimit(int Receiver, int WindSpeed) const {
  const std::optional<double> M = Margin(Receiver, WindSpeed);
  return M && *M < 0.0;
}

TSourceEnergies SourceEnergies(const TTurbineSoundPower& Source) {
  TSourceEnergies Energy;
  for (size_t V = 0; V < kWindSpeedCount; ++V)
    for (size_t B = 0; B < kPropagationBandCount; ++B)
      Energy[V][B] = BandEnergy(Source.BandLw[V][B]);
  return Energy;
}

TBandLevels PathTransmission(const TPathBreakdown& Path) {
  TBandLevels Transmission;
  for (size_t B = 0; B < kPropagationBandCount; ++B)
    Transmission[B] = std::exp(-(Path.Bands[B].Total() + Path.Cmet) * kEnergyFactor);
  return Transmission;
}

double EnergyLevel(double Energy, double Offset) {
  return Energy > 0.0 ? std::log(Energy) / kEnergyFactor + Offset : kNoValue;
}

double ReportedLevelOffset(const TImmissionConditions& Conditions) {
  return Conditions.ReportLA90 ? -kLA90Offset : 0.0;
}

TImmissionResult EvaluateImmission(const TImmissionLayout& Layout,
                                   std::span<const TTurbineSoundPower> Sources) {
  if (Sources.size() != static_cast<size_t>(Layout.TurbineCount()))
    throw std::invalid_argument("one sound power per turbine is needed");
  const int Receivers = Layout.ReceiverCount();
  const int Turbines = Layout.TurbineCount();
  const TImmissionConditions& Conditions = Layout.Conditions();
  TImmissionResult Result(Receivers, Turbines);
  const double Offset = ReportedLevelOffset(Conditions);
  const TBandLevels Alpha = BandAbsorption(Conditions.Air);

  // Sound power energies per turbine, speed and band, so that a path costs
  // one multiply-add per band and speed.
  std::vector<TSourceEnergies> Energy(static_cast<size_t>(Turbines));
  for (size_t T = 0; T < Energy.size(); ++T) Energy[T] = SourceEnergies(Sources[T]);

  std::array<double, kWindSpeedCount> Total;
  for (int R = 0; R < Receivers; ++R) {
    const TLayoutReceiver& Receiver = Layout.Receiver(R);
    Total.fill(0.0);
    for (int T = 0; T < Turbines; ++T) {
      const TTurbineSoundPower& Source = Sources[static_cast<size_t>(T)];
      if (Source.Status != TSoundPowerStatus::spOk) continue;
      const TBandLevels Transmission = PathTransmission(
          PathBreakdown(Layout.Turbine(T), Source.HubHeight, Receiver, Conditions, Alpha));
      double* Contribution = Result.ContributionsOf(R, T);
      const TSourceEnergies& SourceEnergy = Energy[static_cast<size_t>(T)];
      for (size_t V = 0; V < kWindSpeedCount; ++V) {
        const double E = PathEnergy(SourceEnergy[V], Transmission);
        Total[V] += E;
        Contribution[V] = EnergyLevel(E, Offset);
      }
    }
    double* Levels = Result.LevelsOf(R);
    for (size_t V = 0; V < kWindSpeedCount; ++V) Levels[V] = EnergyLevel(Total[V], Offset);
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
      Result.SetLimit(R, V, ReceiverLimit(Receiver, V));
  }
  return Result;
}
