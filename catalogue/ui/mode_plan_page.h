#pragma once

#include <QWidget>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "catalogue/calc/annual_energy.h"
#include "catalogue/calc/mode_plan_problem.h"

class QCheckBox;
class QChartView;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class TCatalogueDocument;
class TLayoutDocument;
struct TLayoutChange;
struct TLayoutModePlan;

// "运行模式优化": the operating-mode plan of the layout document on the open
// catalogue. Settings (shutdown allowed, the turbines that keep their mode,
// the Weibull distribution, the share of the year the limits hold, the time
// limit), the plan as a table of turbines against wind speeds coloured by
// mode with each speed's status, the power per speed unconstrained against
// the plan, the margin per receiver and speed, and the annual energy and its
// loss. "应用" stores the plan with the turbines as one undoable edit of the
// document; a change of the layout makes a shown plan stale until it is
// made again. The solver runs on a thread of its own while the window stays
// responsive; "取消" ends it early with the best plan found so far (its
// status then says how far from the optimum it may be). Both documents
// outlive the page.
class TModePlanPage : public QWidget {
  Q_OBJECT

 public:
  TModePlanPage(TLayoutDocument& Layout, const TCatalogueDocument& Catalogue,
                QWidget* Parent = nullptr);
  ~TModePlanPage() override;

  // Starts making the plan with the settings shown (the "优化" button);
  // PlanShown follows when it is shown.
  void Optimise();
  // Ends a running solve early (the "取消" button).
  void Cancel();
  bool Busy() const { return FWorker.joinable(); }
  // The hours per speed bin from a CSV file ("speed,hours" lines) in place
  // of the Weibull distribution; an empty name goes back to it. False (the
  // reason shown) when the file cannot be read or is no such table.
  bool SetHoursFile(const QString& File);

  // Stores the plan shown with the turbines (the "应用" button); false when
  // there is none or it is stale.
  bool Apply();

  QTableWidget* PlanTable() const { return FPlanTable; }
  QTableWidget* MarginTable() const { return FMarginTable; }
  QListWidget* FixedList() const { return FFixed; }
  QCheckBox* ShutdownBox() const { return FShutdown; }
  QPushButton* ApplyButton() const { return FApply; }
  QLabel* Summary() const { return FSummary; }
  QChartView* PowerChart() const { return FChart; }

 Q_SIGNALS:
  void PlanShown();

 private:
  struct TSolveJob;
  void StartSolve();
  void SolveFinished(const std::shared_ptr<TSolveJob>& Job);
  void SetBusy(bool Value);
  void LayoutChanged(const TLayoutChange& Change);
  void FillFixedList();
  void FixedToggled(int Row, bool Fixed);
  void ShowPlan();
  void ShowPowerChart();

  TLayoutDocument& FLayout;
  std::optional<TSpeedHours> FHours;  // from the hours file; none: the Weibull distribution
  const TCatalogueDocument& FCatalogue;
  std::unique_ptr<TLayoutModePlan> FPlan;  // the plan shown; null before the first
  bool FStale = false;                     // the layout changed since the plan was made
  bool FApplying = false;                  // the page's own edits
  // The running solve: its problem and result, the thread, its stop flag.
  std::shared_ptr<TSolveJob> FJob;
  std::thread FWorker;
  std::atomic<bool> FStop{false};
  TModePlanSettings FSettings;  // of the running solve, its margin raised after a check
  int FTightenings = 0;
  bool FChangedWhileSolving = false;

  QCheckBox* FShutdown = nullptr;
  QListWidget* FFixed = nullptr;
  QDoubleSpinBox* FWeibullA = nullptr;
  QDoubleSpinBox* FWeibullK = nullptr;
  QDoubleSpinBox* FShare = nullptr;
  QDoubleSpinBox* FTimeLimit = nullptr;
  QLabel* FHoursFile = nullptr;
  QPushButton* FOptimise = nullptr;
  QPushButton* FApply = nullptr;
  QPushButton* FCancel = nullptr;
  QTableWidget* FPlanTable = nullptr;
  QTableWidget* FMarginTable = nullptr;
  QChartView* FChart = nullptr;
  QLabel* FSummary = nullptr;
};
