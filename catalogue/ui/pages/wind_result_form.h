#pragma once

#include <QWidget>
#include <memory>

#include "catalogue/calc/results_curves.h"
#include "catalogue/ui/pages/display_form.h"
#include "catalogue/ui/pages/page_edits.h"

class TTurbineProductInformation;

// Page "结果" of a product entry: sound power at hub height and power per
// mode, as a table and a chart; the source of the printed chart.
class TWindResultForm : public QWidget, public IDisplayForm, public IResultsPage {
  Q_OBJECT

 public:
  // Shows the document's entries again whenever they change.
  explicit TWindResultForm(TCatalogueDocument& Document, QWidget* Parent = nullptr);
  ~TWindResultForm() override;

  void DisplayItem(TTurbineInfo* Item) override;
  // The entry shown (not owned), or null.
  const TTurbineInfo* Shown() const;
  void CleanForm() override;
  void SetReadonlyMode(bool) override {}

  TPicture CurrentGraph() override;
  QString CurrentTxt() const override;
  QString PrintedTxt() const override;

  // The view shown: 0 "Lw", 1 "功率", 2 + m mode m. Selecting one shows it.
  int View() const;
  void SetView(int Index);

 private:
  struct TControls;  // the page's widgets, all owned by Qt's widget tree
  void ShowView();
  // Data into the chart, and the chart's series into its legend.
  void DrawChart(const TResultsChart& Data);
  // The chart of the view shown.
  TResultsChart Curves() const;
  void FillTable();

  TTurbineProductInformation* CurrentItem = nullptr;  // not owned
  std::unique_ptr<TControls> FControls;
};
