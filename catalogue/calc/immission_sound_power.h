#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/iso9613_attenuation.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_info.h"
#include "catalogue/model/wind_speeds.h"

// What a turbine of a layout radiates: the A-weighted sound power of its
// catalogue entry per wind speed and octave band.

// One value per propagation band (31.5 Hz .. 8 kHz), dB.
using TBandLevels = std::array<double, kPropagationBandCount>;

// Why a turbine radiates nothing.
enum class TSoundPowerStatus {
  spOk,
  spEntryNotFound,  // no entry of the catalogue has the name and type
  spNoSuchMode,     // the product entry has fewer modes than the turbine names
  spNoSpectrum,     // the entry's relative spectrum has no band with a value
  // At one speed only: the turbine runs there (between the entry's cut-in and
  // cut-out at hub height) but its entry has no sound power for it.
  spNoLevelInRange,
};

// The status as a word of the command line's JSON and CSV: "ok",
// "entryNotFound", "noSuchMode", "noSpectrum", "noLevelInRange".
const char* SoundPowerStatusKey(TSoundPowerStatus Status);

// The user's text of a status; empty for spOk.
std::u16string SoundPowerStatusText(TSoundPowerStatus Status);

struct TTurbineSoundPower {
  TSoundPowerStatus Status = TSoundPowerStatus::spOk;
  double HubHeight = 0.0;  // m; the turbine's own or the entry's
  // Lw per wind speed of the layout's reference (hub height or 10 m), dB(A),
  // with the uncertainty margin; kNoValue where the turbine has no level.
  TWindSpeeds Lw = TWindSpeeds(kNoValue);
  // The entry's relative spectrum in octaves, normalised to sum to 0 dB;
  // kNoValue for a band without energy.
  TBandLevels Spectrum{};
  // LwA(v, b) = Lw(v) + Spectrum(b), dB(A); element v - 1 for speed v.
  std::array<TBandLevels, kWindSpeedCount> BandLw{};
  // Bit v - 1 set: at reference speed v the turbine runs (its hub-height
  // speed lies within the entry's cut-in..cut-out) and has no sound power,
  // so a level there lacks it. Outside that range the turbine stands still
  // and contributes nothing by right.
  uint32_t MissingSpeeds = 0;
  // The 10 m reference was asked for but the entry's roughness has no
  // profile (0 or 10 m and above): the speeds are hub-height speeds.
  bool ProfileUndefined = false;

  // Why the turbine brings nothing at WindSpeed (m/s) though it should;
  // spOk when it brings its level there or stands still.
  TSoundPowerStatus StatusAt(int WindSpeed) const {
    if (Status != TSoundPowerStatus::spOk) return Status;
    return (MissingSpeeds >> (WindSpeed - kMinWindSpeed) & 1u) != 0
               ? TSoundPowerStatus::spNoLevelInRange
               : TSoundPowerStatus::spOk;
  }
  // Whether every level of the turbine that should be there is.
  bool Complete() const { return Status == TSoundPowerStatus::spOk && MissingSpeeds == 0; }
};

// The relative spectrum of an entry in the nine octaves: a one-third-octave
// spectrum's three bands of each octave summed energetically, then shifted
// so that the bands sum to exactly 0 dB. Bands without a value (kNoValue)
// stay without one. All kNoValue when no band has a value.
TBandLevels OctaveRelativeSpectrum(const std::vector<double>& Spectrum);

// Level of a series per whole hub-height speed (index 1..25) at Speed (m/s):
// linear between the two neighbouring whole speeds, kNoValue when either of
// them has no level (above 0) or Speed lies outside 1..25 m/s.
double LevelAtSpeed(const TWindSpeeds& Levels, double Speed);

// Levels per whole hub-height speed (index 1..25, kNoValue for none) as
// levels per whole speed of Reference: unchanged for the hub height; for
// the 10 m reference each speed v is carried to hub height through the
// profile over Roughness (m), v x WindProfileFactor, and the level read
// there by LevelAtSpeed. Where the profile is not defined the speeds are
// taken as they are. Levels of 0 and below become kNoValue.
//
// HubSpeedFactor is that factor: hub-height speed per m/s of the reference
// speed (1 for the hub height and where the profile is undefined).
double HubSpeedFactor(double HubHeight, double Roughness, TWindSpeedReference Reference);
TWindSpeeds LevelsAtReferenceSpeeds(const TWindSpeeds& HubLw, double HubHeight, double Roughness,
                                    TWindSpeedReference Reference);

// An entry's sound power for a turbine of a given hub height.
struct TEntryEmission {
  TWindSpeeds Lw = TWindSpeeds(kNoValue);  // dB(A) per whole hub-height speed
  std::vector<double> Spectrum;            // the entry's relative spectrum, its own bands
};

// The entry's sound power per whole hub-height speed for a turbine of
// HubHeight (m): a product entry's Mode (from 1) recalculated for that hub
// height, with the entry's spectrum; a measurement entry evaluated on a copy
// with that hub height, with the spectrum of that evaluation (its stored
// results when the copy cannot be evaluated and the hub height is its own).
// Levels of 0 and below are no value (kNoValue). All kNoValue for a mode the
// entry does not have.
TEntryEmission EntryEmissionAtHubHeight(const TTurbineInfo& Entry, int Mode, double HubHeight);

// The sound power of Turbine from Entry under Conditions: hub-height Lw,
// carried to the 10 m reference through the entry's wind profile when the
// conditions ask for it (the speed v at 10 m is v × log(h / z0) / log(10 / z0)
// at the hub, read between the whole hub-height speeds; where the profile is
// undefined the speeds are taken as they are, as the recalculation does),
// plus the uncertainty margin, spread over the bands. A measurement entry
// has one mode: a Mode other than 1 gives spNoSuchMode, as a product
// entry's mode above its count does. The speeds within the operating range
// without a level are MissingSpeeds.
TTurbineSoundPower TurbineSoundPower(const TTurbineInfo& Entry, const TLayoutTurbine& Turbine,
                                     const TImmissionConditions& Conditions);

// The first entry of Catalogue with the reference's name and type; null when
// there is none.
const TTurbineInfo* FindEntry(const TTurbineDatabase& Catalogue, const TEntryReference& Reference);

// The sound power of every turbine of Layout, in turbine order; a turbine
// whose entry is not in Catalogue gets spEntryNotFound and no levels.
// Turbines of the same entry, mode and hub height share one calculation.
std::vector<TTurbineSoundPower> LayoutSoundPowers(const TImmissionLayout& Layout,
                                                  const TTurbineDatabase& Catalogue);
