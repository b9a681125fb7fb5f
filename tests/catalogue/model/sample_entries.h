/*
 * Builds one product entry and one measurement entry for tests that save, load, copy or compare
 * them. The values are computed from the band, wind speed, mode or point index, so neighbouring
 * values differ and a shifted or swapped one is noticed. The caller chooses the band count and the
 * list lengths and owns the entry returned. Both kinds start without a picture; a test that needs
 * one sets it afterwards.
 */
#pragma once

#include <memory>

#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "lib/date_time.h"

// Entries with every stored field set to a value that differs from its
// default, so that a field lost or swapped on the way shows.
inline std::unique_ptr<TTurbineProductInformation> MakeProduct(int SpectrumSize, int Modes) {
  auto e = std::make_unique<TTurbineProductInformation>(SpectrumSize, Modes);
  // The character outside the single-byte range shows whether names keep their full 16-bit code
  // units.
  e->SetName(u"WKA 1.5 \u98CE");
  e->SetManufacturer(u"Nordwind");
  e->SetWTTYpe(u"NW-77");
  e->SetHubHeight(98.5);
  e->SetRotorWidth(77.0);
  e->SetCutInSpeed(3);
  e->SetCutOutSpeed(22);
  e->SetRoughness(0.1);
  e->SetResultType(mtLinear);
  for (size_t b = 0; b < e->Spectrum().size(); ++b) e->Spectrum()[b] = -3.0 - 0.5 * b;
  e->SetModified(EncodeDate(2019, 5, 17));
  // The empty line in the middle must survive as a line of its own, so the count of three has to
  // come back too.
  e->SetNotes({u"first line", u"", u"\u7B2C\u4E09"});
  e->SetInputType(1);
  for (int m = 0; m < Modes; ++m) {
    TModeInfo& mode = e->ModeInformationList()[m];
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      // Mode 1 at 4 m/s gets Lw 92.0, Power 401 and LwHubHeight 92.5, so the three series cannot
      // be mistaken for each other.
      mode.Lw()[v] = 90.0 + m + v * 0.25;
      mode.Power()[v] = 100 * v + m;
      mode.LwHubHeight()[v] = 91.0 + m + v * 0.125;
    }
  }
  return e;
}

inline std::unique_ptr<TTurbineMeasurementInformation> MakeMeasurement(int SpectrumSize, int Points,
                                                                       int Background,
                                                                       int Samples) {
  auto e = std::make_unique<TTurbineMeasurementInformation>(SpectrumSize);
  e->SetName(u"Messung Ost");
  e->SetManufacturer(u"Acme");
  e->SetWTTYpe(u"A-2");
  e->SetHubHeight(85.0);
  e->SetRotorWidth(82.0);
  e->SetCutInSpeed(4);
  e->SetCutOutSpeed(20);
  e->SetRoughness(0.03);
  e->SetResultType(mtLinear);
  e->SetVMax(11);
  e->SetBackgroundCorrectionType(2);
  for (size_t b = 0; b < e->Spectrum().size(); ++b) e->Spectrum()[b] = -1.0 - b;
  e->SetModified(EncodeDate(2021, 11, 3));
  e->SetNotes({u"wind from west"});
  // The number of points is set to the length of the sample list filled below, not to the number
  // of measured points.
  e->SetNrOfPoints(Samples);
  e->SetTemp(283.5);
  e->SetPressure(99.8);
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) e->Lw()[v] = 95.0 + v * 0.5;
  e->SetDirectionCorrection(1.5);
  for (int i = 0; i < Points; ++i) {
    TMeasurement p(SpectrumSize);
    p.SetV10(4.0 + i * 0.5);
    p.SetLw(50.0 + i);
    for (int b = 0; b < SpectrumSize; ++b) {
      // Point 1, band 2 gets the level 32.1 and the corrected level 31.1; the tenths tell the
      // point, the whole part the band.
      p.LwSpectrum()[static_cast<size_t>(b)] = 30.0 + b + i * 0.1;
      p.CorrectedLw()[static_cast<size_t>(b)] = 29.0 + b + i * 0.1;
    }
    e->MeasurementList().Add(p);
  }
  for (int i = 0; i < Background; ++i) {
    TBackgroundMeasurement p(SpectrumSize);
    p.SetV10(3.0 + i);
    p.SetLw(40.0 + i);
    for (int b = 0; b < SpectrumSize; ++b) p.LwSpectrum()[static_cast<size_t>(b)] = 20.0 + b;
    e->BackgroundList().Add(p);
  }
  // Resize appends the samples without values; they have to exist before the loop can index them.
  e->DeltaLList().Resize(Samples);
  for (int i = 0; i < Samples; ++i) {
    e->DeltaLList()[i].SetDistance(100.0 + 50 * i);
    e->DeltaLList()[i].SetLAeq(45.0 + i);
    e->DeltaLList()[i].SetBGLAeq(35.0 + i);
    e->DeltaLList()[i].SetCorrectedLAeq(44.5 + i);
  }
  return e;
}
