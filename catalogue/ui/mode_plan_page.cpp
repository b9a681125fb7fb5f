/*
 * Plans an operating mode per turbine and wind speed for the layout, on a worker thread so that
 * the window stays usable. Optimise starts a run; StartSolve builds a job from the documents and
 * hands it to the thread, which posts it back to SolveFinished on the page's thread. There the
 * plan is checked against the layout and either solved again with a larger margin or kept in FPlan
 * and shown. Apply writes a kept plan into the layout document. Edits of the layout meanwhile mark
 * the plan stale or the running job void, because its rows refer to turbines and receivers by
 * index.
 */
#include "catalogue/ui/mode_plan_page.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/calc/mode_plan_texts.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/model/mode_color.h"
#include "catalogue/optimise/mode_plan_solver.h"
#include "common/qt_text/qt_text.h"

namespace {

namespace texts = mode_plan_texts;

constexpr double kDefaultWeibullA = 7.0;  // m/s
constexpr double kDefaultWeibullK = 2.0;
constexpr double kDefaultPageTimeLimit = 10.0;  // s; the window waits for the solver
constexpr qint64 kMaxHoursFileBytes = 1 << 20;  // a table of 25 lines is far smaller
// Integer percentage used by ModeBrush. A channel of 0 becomes 0 + 255 * 60 / 100 = 153, one of
// 128 becomes 128 + 76 = 204, and 255 stays 255, so no channel falls below 153.
constexpr unsigned kWhiteShare = 60;            // % of white in a mode's cell colour

// The cell colour of a planned mode: the mode's chart colour, pale enough for
// the text to stay readable; grey for off, none where nothing was chosen.
QBrush ModeBrush(int Mode) {
  // The two special values are sorted out before ModeColor is asked for a colour. An empty brush
  // leaves the cell with the table's normal background.
  if (Mode == kPlanUnplanned) return {};
  if (Mode == kPlanOff) return QColor(255, 214, 153);
  // Mixed with white, so that black (mode 3) becomes a grey too.
  const TColor Bgr = ModeColor(Mode);
  const auto Pale = [](TColor Channel) {
    return static_cast<int>(Channel + (255 - Channel) * kWhiteShare / 100);
  };
  // The colour holds red in its lowest byte and blue in the third, the reverse of the usual RGB
  // number, so the channels are taken out one by one in the order QColor expects.
  return QColor(Pale(Bgr & 0xFF), Pale((Bgr >> 8) & 0xFF), Pale((Bgr >> 16) & 0xFF));
}

// Makes a spin box without a parent; adding it to the form layout gives it one. The accessible
// name doubles as the row's label in the constructor, so the two cannot differ.
QDoubleSpinBox* NumberField(double Low, double High, double Value, int Decimals,
                            const QString& Name) {
  auto* Field = new QDoubleSpinBox;
  // Range and decimals come before the value, because a spin box clamps and rounds what it is
  // given to the settings it has at that moment.
  Field->setRange(Low, High);
  Field->setDecimals(Decimals);
  Field->setValue(Value);
  Field->setAccessibleName(Name);
  return Field;
}

// Makes a read-only table with one column per whole wind speed. Column C stands for the speed
// kMinWindSpeed + C, and ShowPlan relies on this when it places cells at V - kMinWindSpeed. The
// rows are left to ShowPlan.
QTableWidget* SpeedTable(const QString& Name) {
  auto* Table = new QTableWidget;
  Table->setObjectName(Name);
  Table->setAccessibleName(Name);
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setColumnCount(kWindSpeedCount);
  QStringList Speeds;
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) Speeds << QString::number(V);
  Table->setHorizontalHeaderLabels(Speeds);
  Table->horizontalHeader()->setDefaultSectionSize(44);
  return Table;
}

}  // namespace

// Builds the form on the left and the result views on the right, then connects them. Both
// documents are kept by reference, so they have to outlive the page. Apply starts disabled, as
// there is no plan yet.
TModePlanPage::TModePlanPage(TLayoutDocument& Layout, const TCatalogueDocument& Catalogue,
                             QWidget* Parent)
    : QWidget(Parent), FLayout(Layout), FCatalogue(Catalogue) {
  setObjectName(QStringLiteral("ModePlanPage"));

  auto* Settings = new QGroupBox(tr("设置"));
  auto* Form = new QFormLayout(Settings);
  FShutdown = new QCheckBox(tr("允许停机"));
  FShutdown->setObjectName(QStringLiteral("AllowShutdown"));
  Form->addRow(FShutdown);
  // The Weibull values and the share of the year do not enter the optimisation: ShowPlan reads
  // them for the annual energy. The time limit is the one number field here that StartSolve passes
  // to the solver.
  FWeibullA = NumberField(0.1, 50.0, kDefaultWeibullA, 2, tr("威布尔尺度 A (m/s)"));
  FWeibullK = NumberField(0.1, 20.0, kDefaultWeibullK, 2, tr("威布尔形状 k"));
  FShare = NumberField(0.0, 1.0, 1.0, 3, tr("限值适用的年份比例"));
  FTimeLimit = NumberField(1.0, 3600.0, kDefaultPageTimeLimit, 0, tr("时间限制 (秒)"));
  Form->addRow(FWeibullA->accessibleName(), FWeibullA);
  Form->addRow(FWeibullK->accessibleName(), FWeibullK);
  Form->addRow(FShare->accessibleName(), FShare);
  Form->addRow(FTimeLimit->accessibleName(), FTimeLimit);
  FHoursFile = new QLabel(tr("威布尔分布"));
  FHoursFile->setObjectName(QStringLiteral("HoursFile"));
  auto* ChooseHours = new QPushButton(tr("每个风速区间的小时数..."));
  auto* HoursRow = new QHBoxLayout;
  HoursRow->addWidget(FHoursFile, 1);
  HoursRow->addWidget(ChooseHours);
  Form->addRow(tr("风速分布"), HoursRow);
  connect(ChooseHours, &QPushButton::clicked, this, [this] {
    const QString File = QFileDialog::getOpenFileName(this, tr("每个风速区间的小时数"), QString(),
                                                      tr("CSV 文件 (*.csv);;所有文件 (*)"));
    if (!File.isEmpty()) SetHoursFile(File);
  });
  FFixed = new QListWidget;
  FFixed->setObjectName(QStringLiteral("FixedTurbines"));
  FFixed->setAccessibleName(tr("固定模式的风力发电机"));
  Form->addRow(FFixed->accessibleName(), FFixed);
  FOptimise = new QPushButton(tr("优化"));
  FOptimise->setObjectName(QStringLiteral("Optimise"));
  FApply = new QPushButton(tr("应用"));
  FApply->setObjectName(QStringLiteral("Apply"));
  FApply->setEnabled(false);
  FCancel = new QPushButton(tr("取消"));
  FCancel->setObjectName(QStringLiteral("CancelOptimise"));
  FCancel->setEnabled(false);
  auto* Buttons = new QHBoxLayout;
  Buttons->addWidget(FOptimise);
  Buttons->addWidget(FCancel);
  Buttons->addWidget(FApply);
  Form->addRow(Buttons);

  FPlanTable = SpeedTable(QStringLiteral("PlanTable"));
  FMarginTable = SpeedTable(QStringLiteral("MarginTable"));
  FChart = new QChartView;
  FChart->setObjectName(QStringLiteral("PowerChart"));
  FChart->setMinimumHeight(180);
  FSummary = new QLabel;
  FSummary->setObjectName(QStringLiteral("Summary"));
  FSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* Views = new QTabWidget;
  Views->addTab(FPlanTable, ToQString(immission_texts::Mode()));
  Views->addTab(FChart, tr("功率"));
  Views->addTab(FMarginTable, ToQString(immission_texts::Limit()) + QStringLiteral(" - L"));
  auto* Right = new QWidget;
  auto* RightLayout = new QVBoxLayout(Right);
  RightLayout->setContentsMargins(0, 0, 0, 0);
  RightLayout->addWidget(Views, 1);
  RightLayout->addWidget(FSummary);
  auto* Splitter = new QSplitter;
  Splitter->addWidget(Settings);
  Splitter->addWidget(Right);
  Splitter->setStretchFactor(1, 1);
  auto* Top = new QVBoxLayout(this);
  Top->addWidget(Splitter);

  connect(FOptimise, &QPushButton::clicked, this, &TModePlanPage::Optimise);
  connect(FApply, &QPushButton::clicked, this, &TModePlanPage::Apply);
  connect(FCancel, &QPushButton::clicked, this, &TModePlanPage::Cancel);
  // A row of this list is the index of the turbine in the layout, since FillFixedList adds the
  // items in layout order.
  connect(FFixed, &QListWidget::itemChanged, this, [this](QListWidgetItem* Item) {
    FixedToggled(FFixed->row(Item), Item->checkState() == Qt::Checked);
  });
  connect(&FLayout, &TLayoutDocument::Changed, this, &TModePlanPage::LayoutChanged);
  FillFixedList();
}

// What the solver thread works on: its own copy of the problem.
struct TModePlanPage::TSolveJob {
  TModePlanProblem Problem;
  TModePlanSolverSettings Solver;
  TModePlanResult Result;
};

TModePlanPage::~TModePlanPage() {
  // The thread refers to the page: it ends before the page does.
  FStop = true;
  if (FWorker.joinable()) FWorker.join();
}

void TModePlanPage::FillFixedList() {
  // Setting a check state emits itemChanged, which would call FixedToggled and edit the document
  // from within a mere refresh of the list.
  const QSignalBlocker Quiet(FFixed);
  FFixed->clear();
  for (const TLayoutTurbine& Turbine : FLayout.Layout().Turbines()) {
    auto* Item = new QListWidgetItem(ToQString(Turbine.Name), FFixed);
    Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
    Item->setCheckState(Turbine.Fixed ? Qt::Checked : Qt::Unchecked);
  }
}

void TModePlanPage::FixedToggled(int Row, bool Fixed) {
  if (Row < 0 || Row >= FLayout.Layout().TurbineCount()) return;
  TLayoutTurbine Turbine = FLayout.Layout().Turbine(Row);
  // itemChanged also reports changes other than the check mark. Without this test such a change
  // would put an edit without effect into the document.
  if (Turbine.Fixed == Fixed) return;
  Turbine.Fixed = Fixed;
  FLayout.SetTurbine(Row, Turbine,
                     Fixed ? tr("固定风力发电机的模式") : tr("取消固定风力发电机的模式"));
}

// Runs after every change of the document, including the page's own edits. The list is refilled
// first in all cases, because names, fixed marks and the number of turbines may have changed.
void TModePlanPage::LayoutChanged(const TLayoutChange&) {
  FillFixedList();
  // The edits of Apply carry out the shown plan, so they must not mark it stale.
  if (FApplying) return;
  // Noted before the test for a plan, since during the first run there is no plan yet and the
  // change would otherwise go unnoticed. SolveFinished then discards the result.
  if (Busy()) FChangedWhileSolving = true;
  if (!FPlan) return;
  FStale = true;
  FApply->setEnabled(false);
  FSummary->setText(tr("布局已改变: 请重新优化。"));
}

void TModePlanPage::Optimise() {
  if (Busy()) return;
  if (!FCatalogue.Catalogue() || !LayoutProblems(FLayout.Layout()).empty()) {
    FSummary->setText(ToQString(immission_texts::CannotEvaluate()));
    return;
  }
  // Fresh settings drop the margin that an earlier run may have raised, so each run starts from
  // the default Delta. StartSolve must not reset any of this, as SolveFinished calls it again for
  // the tightened attempts.
  FSettings = TModePlanSettings();
  FSettings.AllowShutdown = FShutdown->isChecked();
  FTightenings = 0;
  FChangedWhileSolving = false;
  FStop = false;
  StartSolve();
}

void TModePlanPage::Cancel() {
  // Sets the flag and returns at once. The run ends through SolveFinished as usual: what the
  // solver returned is still checked and shown, but not tightened further.
  FStop = true;
}

// Leaving the busy state does not enable Apply again; ShowPlan does so once there is a plan to
// apply.
void TModePlanPage::SetBusy(bool Value) {
  FOptimise->setEnabled(!Value);
  FCancel->setEnabled(Value);
  if (Value) {
    FApply->setEnabled(false);
    FSummary->setText(tr("正在优化..."));
  }
}

// Starts one attempt. The previous thread must have been joined, because assigning to a joinable
// std::thread ends the program; SolveFinished joins before it calls this. The time limit is read
// anew, so it holds for each attempt and not for the run as a whole.
void TModePlanPage::StartSolve() {
  // The problem is built here, from the documents; the thread sees only its
  // own copy of it.
  auto Job = std::make_shared<TSolveJob>();
  Job->Problem = BuildModePlanProblem(FLayout.Layout(), *FCatalogue.Catalogue(), FSettings);
  Job->Solver.TimeLimit = FTimeLimit->value();
  // The solver polls a member of the page, which is why the destructor has to join the thread
  // before the members go.
  Job->Solver.Stop = &FStop;
  FJob = Job;
  SetBusy(true);
  FWorker = std::thread([this, Job] {
    Job->Result = SolveModePlan(Job->Problem, Job->Solver);
    // Posted to the page: dropped with it if it is gone by then.
    QMetaObject::invokeMethod(
        this, [this, Job] { SolveFinished(Job); }, Qt::QueuedConnection);
  });
}

// Runs on the page's thread. The thread has posted this call as its last step, so the join is
// short. Job stays valid after FJob is reset, through the copy held by the posted call.
void TModePlanPage::SolveFinished(const std::shared_ptr<TSolveJob>& Job) {
  if (FWorker.joinable()) FWorker.join();
  if (Job != FJob) return;
  FJob.reset();
  // The result's indices belong to the layout as it was at the start, and the check below needs an
  // open catalogue, so neither a changed layout nor a closed catalogue lets the result through.
  if (FChangedWhileSolving || !FCatalogue.Catalogue()) {
    SetBusy(false);
    FSummary->setText(tr("布局已改变: 请重新优化。"));
    return;
  }
  auto Plan = std::make_unique<TLayoutModePlan>();
  Plan->Problem = std::move(Job->Problem);
  Plan->Result = std::move(Job->Result);
  Plan->Tightenings = FTightenings;
  // Has to follow the filling of Problem and Result and precede ShowPlan, which reads the plan's
  // Planned and Check, not set by the lines above.
  const double Worst = CheckModePlan(FLayout.Layout(), *FCatalogue.Catalogue(), *Plan);
  if (Worst < 0.0 && FTightenings < kMaxPlanTightenings && !FStop) {
    // A level over a limit after all: again with the margin raised by it.
    FSettings.Delta += -Worst + kModePlanDelta;
    ++FTightenings;
    StartSolve();
    return;
  }
  FPlan = std::move(Plan);
  FStale = false;
  SetBusy(false);
  ShowPlan();
  Q_EMIT PlanShown();
}

// Takes the hours per wind speed for the annual energy from a file; an empty name returns to the
// Weibull distribution. On failure the hours in use and their label stay as they were, because
// FHours is set after the reading has succeeded.
bool TModePlanPage::SetHoursFile(const QString& File) {
  if (File.isEmpty()) {
    FHours.reset();
    FHoursFile->setText(tr("威布尔分布"));
    return true;
  }
  QFile In(File);
  TSpeedHours Hours;
  int BadLine = 0;
  if (!QFileInfo(File).isFile() || QFileInfo(File).size() > kMaxHoursFileBytes ||
      !In.open(QIODevice::ReadOnly)) {
    FSummary->setText(tr("无法读取 %1").arg(File));
    return false;
  }
  if (!ReadSpeedHours(In.readAll().toStdString(), Hours, BadLine)) {
    FSummary->setText(BadLine > 0 ? tr("%1 第 %2 行: 需要 \"风速,小时\"").arg(File).arg(BadLine)
                                  : tr("%1: 没有小时数").arg(File));
    return false;
  }
  FHours = Hours;
  FHoursFile->setText(QFileInfo(File).fileName());
  // The hours change the annual figures and not the plan, so a current plan is shown again without
  // a new optimisation. A stale one keeps its notice in the summary.
  if (FPlan && !FStale) ShowPlan();
  return true;
}

// Writes the planned modes into the layout and returns false when there is no current plan. Plans
// is indexed by turbine, which holds because any foreign change of the layout since the solve
// would have made the plan stale.
bool TModePlanPage::Apply() {
  if (!FPlan || FStale) return false;
  const auto Plans = TurbineModePlans(FPlan->Problem, FPlan->Result);
  FApplying = true;
  FLayout.BeginEdits(tr("应用运行模式计划"));
  for (int I = 0; I < FLayout.Layout().TurbineCount(); ++I) {
    TLayoutTurbine Turbine = FLayout.Layout().Turbine(I);
    // Turbines that already have the planned modes are left alone, so applying the same plan twice
    // makes no further edits.
    if (Turbine.ModePlan == Plans[static_cast<size_t>(I)]) continue;
    Turbine.ModePlan = Plans[static_cast<size_t>(I)];
    FLayout.SetTurbine(I, Turbine, tr("应用运行模式计划"));
  }
  FLayout.EndEdits();
  FApplying = false;
  return true;
}

// Fills both tables, the chart and the summary from FPlan, which must not be null. It can be
// called again for the same plan, as SetHoursFile does, since each view is cleared or replaced
// first.
void TModePlanPage::ShowPlan() {
  const TImmissionLayout& Planned = FPlan->Planned;
  const TModePlanResult& Result = FPlan->Result;
  // The plan: a row per turbine and the status of each speed below.
  FPlanTable->clearContents();
  FPlanTable->setRowCount(Planned.TurbineCount() + 1);
  QStringList Rows;
  int Off = 0;
  for (int T = 0; T < Planned.TurbineCount(); ++T) {
    Rows << ToQString(Planned.Turbine(T).Name);
    const auto& Plan = Planned.Turbine(T).ModePlan;
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
      const int Mode = Plan ? Plan->ModeAt(V) : kPlanUnplanned;
      // Counts pairs of turbine and speed, not turbines: one turbine that is off at three speeds
      // adds 3.
      Off += Mode == kPlanOff;
      auto* Cell = new QTableWidgetItem(
          ToQString(texts::CellText(FPlan->Problem.Roles[static_cast<size_t>(T)], Mode)));
      Cell->setTextAlignment(Qt::AlignCenter);
      Cell->setBackground(ModeBrush(Mode));
      FPlanTable->setItem(T, V - kMinWindSpeed, Cell);
    }
  }
  Rows << ToQString(texts::Status());
  for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
    const TSpeedPlan& Speed = Result.AtSpeed(V);
    auto* Cell = new QTableWidgetItem(ToQString(texts::StatusText(Speed)));
    Cell->setToolTip(Cell->text());
    if (!Speed.Planned()) Cell->setForeground(QColor(190, 30, 30));
    FPlanTable->setItem(Planned.TurbineCount(), V - kMinWindSpeed, Cell);
  }
  FPlanTable->setVerticalHeaderLabels(Rows);

  // The margins the plan leaves.
  FMarginTable->clearContents();
  FMarginTable->setRowCount(Planned.ReceiverCount());
  QStringList Receivers;
  for (int R = 0; R < Planned.ReceiverCount(); ++R) {
    Receivers << ToQString(Planned.Receiver(R).Name);
    for (int V = kMinWindSpeed; V <= kMaxWindSpeed; ++V) {
      const auto Margin = FPlan->Check.Margin(R, V);
      auto* Cell =
          new QTableWidgetItem(Margin ? QString::number(*Margin, 'f', 1) : QStringLiteral("--"));
      Cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The colour follows the margin before rounding, so -0.04 is marked red although it is
      // displayed as zero to one decimal.
      if (Margin && *Margin < 0.0) Cell->setForeground(QColor(190, 30, 30));
      FMarginTable->setItem(R, V - kMinWindSpeed, Cell);
    }
  }
  FMarginTable->setVerticalHeaderLabels(Receivers);
  ShowPowerChart();

  // The year and what no plan can keep.
  TSpeedPower Unconstrained{}, Power{};
  for (const TSpeedPlan& Speed : Result.Speeds) {
    Unconstrained[static_cast<size_t>(Speed.Speed - kMinWindSpeed)] = Speed.Unconstrained;
    Power[static_cast<size_t>(Speed.Speed - kMinWindSpeed)] = Speed.Power;
  }
  const TAnnualEnergy Year = PlannedAnnualEnergy(
      Unconstrained, Power, FHours ? *FHours : WeibullHours(FWeibullA->value(), FWeibullK->value()),
      FShare->value());
  QStringList Lines;
  Lines << ToQString(texts::AnnualEnergy()) + QStringLiteral(": ") +
               ToQString(texts::Fill(texts::AnnualLine(),
                                     {ToU16(QString::number(Year.Unconstrained, 'f', 1)),
                                      ToU16(QString::number(Year.Planned, 'f', 1)),
                                      ToU16(QString::number(Year.Loss(), 'f', 1)),
                                      ToU16(QString::number(Year.LossPercent(), 'f', 2)),
                                      ToU16(QString::number(100.0 * FShare->value(), 'f', 0))}));
  Lines << ToQString(texts::Fill(texts::OffCount(), {ToU16(QString::number(Off))}));
  for (const TSpeedPlan& Speed : Result.Speeds)
    for (const TLimitExcess& Excess : Speed.Excesses)
      Lines << ToQString(texts::NoPlanAt()) +
                   QStringLiteral(": %1, %2 m/s: %3 > %4 dB(A)")
                       .arg(ToQString(Planned.Receiver(Excess.Receiver).Name))
                       .arg(Excess.Speed)
                       .arg(Excess.Level, 0, 'f', 1)
                       .arg(Excess.Limit, 0, 'f', 1);
  Lines << ToQString(texts::Fill(texts::WholeSpeedsNote(), {ToU16(QString::number(Result.Delta))}));
  FSummary->setText(Lines.join(QLatin1Char('\n')));
  // Every line stays visible however little height the page has.
  FSummary->setMinimumHeight(FSummary->sizeHint().height());
  FApply->setEnabled(true);
}

void TModePlanPage::ShowPowerChart() {
  auto* Chart = new QChart;
  auto* Unconstrained = new QLineSeries;
  Unconstrained->setName(ToQString(texts::Unconstrained()));
  auto* Planned = new QLineSeries;
  Planned->setName(ToQString(texts::Planned()));
  // Starting at 1 keeps the axis from collapsing when all powers are zero; it then ends at 1.05.
  // With a highest unconstrained power of 2000 kW it ends at 2100.
  double Top = 1.0;
  for (const TSpeedPlan& Speed : FPlan->Result.Speeds) {
    Unconstrained->append(Speed.Speed, Speed.Unconstrained);
    Planned->append(Speed.Speed, Speed.Power);
    Top = std::max(Top, Speed.Unconstrained);
  }
  Chart->addSeries(Unconstrained);
  Chart->addSeries(Planned);
  auto* X = new QValueAxis;
  X->setRange(kMinWindSpeed, kMaxWindSpeed);
  X->setTitleText(ToQString(immission_texts::WindSpeed()));
  X->setLabelFormat(QStringLiteral("%d"));
  auto* Y = new QValueAxis;
  Y->setRange(0.0, Top * 1.05);
  Y->setTitleText(QStringLiteral("kW"));
  Chart->addAxis(X, Qt::AlignBottom);
  Chart->addAxis(Y, Qt::AlignLeft);
  // A series can be attached to an axis once both belong to the chart, so this comes after
  // addSeries and addAxis.
  for (QLineSeries* Series : {Unconstrained, Planned}) {
    Series->attachAxis(X);
    Series->attachAxis(Y);
  }
  // setChart takes over the new chart and releases the old one without deleting it. The old chart
  // is therefore fetched before and deleted after the exchange, when the view no longer uses it.
  QChart* Old = FChart->chart();
  FChart->setChart(Chart);
  delete Old;
}
