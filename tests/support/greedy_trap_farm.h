#pragma once

// A farm where stepping down the loudest turbine first loses power: two
// entries that differ only in what their quieter mode (3 dB less) costs, A
// 500 kW and B 50 kW; T1 (A) stands nearer to the receiver than T2 (B), so
// greedy steps T1 down although T2 stepping down suffices (5950 kW against
// greedy's 5500 kW at every speed from cut-in 3 to cut-out 20 m/s). The
// limit lies 0.1 dB above T1 loud with T2 quiet.

#include <memory>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"

inline std::unique_ptr<TTurbineProductInformation> GreedyTrapEntry(const char16_t* Name,
                                                                   int QuietPower) {
  auto E = std::make_unique<TTurbineProductInformation>(9, 2);
  E->SetName(Name);
  E->SetWTTYpe(u"F");
  E->SetHubHeight(100.0);
  E->SetInputType(itAtHubHeight);
  E->SetCutInSpeed(3);
  E->SetCutOutSpeed(20);
  for (int V = 1; V <= 25; ++V) {
    E->ModeInformationList()[0].Lw()[V] = 105.0;
    E->ModeInformationList()[0].Power()[V] = 3000;
    E->ModeInformationList()[1].Lw()[V] = 102.0;
    E->ModeInformationList()[1].Power()[V] = QuietPower;
  }
  return E;
}

// Adds A and B to Catalogue.
inline void AddGreedyTrapEntries(TTurbineDatabase& Catalogue) {
  Catalogue.Add(GreedyTrapEntry(u"A", 2500));
  Catalogue.Add(GreedyTrapEntry(u"B", 2950));
}

// The level at the receiver with T1 in mode 1 and T2 in mode 2, dB(A).
inline double GreedyTrapBestLevel(const TImmissionLayout& Layout,
                                  const TTurbineDatabase& Catalogue) {
  TImmissionLayout Probe;
  Probe.Assign(Layout);
  TLayoutTurbine T2 = Probe.Turbine(1);
  T2.Mode = 2;
  Probe.SetTurbine(1, T2);
  return EvaluateImmission(Probe, LayoutSoundPowers(Probe, Catalogue)).Level(0, 10);
}

// T1, T2 and the receiver R1 with its limit, on Catalogue's A and B.
inline TImmissionLayout GreedyTrapLayout(const TTurbineDatabase& Catalogue) {
  TImmissionLayout Layout;
  TLayoutTurbine T1;
  T1.Name = u"T1";
  T1.Y = 400;
  T1.Entry = {u"A", u"F"};
  TLayoutTurbine T2 = T1;
  T2.Name = u"T2";
  T2.Y = -450;
  T2.Entry = {u"B", u"F"};
  Layout.InsertTurbine(0, T1);
  Layout.InsertTurbine(1, T2);
  TLayoutReceiver R;
  R.Name = u"R1";
  Layout.InsertReceiver(0, R);
  R.Limit = GreedyTrapBestLevel(Layout, Catalogue) + 0.1;
  Layout.SetReceiver(0, R);
  return Layout;
}
