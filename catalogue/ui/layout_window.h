#pragma once

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <functional>
#include <QString>
#include <optional>
#include <vector>

#include "catalogue/calc/immission_evaluation.h"
#include "catalogue/calc/immission_layout.h"
#include "catalogue/calc/immission_sound_power.h"
#include "catalogue/document/layout_document.h"

class QChartView;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QImage;
class QLabel;
class QSize;
class QTabWidget;
class QTableView;
class TCatalogueDocument;
class TLayoutEvaluation;
class TLayoutPathView;
class TLayoutPlan;
class TModePlanPage;
class TNoiseMapBar;
class TLayoutResultModel;
class TPrintJob;
class TReceiverTableModel;
class TTurbineTableModel;
struct TImmissionReport;
struct TImmissionMap;
struct TLayoutChange;

// The immission check of a wind-farm layout on the open catalogue: the
// tables of turbines and receivers, the conditions, the plan and the levels
// per receiver and wind speed. The window shows a TLayoutDocument (its own,
// or one the caller keeps): the tables are item models over it, the plan and
// the result views follow its signals and those of the evaluation, and every
// edit is an undoable edit of the document; closing with unsaved edits asks.
// Non-modal, a window of its own beside the main window (its parent).
//
// Pages of their own (a map, a study of the layout) go into ResultTabs() or
// LayoutTabs() and read Document() and Evaluation().
class TLayoutWindow : public QMainWindow {
  Q_OBJECT

 public:
  // A new layout on Catalogue's catalogue. Layout: the document to show,
  // kept by the caller and outliving the window; null: the window's own.
  TLayoutWindow(TCatalogueDocument& Catalogue, QWidget* Parent,
                TLayoutDocument* Layout = nullptr);
  ~TLayoutWindow() override;

  TLayoutDocument& Document() const { return *FLayoutDocument; }
  const TLayoutEvaluation& Evaluation() const { return *FEvaluation; }
  const TImmissionLayout& Layout() const;
  // The layout file, empty while untitled.
  const QString& FileName() const;

  // Reads the layout file; false (and a message box unless Quiet) when it
  // cannot be read.
  bool OpenFile(const QString& FileName, bool Quiet = false);
  // Writes the layout to the file; false (and a message box unless Quiet)
  // on failure. The file becomes the window's on success.
  bool SaveToFile(const QString& FileName, bool Quiet = false);
  // The results as the spreadsheet form of the results' CSV (UTF-8 with a
  // byte order mark): levels, limits, completeness, contributions and the
  // turbines left out per receiver.
  QByteArray ResultCsv() const;

  // The level chart as a picture of Size (px).
  QImage ChartImage(QSize Size) const;
  // The report of the layout; none while it cannot be evaluated.
  std::optional<TImmissionReport> Report() const;
  // The report's map page: the noise map the plan shows (always the shown
  // layout's); none while the plan shows none.
  std::optional<TImmissionMap> ReportMap() const;

  // Asks whether the unsaved layout is to be saved ("布局已修改。是否保存修改?");
  // SaveNow: Save saves at once (Save As for an untitled one), and a save
  // that failed or was cancelled answers aCancel; else the answer alone.
  enum class TAnswer { aUnchanged, aSave, aDiscard, aCancel };
  TAnswer AskSave(bool SaveNow = true);
  // The question's box; tests answer it themselves.
  std::function<QMessageBox::StandardButton()> AskSaveQuestion;
  // The file for Save As; empty: cancelled. By default the file dialog.
  std::function<QString(const QString& Proposed)> ChooseSaveFile;
  // Closes without a question: the quit sequence has asked already.
  void CloseAnswered();
  // Starts a new, untitled layout on the open catalogue's file.
  void NewLayoutOnCatalogue() { NewLayout(); }
  // Saves as the answer said (the file's own name, or Save As); false when
  // it failed or was cancelled.
  bool SaveClick();

  TLayoutPathView* PathView() const { return FPathView; }
  QTableView* TurbineView() const { return FTurbineView; }
  QTableView* ReceiverView() const { return FReceiverView; }
  QTableView* ResultView() const { return FResultView; }
  TLayoutPlan* Plan() const { return FPlan; }
  // The noise map's speed, progress and cancel beside the plan.
  TNoiseMapBar* NoiseMapBar() const { return FNoiseMapBar; }
  TModePlanPage* ModePlanPage() const { return FModePlan; }
  QTabWidget* LayoutTabs() const { return FLayoutTabs; }
  QTabWidget* ResultTabs() const { return FResultTabs; }
  const TImmissionResult& Result() const;
  const std::vector<TTurbineSoundPower>& Sources() const;

 Q_SIGNALS:
  // 退出 (Ctrl+Q) in this window: the program's quit, which the main window
  // carries out (it asks every layout, then the catalogue).
  void QuitRequested();

 protected:
  void closeEvent(QCloseEvent* Event) override;

 private:
  void CreateActions();
  QWidget* CreateConditions();
  QTableView* NewTableView(const QString& Name, const std::u16string& Label);

  void LayoutChanged(const TLayoutChange& Change);
  void FillConditions();
  void ShowEvaluation();
  void UpdateTitle();
  // The user changed the condition Field of the form to Value: that field
  // alone changes, whatever the others show.
  void ConditionEdited(int Field, double Value);

  void NewLayout();
  void OpenClick();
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

  TCatalogueDocument& FDocument;
  // The window's own (a child) or the caller's (a session's, which may go first).
  QPointer<TLayoutDocument> FLayoutDocument;
  TLayoutEvaluation* FEvaluation;     // a child of the window
  TTurbineTableModel* FTurbineModel = nullptr;
  TReceiverTableModel* FReceiverModel = nullptr;
  TLayoutResultModel* FResultModel = nullptr;

  QTableView* FTurbineView = nullptr;
  QTableView* FReceiverView = nullptr;
  QTableView* FResultView = nullptr;
  TLayoutPlan* FPlan = nullptr;
  TNoiseMapBar* FNoiseMapBar = nullptr;
  QTabWidget* FLayoutTabs = nullptr;
  QTabWidget* FResultTabs = nullptr;
  QChartView* FChart = nullptr;
  TLayoutPathView* FPathView = nullptr;
  TModePlanPage* FModePlan = nullptr;
  QLabel* FProblems = nullptr;
  std::vector<QDoubleSpinBox*> FConditionFields;  // in the order of TConditionField
  QComboBox* FSpeedReference = nullptr;
  QCheckBox* FLA90 = nullptr;
  bool FAnswered = false;  // CloseAnswered: no question on close
};
