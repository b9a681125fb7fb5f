#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "catalogue/calc/comparison_series.h"
#include "catalogue/ui/auto_pos_form.h"

class QChart;
class QChartView;
class QRadioButton;
class QTableWidget;
class TTurbineDatabase;

// The turbine comparison of chosen entries: the sound power over wind speed
// as a chart and as a table (wind speeds as rows, a column per product mode
// and measurement entry, "--" for no value), at hub height or at the
// standardised 10 m height, and the entries' relative spectra as a second
// chart. Prints and previews through the print engine, exports its table as
// CSV and its charts (context menu) as pictures. The values are computed
// once when the window opens: later edits of the catalogue do not change
// an open comparison. Remembers its placement (section "TComparisonWindow").
class TComparisonWindow : public TStorePosForm {
  Q_OBJECT

 public:
  // Entries: catalogue indexes from 0, in the order of the columns.
  TComparisonWindow(const TTurbineDatabase& Catalogue, const std::vector<int>& Entries,
                    QWidget* Owner);
  ~TComparisonWindow() override;

  // The speeds compared: standardised 10 m (true) or hub height.
  bool At10m() const;
  void SetAt10m(bool At10m);
  const std::vector<TComparisonSeries>& Series() const;

  // Commands.
  void PrintClick();
  void PreviewClick();
  bool ExportCsvClick();

  // The table as CSV (ComparisonCsv of the series shown, the bytes
  // velmora-cli compare writes for the same entries and speeds).
  QByteArray CsvText() const;

  QTableWidget* Table() const { return FTable; }
  QChartView* LwChart() const { return FLwView; }
  QChartView* SpectraChart() const { return FSpectraView; }

  // The CSV file to write (empty: cancelled); tests answer it.
  std::function<QString(const QString& Proposed)> ChooseCsvFile;
  // Shows why a file could not be written (a message box; tests replace it).
  std::function<void(const QString& Text)> ShowError;

 private:
  void ShowValues();

  std::vector<TComparisonSeries> FAtHub;
  std::vector<TComparisonSeries> FAt10m;
  QRadioButton* FHubButton = nullptr;
  QRadioButton* F10mButton = nullptr;
  QTableWidget* FTable = nullptr;
  QChartView* FLwView = nullptr;
  QChartView* FSpectraView = nullptr;
};

class TTurbineInfo;

// Opens the comparison of Entries (entries of Catalogue, in column order)
// as a window of its own that goes when it is closed; null when Entries is
// empty.
TComparisonWindow* ShowComparison(const TTurbineDatabase& Catalogue,
                                  const std::vector<TTurbineInfo*>& Entries, QWidget* Owner);
