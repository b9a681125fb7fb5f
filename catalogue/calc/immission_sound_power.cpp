/*
 * Works out what each turbine of a layout radiates per reference wind speed and octave band.
 * LayoutSoundPowers finds the catalogue entry of each turbine and passes it to TurbineSoundPower,
 * which takes the levels at hub-height speeds from EntryEmissionAtHubHeight, normalises the
 * spectrum, carries the levels to the reference speeds and spreads them over the bands. kNoValue
 * marks an absent level throughout and has to lie below every real level, since the code tests
 * with greater-than. A missing entry, mode or spectrum comes back as a status on a silent result.
 */
#include "catalogue/calc/immission_sound_power.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "catalogue/calc/decibel.h"
#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/calc/hub_height_recalculation.h"
#include "catalogue/calc/immission_texts.h"
#include "catalogue/calc/wind_profile.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"

namespace {

constexpr int kThirdsPerOctave = 3;

// kNoValue for levels that do not count (0 and below, as the entries mark
// results that are not set).
TWindSpeeds CountingLevels(const TWindSpeeds& Levels) {
  // Starts without values, so speeds that the loop skips stay marked; a NaN fails the test too and
  // is dropped.
  TWindSpeeds Result(kNoValue);
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    if (Levels[V] > 0.0) Result[V] = Levels[V];
  return Result;
}

bool HasLevel(const TWindSpeeds& Levels) {
  for (const double L : Levels.Values())
    if (L > 0.0) return true;
  return false;
}

TEntryEmission MeasurementEmission(const TTurbineMeasurementInformation& Entry, double HubHeight) {
  // The evaluation writes into its entry: it runs on a copy, with the
  // fields the copy does not take over set back.
  const auto Copy = Entry.Clone();
  Copy->SetBackgroundCorrectionType(Entry.BackgroundCorrectionType());
  // Has to be set before EvaluateEntry, so that the evaluation works with the turbine's height and
  // not the entry's.
  Copy->SetHubHeight(HubHeight);
  EvaluateEntry(*Copy);
  if (HasLevel(Copy->Lw())) return {CountingLevels(Copy->Lw()), Copy->Spectrum()};
  // The stored results hold only for the entry's own height. The exact comparison works because
  // TurbineSoundPower passes Entry.HubHeight() itself when the turbine overrides nothing.
  if (HubHeight == Entry.HubHeight()) return {CountingLevels(Entry.Lw()), Entry.Spectrum()};
  // The spectrum is kept although no level is known, so the caller can report missing speeds
  // instead of a missing spectrum.
  return {TWindSpeeds(kNoValue), Entry.Spectrum()};
}

// A turbine that radiates nothing, for the reason Status.
TTurbineSoundPower Silent(TSoundPowerStatus Status, double HubHeight) {
  TTurbineSoundPower Result;
  Result.Status = Status;
  Result.HubHeight = HubHeight;
  // Spectrum and BandLw start as zeros, which would read as real levels of 0 dB, so they are
  // filled with the mark. Lw already starts as kNoValue. TurbineSoundPower also uses this blank
  // result, with spOk, as its starting point.
  Result.Spectrum.fill(kNoValue);
  for (TBandLevels& Bands : Result.BandLw) Bands.fill(kNoValue);
  return Result;
}

}  // namespace

const char* SoundPowerStatusKey(TSoundPowerStatus Status) {
  switch (Status) {
    case TSoundPowerStatus::spOk:
      return "ok";
    case TSoundPowerStatus::spEntryNotFound:
      return "entryNotFound";
    case TSoundPowerStatus::spNoSuchMode:
      return "noSuchMode";
    case TSoundPowerStatus::spNoSpectrum:
      return "noSpectrum";
    case TSoundPowerStatus::spNoLevelInRange:
      return "noLevelInRange";
  }
  return "ok";
}

std::u16string SoundPowerStatusText(TSoundPowerStatus Status) {
  switch (Status) {
    case TSoundPowerStatus::spOk:
      return {};
    case TSoundPowerStatus::spEntryNotFound:
      return immission_texts::EntryNotFound();
    case TSoundPowerStatus::spNoSuchMode:
      return immission_texts::NoSuchMode();
    case TSoundPowerStatus::spNoSpectrum:
      return immission_texts::NoSpectrum();
    case TSoundPowerStatus::spNoLevelInRange:
      return immission_texts::NoLevelInRange();
  }
  return {};
}

TBandLevels OctaveRelativeSpectrum(const std::vector<double>& Spectrum) {
  TBandLevels Octaves;
  Octaves.fill(kNoValue);
  // Only a spectrum of exactly kOctaveBandCount values is read as octaves; any other length is
  // taken as one-third octaves.
  const bool Thirds = Spectrum.size() != static_cast<size_t>(kOctaveBandCount);
  const size_t PerOctave = Thirds ? kThirdsPerOctave : 1;
  double Total = 0.0;
  for (size_t B = 0; B < Octaves.size(); ++B) {
    double Energy = 0.0;
    for (size_t T = 0; T < PerOctave; ++T) {
      const size_t Index = B * PerOctave + T;
      // Bands beyond the end of a short spectrum add no energy.
      if (Index < Spectrum.size()) Energy += DbToEnergy(Spectrum[Index]);
    }
    // Three thirds of 0 dB each have energy 3 and give an octave of about 4.8 dB. An octave
    // without energy keeps kNoValue, as zero has no logarithm.
    if (Energy > 0.0) Octaves[B] = EnergyToDb(Energy);
    Total += Energy;
  }
  if (!(Total > 0.0)) return Octaves;
  // Two octaves of 0 dB each total about 3 dB, so both move to about -3 dB and their energies then
  // sum to 0 dB.
  const double Shift = EnergyToDb(Total);
  // Octaves without a value are skipped, since shifting the mark would turn it into an ordinary
  // number.
  for (double& Level : Octaves)
    if (Level > kNoValue) Level -= Shift;
  return Octaves;
}

double LevelAtSpeed(const TWindSpeeds& Levels, double Speed) {
  // Written as a negation so that a NaN speed is rejected too, before it is converted to an index.
  if (!(Speed >= kMinWindSpeed && Speed <= kMaxWindSpeed)) return kNoValue;
  const int Low = static_cast<int>(std::floor(Speed));
  const double Fraction = Speed - Low;
  const double L0 = Levels[Low];
  // A whole speed needs no neighbour. Returning here also keeps the highest speed from reading one
  // element past it.
  if (Fraction == 0.0) return L0 > 0.0 ? L0 : kNoValue;
  const double L1 = Levels[Low + 1];
  if (!(L0 > 0.0) || !(L1 > 0.0)) return kNoValue;
  // With 100 dB at 7 m/s and 102 dB at 8 m/s, a speed of 7.25 gives 100.5 dB.
  return L0 + Fraction * (L1 - L0);
}

double HubSpeedFactor(double HubHeight, double Roughness, TWindSpeedReference Reference) {
  if (Reference == TWindSpeedReference::ws10m && WindProfileDefined(HubHeight, Roughness))
    return WindProfileFactor(HubHeight, Roughness);
  return 1.0;
}

TWindSpeeds LevelsAtReferenceSpeeds(const TWindSpeeds& HubLw, double HubHeight, double Roughness,
                                    TWindSpeedReference Reference) {
  const double Factor = HubSpeedFactor(HubHeight, Roughness, Reference);
  TWindSpeeds Levels(kNoValue);
  // A reference speed whose hub speed passes the end of the series gets no level: with a factor of
  // 1.4, speed 17 reads at 23.8 m/s, but 18 would need 25.2 and becomes kNoValue.
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V)
    Levels[V] =
        Factor == 1.0 ? (HubLw[V] > 0.0 ? HubLw[V] : kNoValue) : LevelAtSpeed(HubLw, V * Factor);
  return Levels;
}

TEntryEmission EntryEmissionAtHubHeight(const TTurbineInfo& Entry, int Mode, double HubHeight) {
  if (Entry.Kind() == ekProduct) {
    const auto& Product = static_cast<const TTurbineProductInformation&>(Entry);
    const TModeInformationList& Modes = Product.ModeInformationList();
    // Modes count from 1 while the list counts from 0, so Mode 1 reads Modes[0]; the range has to
    // be checked before indexing.
    if (Mode < 1 || Mode > Modes.Count()) return {TWindSpeeds(kNoValue), Entry.Spectrum()};
    return {CountingLevels(ModeLwAtHubHeight(Product, Modes[Mode - 1], HubHeight)),
            Entry.Spectrum()};
  }
  return MeasurementEmission(static_cast<const TTurbineMeasurementInformation&>(Entry), HubHeight);
}

TTurbineSoundPower TurbineSoundPower(const TTurbineInfo& Entry, const TLayoutTurbine& Turbine,
                                     const TImmissionConditions& Conditions) {
  const double HubHeight = Turbine.HubHeight.value_or(Entry.HubHeight());
  const int Modes =
      Entry.Kind() == ekProduct
          ? static_cast<const TTurbineProductInformation&>(Entry).ModeInformationList().Count()
          : 1;
  // EntryEmissionAtHubHeight ignores Mode for a measurement entry, so this test is what rejects
  // mode 2 there.
  if (Turbine.Mode < 1 || Turbine.Mode > Modes)
    return Silent(TSoundPowerStatus::spNoSuchMode, HubHeight);
  const TEntryEmission Emission = EntryEmissionAtHubHeight(Entry, Turbine.Mode, HubHeight);
  const TWindSpeeds& HubLw = Emission.Lw;
  TTurbineSoundPower Result = Silent(TSoundPowerStatus::spOk, HubHeight);
  Result.Spectrum = OctaveRelativeSpectrum(Emission.Spectrum);
  bool AnyBand = false;
  for (const double S : Result.Spectrum) AnyBand = AnyBand || S > kNoValue;
  if (!AnyBand) return Silent(TSoundPowerStatus::spNoSpectrum, HubHeight);

  const TWindSpeeds ReferenceLw =
      LevelsAtReferenceSpeeds(HubLw, HubHeight, Entry.Roughness(), Conditions.SpeedReference);
  Result.ProfileUndefined = Conditions.SpeedReference == TWindSpeedReference::ws10m &&
                            !WindProfileDefined(HubHeight, Entry.Roughness());
  // The same factor that LevelsAtReferenceSpeeds applied, so the operating range below is tested
  // at the hub speed where the level was looked up.
  const double Factor = HubSpeedFactor(HubHeight, Entry.Roughness(), Conditions.SpeedReference);
  // The speeds the turbine runs at, m/s at hub height; an entry without a
  // range of its own runs at every speed.
  const double CutIn = std::max(Entry.CutInSpeed(), kMinWindSpeed);
  const double CutOut =
      Entry.CutOutSpeed() >= Entry.CutInSpeed() ? Entry.CutOutSpeed() : kMaxWindSpeed;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const double Level = ReferenceLw[V];
    if (!(Level > kNoValue)) {
      const double HubSpeed = V * Factor;
      // A gap counts only while the turbine runs. With a range of 3 to 25 m/s and a factor of 1.4,
      // a gap at speed 5 lies at 7 m/s and sets bit 4; one at speed 18 lies at 25.2 m/s and sets
      // nothing.
      if (HubSpeed >= CutIn && HubSpeed <= CutOut) Result.MissingSpeeds |= 1u << (V - kMinWindSpeed);
      continue;
    }
    // The margin enters here once, and the bands take it over from Lw: 105 dB with a margin of 2
    // and a band at -3 gives 104 dB in that band.
    Result.Lw[V] = Level + Conditions.UncertaintyMargin;
    TBandLevels& Bands = Result.BandLw[static_cast<size_t>(V - kMinWindSpeed)];
    for (size_t B = 0; B < Bands.size(); ++B)
      if (Result.Spectrum[B] > kNoValue) Bands[B] = Result.Lw[V] + Result.Spectrum[B];
  }
  return Result;
}

// The pointer refers into Catalogue and is valid only as long as the entry stays there.
const TTurbineInfo* FindEntry(const TTurbineDatabase& Catalogue, const TEntryReference& Reference) {
  for (const auto& Entry : Catalogue)
    if (Entry->Name() == Reference.Name && Entry->WTTYpe() == Reference.Type) return Entry.get();
  return nullptr;
}

std::vector<TTurbineSoundPower> LayoutSoundPowers(const TImmissionLayout& Layout,
                                                  const TTurbineDatabase& Catalogue) {
  std::vector<TTurbineSoundPower> Result;
  Result.reserve(static_cast<size_t>(Layout.TurbineCount()));
  // Maps entry, mode and effective hub height to the index in Result where that combination was
  // first calculated. The conditions are not part of the key because one layout has a single set
  // of them.
  std::map<std::tuple<const TTurbineInfo*, int, double>, size_t> Done;
  for (const TLayoutTurbine& Turbine : Layout.Turbines()) {
    const TTurbineInfo* Entry = FindEntry(Catalogue, Turbine.Entry);
    if (!Entry) {
      // Without an entry only an overridden hub height is known, else 0. The element is still
      // added, so that indices match those of the turbines.
      Result.push_back(Silent(TSoundPowerStatus::spEntryNotFound, Turbine.HubHeight.value_or(0.0)));
      continue;
    }
    // An override equal to the entry's own height gives the same key as no override, so both share
    // one calculation.
    const auto Key =
        std::make_tuple(Entry, Turbine.Mode, Turbine.HubHeight.value_or(Entry->HubHeight()));
    const auto Found = Done.find(Key);
    if (Found != Done.end()) {
      Result.push_back(Result[Found->second]);
      continue;
    }
    // Recorded before the push, while Result.size() is still the index the new element will get.
    Done.emplace(Key, Result.size());
    Result.push_back(TurbineSoundPower(*Entry, Turbine, Layout.Conditions()));
  }
  return Result;
}
