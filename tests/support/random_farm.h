#pragma once

// Seeded random wind farms for the mode plan's tests and benchmarks: product
// entries with several operating modes (each quieter mode costs power, by
// amounts that differ between the entries), turbines and receivers placed at
// random, and a limit per receiver between LimitBelow dB below and
// LimitAbove dB above its level with every turbine in mode 1.

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"

struct TRandomFarmShape {
  int Turbines = 5;
  int Modes = 4;
  int Receivers = 4;
  int Entries = 3;          // product entries the turbines are drawn from
  double LimitBelow = 2.0;  // dB
  double LimitAbove = 6.0;  // dB
  double Spacing = 450.0;   // m between turbines on average
  bool At10m = false;       // the layout's speeds at 10 m (the entries' levels too)
};

struct TRandomFarm {
  TTurbineDatabase Catalogue;
  TImmissionLayout Layout;
};

inline std::u16string RandomFarmName(const char* Prefix, int Index) {
  const std::string Text = Prefix + std::to_string(Index + 1);
  return std::u16string(Text.begin(), Text.end());
}

// A product entry of Modes modes: levels rising from cut-in 3 m/s to a
// plateau at 10 m/s, the power to its rated value at 12 m/s; each further mode
// some dB quieter and some per cent less productive above 6 m/s.
inline std::unique_ptr<TTurbineProductInformation> RandomFarmEntry(std::mt19937_64& Random,
                                                                   int Index, int Modes,
                                                                   bool At10m) {
  std::uniform_real_distribution<double> Unit(0.0, 1.0);
  auto Entry = std::make_unique<TTurbineProductInformation>(9, Modes);
  Entry->SetName(RandomFarmName("E", Index));
  Entry->SetWTTYpe(u"R-" + RandomFarmName("", Index));
  Entry->SetHubHeight(100.0 + 20.0 * Unit(Random));
  Entry->SetInputType(At10m ? itAt10m : itAtHubHeight);
  Entry->SetRoughness(0.05);
  Entry->SetCutInSpeed(3);
  Entry->SetCutOutSpeed(25);
  const double Loudest = 102.0 + 4.0 * Unit(Random);
  const double Rated = 2000.0 + 2000.0 * Unit(Random);
  double Offset = 0.0;
  double Share = 1.0;
  for (int M = 0; M < Modes; ++M) {
    TModeInfo& Mode = Entry->ModeInformationList()[M];
    for (int V = 1; V <= 25; ++V) {
      const double Ramp = std::min(V, 10) - 10.0;
      Mode.Lw()[V] = Loudest - Offset + 0.9 * Ramp;
      const double Curve = V < 3 ? 0.0 : std::min(1.0, std::pow((V - 2.0) / 10.0, 2.0));
      const double Cut = V > 6 ? Share : 1.0 - (1.0 - Share) * 0.3;
      Mode.Power()[V] = static_cast<int32_t>(std::lround(Rated * Curve * Cut));
    }
    Offset += 0.8 + 2.2 * Unit(Random);
    Share -= 0.02 + 0.12 * Unit(Random);
  }
  return Entry;
}

// The catalogue cannot be moved: the farm comes on the heap.
inline std::unique_ptr<TRandomFarm> MakeRandomFarm(uint64_t Seed, const TRandomFarmShape& Shape) {
  std::mt19937_64 Random(Seed);
  std::uniform_real_distribution<double> Unit(0.0, 1.0);
  auto Owned = std::make_unique<TRandomFarm>();
  TRandomFarm& Farm = *Owned;
  for (int E = 0; E < Shape.Entries; ++E)
    Farm.Catalogue.Add(RandomFarmEntry(Random, E, Shape.Modes, Shape.At10m));
  const double Side = Shape.Spacing * std::sqrt(static_cast<double>(Shape.Turbines));
  for (int T = 0; T < Shape.Turbines; ++T) {
    const TTurbineInfo& Entry =
        *Farm.Catalogue.GetItems(static_cast<int>(Random() % static_cast<uint64_t>(Shape.Entries)));
    TLayoutTurbine Turbine;
    Turbine.Name = RandomFarmName("T", T);
    Turbine.X = Side * Unit(Random);
    Turbine.Y = Side * Unit(Random);
    Turbine.Entry = {Entry.Name(), Entry.WTTYpe()};
    Farm.Layout.InsertTurbine(T, Turbine);
  }
  // Receivers around the farm, 300 m to half a side beyond its edge.
  for (int R = 0; R < Shape.Receivers; ++R) {
    const double Angle = 2.0 * M_PI * Unit(Random);
    const double Reach = Side / 2.0 * (std::sqrt(2.0) * Unit(Random) + 0.4) + 300.0;
    TLayoutReceiver Receiver;
    Receiver.Name = RandomFarmName("R", R);
    Receiver.X = Side / 2.0 + Reach * std::cos(Angle);
    Receiver.Y = Side / 2.0 + Reach * std::sin(Angle);
    Farm.Layout.InsertReceiver(R, Receiver);
  }
  TImmissionConditions Conditions = Farm.Layout.Conditions();
  Conditions.SpeedReference =
      Shape.At10m ? TWindSpeedReference::ws10m : TWindSpeedReference::wsHubHeight;
  Farm.Layout.SetConditions(Conditions);
  // Limits against the loudest level each receiver hears in mode 1.
  const auto Result =
      EvaluateImmission(Farm.Layout, LayoutSoundPowers(Farm.Layout, Farm.Catalogue));
  for (int R = 0; R < Shape.Receivers; ++R) {
    double Loudest = kNoValue;
    for (int V = 1; V <= 25; ++V) Loudest = std::max(Loudest, Result.Level(R, V));
    TLayoutReceiver Receiver = Farm.Layout.Receiver(R);
    Receiver.Limit =
        Loudest - Shape.LimitBelow + (Shape.LimitBelow + Shape.LimitAbove) * Unit(Random);
    Farm.Layout.SetReceiver(R, Receiver);
  }
  return Owned;
}
