#pragma once

#include <QWidget>
#include <memory>

#include "catalogue/calc/results_curves.h"
#include "catalogue/ui/pages/display_form.h"
#include "catalogue/ui/pages/page_edits.h"

class TTurbineMeasurementInformation;

// Page "结果" of a measurement entry: the evaluated sound power per wind
// speed at hub height, a table and a chart per band; the source of the
// printed chart. Controls by object name: ResFreqBox, ListGrid, Graph.
class TMeasureWindResultForm : public QWidget, public IDisplayForm, public IResultsPage {
  Q_OBJECT

 public:
  // Shows the document's entries again whenever they change.
  explicit TMeasureWindResultForm(TCatalogueDocument& Document, QWidget* Parent = nullptr);
  ~TMeasureWindResultForm() override;

  void DisplayItem(TTurbineInfo* Item) override;
  // The entry shown (not owned), or null.
  const TTurbineInfo* Shown() const;
  void CleanForm() override;
  void SetReadonlyMode(bool Mode) override;

  TPicture CurrentGraph() override;
  QString CurrentTxt() const override;

 private:
  struct TControls;
  // The chart of the band selected in the band choice, and its drawing.
  TResultsChart Curves() const;
  void DrawChart();
  // Data into the chart, and the chart's series into its legend.
  void ShowChart(const TResultsChart& Data);

  TTurbineMeasurementInformation* MeasureItem = nullptr;  // not owned
  std::unique_ptr<TControls> FControls;
};
