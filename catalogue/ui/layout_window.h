#pragma once

#include <QMainWindow>
#include <QString>
#include <QUndoStack>
#include <optional>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "controls/vesk_grid.h"

class QChartView;
class QCheckBox;
class QImage;
class QSize;
class QTabWidget;
class TLayoutPathView;
class TPrintJob;
struct TImmissionReport;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QTableWidget;
class TCatalogueDocument;
class TLayoutPlan;

// The immission check of a wind-farm layout on the open catalogue: the
// tables of turbines and receivers, the conditions, the plan and the levels
// per receiver and wind speed, recomputed after each edit. Every edit is a
// command on the window's own undo stack; closing with unsaved edits asks.
// Non-modal, a window of its own beside the main window (its parent).
class TLayoutWindow : public QMainWindow {
  Q_OBJECT

 public:
  // A new layout on Document's catalogue.
  TLayoutWindow(TCatalogueDocument& Document, QWidget* Parent);
  ~TLayoutWindow() override;

  const TImmissionLayout& Layout() const { return FLayout; }
  QUndoStack& UndoStack() { return FUndoStack; }
  // The layout file, empty while untitled.
  const QString& FileName() const { return FFileName; }

  // Reads the layout file; false (and a message box unless Quiet) when it
  // cannot be read.
  bool OpenFile(const QString& FileName, bool Quiet = false);
  // Writes the layout to the file; false (and a message box unless Quiet)
  // on failure. The file becomes the window's on success.
  bool SaveToFile(const QString& FileName, bool Quiet = false);
  // The levels as CSV: a header row of speeds, one row per receiver.
  QString ResultCsv() const;

  // The level chart as a picture of Size (px).
  QImage ChartImage(QSize Size) const;
  // The report of the layout; none while it cannot be evaluated.
  std::optional<TImmissionReport> Report() const;
  TLayoutPathView* PathView() const { return FPathView; }

  TveskGrid* TurbineGrid() const { return FTurbineGrid; }
  TveskGrid* ReceiverGrid() const { return FReceiverGrid; }
  QTableWidget* ResultTable() const { return FResultTable; }
  TLayoutPlan* Plan() const { return FPlan; }
  const TImmissionResult& Result() const { return FResult; }
  const std::vector<TTurbineSoundPower>& Sources() const { return FSources; }

 protected:
  void closeEvent(QCloseEvent* Event) override;

 private:
  void CreateActions();
  QWidget* CreateConditions();
  void SetUpTurbineGrid();
  void SetUpReceiverGrid();

  void LayoutChanged(const TLayoutChange& Change);
  void FillTurbineRow(int Row);
  void FillReceiverRow(int Row);
  void FillTables();
  void FillEntryCombo(int Row);
  void FillConditions();
  void Recompute();
  void UpdateTitle();

  // Each user edit becomes one command. They listen to signals only the
  // user sends (a grid's CellsChanged, a list's activated, a box's clicked;
  // the spin boxes are quiet while FillConditions writes them), so what the
  // fill functions write is never taken for an edit.
  void TurbineCellsChanged(const QList<TCellChange>& Changes);
  void ReceiverCellsChanged(const QList<TCellChange>& Changes);
  void EntryChosen(int Row, int ComboIndex);
  void ConditionsEdited();

  void NewLayout();
  void OpenClick();
  bool SaveClick();
  bool SaveAsClick();
  void ExportCsvClick();
  void PreviewClick();
  void ExportPdfClick();
  void ExportChartClick();
  // Shows a message and returns false when there is no report to print.
  bool ReportReady();
  // The report with the print dialog's frame (header, footer) into Job.
  void PrintReport(TPrintJob& Job) const;
  void AddTurbine();
  void RemoveTurbine();
  void AddReceiver();
  void RemoveReceiver();
  // True when the layout may be dropped (saved, discarded or unchanged).
  bool AskSave();

  TCatalogueDocument& FDocument;
  TImmissionLayout FLayout;
  QUndoStack FUndoStack;
  QString FFileName;
  std::vector<TTurbineSoundPower> FSources;
  TImmissionResult FResult;

  TveskGrid* FTurbineGrid = nullptr;
  TveskGrid* FReceiverGrid = nullptr;
  QTableWidget* FResultTable = nullptr;
  TLayoutPlan* FPlan = nullptr;
  QTabWidget* FResultTabs = nullptr;
  QChartView* FChart = nullptr;
  TLayoutPathView* FPathView = nullptr;
  QLabel* FProblems = nullptr;
  QDoubleSpinBox* FTemperature = nullptr;
  QDoubleSpinBox* FHumidity = nullptr;
  QDoubleSpinBox* FPressure = nullptr;
  QDoubleSpinBox* FGroundSource = nullptr;
  QDoubleSpinBox* FGroundMiddle = nullptr;
  QDoubleSpinBox* FGroundReceiver = nullptr;
  QDoubleSpinBox* FC0 = nullptr;
  QDoubleSpinBox* FUncertainty = nullptr;
  QComboBox* FSpeedReference = nullptr;
  QCheckBox* FLA90 = nullptr;
};
