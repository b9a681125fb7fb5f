#pragma once

// Shared by the tests of the measurement pages: a catalogue that stands in
// for the main window, a realistic measurement entry, and typing into grid
// cells the way a user does.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <memory>

#include "catalogue/calc/decibel.h"
#include "catalogue/calc/measurement_evaluation.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/ui/pages/display_form.h"
#include "controls/vesk_combo_box.h"
#include "controls/vesk_grid.h"

// The session the pages work in: one catalogue with its current entry.
class TMeasureTestCatalogue {
 public:
  // The fixture fills the catalogue it gives the document (no edit): the
  // document itself offers it read-only.
  TMeasureTestCatalogue() {
    auto catalogue = std::make_unique<TTurbineDatabase>();
    FCatalogue = catalogue.get();
    FDocument.SetCatalogue(std::move(catalogue), {});
  }
  operator TCatalogueDocument&() { return FDocument; }
  TCatalogueDocument& Document() { return FDocument; }
  TTurbineDatabase* Catalogue() const { return FCatalogue; }
  TTurbineInfo* CurrentEntry() const { return FDocument.CurrentEntry(); }

  // Appends a measurement entry and makes it current.
  TTurbineMeasurementInformation& AddMeasurement(int SpectrumSize) {
    auto Entry = std::make_unique<TTurbineMeasurementInformation>(SpectrumSize);
    TTurbineMeasurementInformation& Added = *Entry;
    FCatalogue->Add(std::move(Entry));
    FDocument.SelectEntry(&Added);
    return Added;
  }

 private:
  TCatalogueDocument FDocument;
  TTurbineDatabase* FCatalogue;  // owned by FDocument
};

// Octave levels of a field measurement, dB: a smooth spectrum rising with
// the wind speed.
inline void FillPoint(TBackgroundMeasurement& Point, double V10, double Offset) {
  static constexpr double kShape[] = {68, 74, 79, 82, 84, 83, 80, 74, 65};
  Point.SetV10(V10);
  std::vector<double>& Bands = Point.LwSpectrum();
  for (size_t Band = 0; Band < Bands.size(); ++Band) {
    Bands[Band] = kShape[Band % 9] - 40.0 + Offset + 1.5 * V10;
  }
  Point.SetLw(TDecibel::Add(Bands));
}

// Hub height 80 m, roughness 0.05 m, measured points at V10 4..8.5 m/s
// (hub-height speeds up to 11.8 m/s, so GetVMax is 12), background points
// (when WithBackground) and three LAeq samples; evaluated.
inline void MakeRealisticEntry(TTurbineMeasurementInformation& Entry, bool WithBackground) {
  Entry.SetName(u"V90 test site");
  Entry.SetHubHeight(80);
  Entry.SetRoughness(0.05);
  Entry.SetCutInSpeed(4);
  Entry.SetCutOutSpeed(25);
  for (const double V10 : {4.0, 5.0, 5.5, 6.5, 7.0, 8.0, 8.5}) {
    TMeasurement Point(Entry.SpectrumSize());
    FillPoint(Point, V10, 0.3 * std::sin(V10));
    Entry.MeasurementList().Add(Point);
  }
  if (WithBackground) {
    for (const double V10 : {4.0, 6.0, 8.0, 9.0}) {
      TBackgroundMeasurement Point(Entry.SpectrumSize());
      FillPoint(Point, V10, -12.0);
      Entry.BackgroundList().Add(Point);
    }
  }
  Entry.SetNrOfPoints(3);
  Entry.DeltaLList().Resize(3);
  const double Distances[] = {120, 160, 200};
  const double Levels[] = {52.4, 49.8, 48.1};
  for (int Index = 0; Index < 3; ++Index) {
    Entry.DeltaLList()[Index].SetDistance(Distances[Index]);
    Entry.DeltaLList()[Index].SetLAeq(Levels[Index]);
    Entry.DeltaLList()[Index].SetBGLAeq(38.0);
  }
  RecalcMeasurementLw(Entry);
}

// Floats compare within this, dB or m/s.
inline constexpr double kTolerance = 1e-9;
inline void ExpectNear(double Expected, double Actual) {
  EXPECT_NEAR(Expected, Actual, kTolerance);
}

// The in-place editor of a grid while a cell is being edited.
inline QLineEdit* CellEditor(TveskGrid& Grid) {
  for (QLineEdit* Edit : Grid.viewport()->findChildren<QLineEdit*>()) {
    if (Edit->isVisible()) return Edit;
  }
  return nullptr;
}

// Selects a cell, opens its editor with F2, replaces the text by Text and
// confirms with Enter. False when the cell could not be edited.
inline bool TypeIntoCell(TveskGrid& Grid, int Col, int Row, const QString& Text) {
  if (!Grid.SetCurrentCell(Col, Row)) return false;
  Grid.setFocus();
  QTest::keyClick(&Grid, Qt::Key_F2);
  QLineEdit* Editor = CellEditor(Grid);
  if (Editor == nullptr) return false;
  Editor->selectAll();
  QTest::keyClick(Editor, Qt::Key_Delete);
  QTest::keyClicks(Editor, Text);
  QTest::keyClick(Editor, Qt::Key_Return);
  // The view commits and closes the editor through a queued call.
  QCoreApplication::processEvents();
  return CellEditor(Grid) == nullptr;
}

// Picks Index in a drop-down list with the keyboard, as the user does.
inline void ChooseItem(TveskComboBox& Box, int Index) {
  Box.setFocus();
  while (Box.currentIndex() < Index) QTest::keyClick(&Box, Qt::Key_Down);
  while (Box.currentIndex() > Index) QTest::keyClick(&Box, Qt::Key_Up);
}

// Every test starts with the main window idle and nothing to save.
class MeasurePagesTest : public ::testing::Test {
 protected:
  bool CatalogueModified() const { return State.Catalogue() != nullptr && Modified(); }
  bool Modified() const {
    return const_cast<TMeasureTestCatalogue&>(State).Document().IsModified();
  }
  void SetCatalogueModified(bool) { State.Document().MarkSaved(); }

  // A current entry of the catalogue, realistic or new; adding it to the
  // catalogue is not what the tests look at, so nothing is to be saved.
  TTurbineMeasurementInformation& NewEntry(int SpectrumSize, bool Realistic = true,
                                           bool WithBackground = true) {
    TTurbineMeasurementInformation& Entry = State.AddMeasurement(SpectrumSize);
    if (Realistic) MakeRealisticEntry(Entry, WithBackground);
    // Selected once complete, as the main window selects entries.
    State.Document().SelectEntry(&Entry);
    return Entry;
  }

  TMeasureTestCatalogue State;
};
