#include "catalogue/ui/layout_window.h"

#include <QAction>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/print/immission_report.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/chart_output.h"
#include "catalogue/print/qt/immission_report_pdf.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/ui/file_messages/document_file.h"
#include "catalogue/ui/frm_print_preview.h"
#include "catalogue/ui/layout_commands.h"
#include "catalogue/ui/layout_level_chart.h"
#include "catalogue/ui/layout_path_view.h"
#include "catalogue/ui/layout_plan.h"
#include "catalogue/ui/printer_job.h"
#include "common/qt_text/qt_text.h"
#include "lib/date_time.h"

namespace texts = immission_texts;

namespace {

enum TTurbineCol { tcName, tcX, tcY, tcEntry, tcMode, tcHubHeight, tcCount };
enum TReceiverCol { rcName, rcX, rcY, rcHeight, rcLimit, rcCount };

constexpr double kCoordinateLimit = 1.0e7;  // m, either side of the origin
constexpr double kNoHubHeight = -1.0;       // the grid's empty hub height: the entry's
constexpr double kNoLimit = -1.0;           // the grid's empty limit: none
const QColor kOverLimitColor(255, 190, 190);

QString EntryText(const TEntryReference& AEntry) {
  return AEntry.Type.empty() ? ToQString(AEntry.Name)
                             : ToQString(AEntry.Name) + QStringLiteral(" (") +
                                   ToQString(AEntry.Type) + QLatin1Char(')');
}

TveskGridDoubleEdit* NewDoubleLink(TveskGrid* AGrid, double AMin, double AMax, int ADecimals,
                                   double AEmpty, const QString& AEmptyText) {
  auto* link = new TveskGridDoubleEdit(AGrid);
  link->SetEmptyString(AEmptyText);
  link->SetMinValue(AMin);
  link->SetMaxValue(AMax);
  link->SetNumberOfDecimals(ADecimals);
  link->SetEmptyValue(AEmpty);
  return link;
}

// The layout rows (0 for the grid's first row below its header) that
// Changes touched, each once, in the order they were first touched.
QList<int> ChangedRows(const QList<TCellChange>& Changes) {
  QList<int> rows;
  for (const TCellChange& change : Changes)
    if (change.Row >= 1 && !rows.contains(change.Row - 1)) rows << change.Row - 1;
  return rows;
}

QDoubleSpinBox* NewSpin(double AMin, double AMax, int ADecimals, double AStep) {
  auto* spin = new QDoubleSpinBox;
  spin->setRange(AMin, AMax);
  spin->setDecimals(ADecimals);
  spin->setSingleStep(AStep);
  spin->setKeyboardTracking(false);
  return spin;
}

}  // namespace

TLayoutWindow::TLayoutWindow(TCatalogueDocument& Document, QWidget* Parent)
    : QMainWindow(Parent), FDocument(Document) {
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("LayoutWindow"));
  resize(1360, 900);

  FTurbineGrid = new TveskGrid;
  FTurbineGrid->setObjectName(QStringLiteral("TurbineGrid"));
  FTurbineGrid->setAccessibleName(ToQString(texts::TurbinesSection()));
  FReceiverGrid = new TveskGrid;
  FReceiverGrid->setObjectName(QStringLiteral("ReceiverGrid"));
  FReceiverGrid->setAccessibleName(ToQString(texts::ReceiversSection()));
  SetUpTurbineGrid();
  SetUpReceiverGrid();

  FResultTable = new QTableWidget;
  FResultTable->setObjectName(QStringLiteral("ResultTable"));
  FResultTable->setAccessibleName(ToQString(texts::ResultsSection()));
  FResultTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FResultTable->setColumnCount(kWindSpeedCount);
  QStringList speeds;
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) speeds << QString::number(v);
  FResultTable->setHorizontalHeaderLabels(speeds);
  FResultTable->horizontalHeader()->setDefaultSectionSize(48);

  FProblems = new QLabel;
  FProblems->setObjectName(QStringLiteral("Problems"));
  FProblems->setWordWrap(true);
  FProblems->setStyleSheet(QStringLiteral("color: #a00000"));

  auto* tables = new QWidget;
  auto* tablesLayout = new QVBoxLayout(tables);
  tablesLayout->addWidget(new QLabel(ToQString(texts::TurbinesSection())));
  tablesLayout->addWidget(FTurbineGrid, 3);
  tablesLayout->addWidget(new QLabel(ToQString(texts::ReceiversSection())));
  tablesLayout->addWidget(FReceiverGrid, 2);

  auto* results = new QWidget;
  auto* resultsLayout = new QVBoxLayout(results);
  resultsLayout->setContentsMargins(0, 0, 0, 0);
  resultsLayout->addWidget(FResultTable, 1);
  resultsLayout->addWidget(FProblems);

  FChart = new QChartView;
  FChart->setObjectName(QStringLiteral("LevelChart"));
  FChart->setRenderHint(QPainter::Antialiasing);
  FPathView = new TLayoutPathView;

  FResultTabs = new QTabWidget;
  FResultTabs->setObjectName(QStringLiteral("ResultTabs"));
  FResultTabs->addTab(results, ToQString(texts::ResultsSection()) + QStringLiteral(" - ") +
                                   ToQString(texts::WindSpeed()));
  FResultTabs->addTab(FChart, tr("图表"));
  FResultTabs->addTab(FPathView, tr("传播路径"));
  // A level chosen in the table shows its receiver's path from the first
  // turbine at that speed.
  connect(FResultTable, &QTableWidget::cellDoubleClicked, this, [this](int Row, int Col) {
    FPathView->ChoosePath(0, Row, Col + kMinWindSpeed);
    FResultTabs->setCurrentWidget(FPathView);
  });

  auto* tabs = new QTabWidget;
  tabs->setObjectName(QStringLiteral("LayoutTabs"));
  tabs->addTab(tables, ToQString(texts::LayoutSection()));
  tabs->addTab(CreateConditions(), ToQString(texts::ConditionsSection()));

  FPlan = new TLayoutPlan;
  FPlan->setAccessibleName(tr("平面图"));
  FPlan->OnTurbineMoved = [this](int Row, double X, double Y) {
    TLayoutTurbine turbine = FLayout.Turbine(Row);
    turbine.X = X;
    turbine.Y = Y;
    if (turbine != FLayout.Turbine(Row))
      FUndoStack.push(NewSetTurbineCommand(FLayout, Row, turbine, tr("移动风力发电机")));
  };
  FPlan->OnReceiverMoved = [this](int Row, double X, double Y) {
    TLayoutReceiver receiver = FLayout.Receiver(Row);
    receiver.X = X;
    receiver.Y = Y;
    if (receiver != FLayout.Receiver(Row))
      FUndoStack.push(NewSetReceiverCommand(FLayout, Row, receiver, tr("移动接收点")));
  };
  auto* top = new QSplitter(Qt::Horizontal);
  top->addWidget(tabs);
  top->addWidget(FPlan);
  top->setSizes({700, 560});

  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(top);
  splitter->addWidget(FResultTabs);
  splitter->setSizes({520, 380});
  setCentralWidget(splitter);

  CreateActions();

  connect(
      FTurbineGrid, &TveskGrid::CellsChanged, this,
      [this](TCellsAction, const QList<TCellChange>& Changes) { TurbineCellsChanged(Changes); });
  connect(
      FReceiverGrid, &TveskGrid::CellsChanged, this,
      [this](TCellsAction, const QList<TCellChange>& Changes) { ReceiverCellsChanged(Changes); });
  // The turbine chosen in the table gets its distance rings on the plan.
  connect(FTurbineGrid, &QTableWidget::currentCellChanged, this,
          [this](int Row) { FPlan->SelectTurbine(Row - 1); });
  connect(&FUndoStack, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
  // The catalogue's entries feed the sound powers: follow their edits.
  connect(&FDocument, &TCatalogueDocument::EntryChanged, this, [this] { Recompute(); });
  connect(&FDocument, &TCatalogueDocument::CatalogueReplaced, this, [this] {
    FillTables();
    Recompute();
  });

  FLayout.OnChanged = [this](const TLayoutChange& Change) { LayoutChanged(Change); };
  NewLayout();
}

TLayoutWindow::~TLayoutWindow() {
  FLayout.OnChanged = nullptr;
}

void TLayoutWindow::CreateActions() {
  auto make = [this](const char* Name, const QString& Text, const QKeySequence& Key, auto Slot) {
    auto* action = new QAction(Text, this);
    action->setObjectName(QString::fromLatin1(Name));
    if (!Key.isEmpty()) action->setShortcut(Key);
    connect(action, &QAction::triggered, this, Slot);
    return action;
  };
  QAction* newAction = make("actLayoutNew", tr("新建(&N)"), QKeySequence::New, [this] {
    if (AskSave()) NewLayout();
  });
  QAction* openAction =
      make("actLayoutOpen", tr("打开(&O)..."), QKeySequence::Open, [this] { OpenClick(); });
  QAction* saveAction =
      make("actLayoutSave", tr("保存(&S)"), QKeySequence::Save, [this] { SaveClick(); });
  QAction* saveAsAction =
      make("actLayoutSaveAs", tr("另存为(&A)..."), QKeySequence::SaveAs, [this] { SaveAsClick(); });
  QAction* csvAction =
      make("actLayoutCsv", tr("导出 CSV(&E)..."), {}, [this] { ExportCsvClick(); });
  QAction* previewAction = make("actLayoutPreview", tr("打印预览(&V)..."), QKeySequence::Print,
                                [this] { PreviewClick(); });
  QAction* pdfAction =
      make("actLayoutPdf", tr("导出 PDF(&D)..."), {}, [this] { ExportPdfClick(); });
  QAction* chartAction =
      make("actLayoutChart", tr("导出图表图像(&I)..."), {}, [this] { ExportChartClick(); });
  QAction* closeAction =
      make("actLayoutClose", tr("关闭(&C)"), QKeySequence::Close, [this] { close(); });

  QAction* undoAction = FUndoStack.createUndoAction(this, tr("撤销"));
  undoAction->setObjectName(QStringLiteral("actLayoutUndo"));
  undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redoAction = FUndoStack.createRedoAction(this, tr("重做"));
  redoAction->setObjectName(QStringLiteral("actLayoutRedo"));
  redoAction->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  QAction* addTurbine =
      make("actAddTurbine", tr("增加风力发电机(&T)"), {}, [this] { AddTurbine(); });
  QAction* removeTurbine =
      make("actRemoveTurbine", tr("删除风力发电机"), {}, [this] { RemoveTurbine(); });
  QAction* addReceiver =
      make("actAddReceiver", tr("增加接收点(&R)"), {}, [this] { AddReceiver(); });
  QAction* removeReceiver =
      make("actRemoveReceiver", tr("删除接收点"), {}, [this] { RemoveReceiver(); });

  QMenu* file = menuBar()->addMenu(tr("文件(&F)"));
  file->addActions({newAction, openAction, saveAction, saveAsAction});
  file->addSeparator();
  file->addActions({csvAction, chartAction, pdfAction, previewAction});
  file->addSeparator();
  file->addAction(closeAction);
  QMenu* edit = menuBar()->addMenu(tr("编辑(&E)"));
  edit->addActions({undoAction, redoAction});
  edit->addSeparator();
  edit->addActions({addTurbine, removeTurbine, addReceiver, removeReceiver});

  QToolBar* bar = addToolBar(tr("工具栏"));
  bar->setObjectName(QStringLiteral("LayoutToolBar"));
  bar->addActions({openAction, saveAction, undoAction, redoAction});
  bar->addSeparator();
  bar->addActions({addTurbine, removeTurbine, addReceiver, removeReceiver});
}

QWidget* TLayoutWindow::CreateConditions() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  FTemperature = NewSpin(-50.0, 50.0, 1, 1.0);
  FHumidity = NewSpin(0.0, 100.0, 1, 5.0);
  FPressure = NewSpin(50.0, 120.0, 3, 0.1);
  FGroundSource = NewSpin(0.0, 1.0, 2, 0.1);
  FGroundMiddle = NewSpin(0.0, 1.0, 2, 0.1);
  FGroundReceiver = NewSpin(0.0, 1.0, 2, 0.1);
  FC0 = NewSpin(0.0, 10.0, 1, 0.5);
  FUncertainty = NewSpin(0.0, 10.0, 1, 0.5);
  FSpeedReference = new QComboBox;
  FSpeedReference->addItems({ToQString(texts::SpeedAtHubHeight()), ToQString(texts::SpeedAt10m())});
  FLA90 = new QCheckBox(ToQString(texts::LevelLA90()));
  const std::pair<QWidget*, std::u16string> rows[] = {{FTemperature, texts::Temperature()},
                                                      {FHumidity, texts::Humidity()},
                                                      {FPressure, texts::Pressure()},
                                                      {FGroundSource, texts::GroundSource()},
                                                      {FGroundMiddle, texts::GroundMiddle()},
                                                      {FGroundReceiver, texts::GroundReceiver()},
                                                      {FC0, texts::C0()},
                                                      {FSpeedReference, texts::SpeedReference()},
                                                      {FUncertainty, texts::Uncertainty()},
                                                      {FLA90, texts::LevelKind()}};
  for (const auto& [widget, label] : rows) {
    form->addRow(ToQString(label), widget);
    widget->setAccessibleName(ToQString(label));
  }
  for (QDoubleSpinBox* spin : {FTemperature, FHumidity, FPressure, FGroundSource, FGroundMiddle,
                               FGroundReceiver, FC0, FUncertainty})
    connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { ConditionsEdited(); });
  connect(FSpeedReference, &QComboBox::activated, this, [this] { ConditionsEdited(); });
  connect(FLA90, &QCheckBox::clicked, this, [this] { ConditionsEdited(); });
  return page;
}

void TLayoutWindow::SetUpTurbineGrid() {
  TveskGrid* grid = FTurbineGrid;
  grid->SetFixedCols(0);
  grid->SetColCount(tcCount);
  grid->SetRowCount(1);
  grid->SetEditing(true);
  auto* name = new TveskGridStringEdit(grid);
  // A coordinate left empty is 0, a receiver height the default.
  auto* coordinate =
      NewDoubleLink(grid, -kCoordinateLimit, kCoordinateLimit, 1, 0.0, QStringLiteral("0.0"));
  auto* mode = new TveskGridIntegerEdit(grid);
  mode->SetMinValue(1);
  mode->SetMaxValue(99);
  mode->SetEmptyValue(1);
  mode->SetEmptyString(QStringLiteral("1"));
  auto* hub = NewDoubleLink(grid, 1.0, 300.0, 1, kNoHubHeight, QString());
  grid->OnGetEditLink = [=](int ACol, int) -> TveskGridEditLink* {
    switch (ACol) {
      case tcName:
        return name;
      case tcX:
      case tcY:
        return coordinate;
      case tcMode:
        return mode;
      case tcHubHeight:
        return hub;
      default:
        return nullptr;
    }
  };
  grid->OnCanEditCell = [](int ACol, int) { return ACol != tcEntry; };
  const std::u16string headers[] = {texts::Name(),  texts::X(),    texts::Y(),
                                    texts::Entry(), texts::Mode(), texts::HubHeight()};
  for (int c = 0; c < tcCount; ++c) grid->SetCells(c, 0, ToQString(headers[c]));
  grid->SetColWidths(tcEntry, 260);
  grid->SetColWidths(tcHubHeight, 110);
}

void TLayoutWindow::SetUpReceiverGrid() {
  TveskGrid* grid = FReceiverGrid;
  grid->SetFixedCols(0);
  grid->SetColCount(rcCount);
  grid->SetRowCount(1);
  grid->SetEditing(true);
  auto* name = new TveskGridStringEdit(grid);
  // A coordinate left empty is 0, a receiver height the default.
  auto* coordinate =
      NewDoubleLink(grid, -kCoordinateLimit, kCoordinateLimit, 1, 0.0, QStringLiteral("0.0"));
  auto* height = NewDoubleLink(grid, 0.0, 1000.0, 1, kDefaultReceiverHeight, QStringLiteral("4.0"));
  auto* limit = NewDoubleLink(grid, 0.0, 200.0, 1, kNoLimit, QString());
  grid->OnGetEditLink = [=](int ACol, int) -> TveskGridEditLink* {
    switch (ACol) {
      case rcName:
        return name;
      case rcX:
      case rcY:
        return coordinate;
      case rcHeight:
        return height;
      default:
        return limit;
    }
  };
  const std::u16string headers[] = {texts::Name(), texts::X(), texts::Y(), texts::ReceiverHeight(),
                                    texts::Limit()};
  for (int c = 0; c < rcCount; ++c) grid->SetCells(c, 0, ToQString(headers[c]));
}

void TLayoutWindow::LayoutChanged(const TLayoutChange& Change) {
  switch (Change.Kind) {
    case TLayoutChangeKind::lcTurbineChanged:
      FillTurbineRow(Change.Index);
      break;
    case TLayoutChangeKind::lcReceiverChanged:
      FillReceiverRow(Change.Index);
      break;
    case TLayoutChangeKind::lcConditionsChanged:
      FillConditions();
      break;
    default:
      FillTables();
      break;
  }
  FPlan->ShowLayout(FLayout);
  if (Change.Kind == TLayoutChangeKind::lcReset) FPlan->FitLayout();
  Recompute();
}

void TLayoutWindow::FillTurbineRow(int Row) {
  const TLayoutTurbine& turbine = FLayout.Turbine(Row);
  const int r = Row + 1;
  FTurbineGrid->SetCells(tcName, r, ToQString(turbine.Name));
  FTurbineGrid->SetFloats(tcX, r, turbine.X);
  FTurbineGrid->SetFloats(tcY, r, turbine.Y);
  FTurbineGrid->SetInts(tcMode, r, turbine.Mode);
  FTurbineGrid->SetFloats(tcHubHeight, r, turbine.HubHeight.value_or(kNoHubHeight));
  FillEntryCombo(Row);
}

void TLayoutWindow::FillEntryCombo(int Row) {
  auto* combo = qobject_cast<QComboBox*>(FTurbineGrid->cellWidget(Row + 1, tcEntry));
  if (!combo) {
    combo = new QComboBox;
    combo->setAccessibleName(ToQString(texts::Entry()));
    FTurbineGrid->setCellWidget(Row + 1, tcEntry, combo);
    connect(combo, &QComboBox::activated, this, [this, combo](int Index) {
      for (int row = 0; row < FLayout.TurbineCount(); ++row)
        if (FTurbineGrid->cellWidget(row + 1, tcEntry) == combo) EntryChosen(row, Index);
    });
  }
  const QSignalBlocker block(combo);
  combo->clear();
  const TEntryReference& chosen = FLayout.Turbine(Row).Entry;
  int current = -1;
  if (const TTurbineDatabase* catalogue = FDocument.Catalogue())
    for (int i = 0; i < catalogue->Count(); ++i) {
      const TTurbineInfo* entry = catalogue->GetItems(i);
      const TEntryReference reference{entry->Name(), entry->WTTYpe()};
      combo->addItem(EntryText(reference));
      if (current < 0 && reference == chosen) current = i;
    }
  if (current < 0) {
    // An entry the catalogue does not have stays shown, as it is named.
    combo->addItem(EntryText(chosen) + QStringLiteral(" ?"));
    current = combo->count() - 1;
  }
  combo->setCurrentIndex(current);
}

void TLayoutWindow::FillReceiverRow(int Row) {
  const TLayoutReceiver& receiver = FLayout.Receiver(Row);
  const int r = Row + 1;
  FReceiverGrid->SetCells(rcName, r, ToQString(receiver.Name));
  FReceiverGrid->SetFloats(rcX, r, receiver.X);
  FReceiverGrid->SetFloats(rcY, r, receiver.Y);
  FReceiverGrid->SetFloats(rcHeight, r, receiver.Height);
  FReceiverGrid->SetFloats(rcLimit, r, receiver.Limit.value_or(kNoLimit));
}

void TLayoutWindow::FillTables() {
  FTurbineGrid->SetRowCount(FLayout.TurbineCount() + 1);
  for (int row = 0; row < FLayout.TurbineCount(); ++row) FillTurbineRow(row);
  FReceiverGrid->SetRowCount(FLayout.ReceiverCount() + 1);
  for (int row = 0; row < FLayout.ReceiverCount(); ++row) FillReceiverRow(row);
  FillConditions();
}

void TLayoutWindow::FillConditions() {
  const TImmissionConditions& conditions = FLayout.Conditions();
  const std::pair<QDoubleSpinBox*, double> values[] = {
      {FTemperature, conditions.Air.Temperature},
      {FHumidity, conditions.Air.RelativeHumidity},
      {FPressure, conditions.Air.Pressure},
      {FGroundSource, conditions.Ground.Source},
      {FGroundMiddle, conditions.Ground.Middle},
      {FGroundReceiver, conditions.Ground.Receiver},
      {FC0, conditions.C0},
      {FUncertainty, conditions.UncertaintyMargin}};
  for (const auto& [spin, value] : values) {
    // A spin box has no signal of the user's own changes alone: the value
    // shown is no edit.
    const QSignalBlocker shown(spin);
    spin->setValue(value);
  }
  FSpeedReference->setCurrentIndex(conditions.SpeedReference == TWindSpeedReference::ws10m ? 1 : 0);
  FLA90->setChecked(conditions.ReportLA90);
}

void TLayoutWindow::Recompute() {
  QStringList problems;
  for (const TLayoutProblem& problem : LayoutProblems(FLayout))
    problems << ToQString(LayoutProblemText(problem.Kind));
  const TTurbineDatabase* catalogue = FDocument.Catalogue();
  if (problems.isEmpty() && catalogue) {
    FSources = LayoutSoundPowers(FLayout, *catalogue);
    FResult = EvaluateImmission(FLayout, FSources);
    for (int t = 0; t < FLayout.TurbineCount(); ++t)
      if (FSources[t].Status != TSoundPowerStatus::spOk)
        problems << ToQString(FLayout.Turbine(t).Name) + QStringLiteral(": ") +
                        ToQString(SoundPowerStatusText(FSources[t].Status));
  } else {
    FSources.clear();
    FResult = TImmissionResult(FLayout.ReceiverCount(), FLayout.TurbineCount());
    for (int r = 0; r < FLayout.ReceiverCount(); ++r)
      std::fill_n(FResult.LevelsOf(r), kWindSpeedCount, kNoValue);
    if (!catalogue) problems << ToQString(texts::CannotEvaluate());
  }
  FProblems->setText(problems.join(QLatin1Char('\n')));
  FProblems->setVisible(!problems.isEmpty());

  FResultTable->setRowCount(FLayout.ReceiverCount());
  QStringList names;
  for (int r = 0; r < FLayout.ReceiverCount(); ++r) {
    names << ToQString(FLayout.Receiver(r).Name);
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      const double level = FResult.Level(r, v);
      auto* item = new QTableWidgetItem(level > kNoValue ? QString::number(level, 'f', 1)
                                                         : ToQString(texts::kNoValueText));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (FResult.OverLimit(r, v)) {
        item->setBackground(kOverLimitColor);
        item->setToolTip(ToQString(texts::OverLimitLegend()));
      }
      FResultTable->setItem(r, v - kMinWindSpeed, item);
    }
  }
  FResultTable->setVerticalHeaderLabels(names);

  auto* chart = new QChart;
  FillLevelChart(*chart, FLayout, FResult);
  QChart* old = FChart->chart();
  FChart->setChart(chart);
  delete old;
  FPathView->ShowLayout(FLayout, FSources);
}

void TLayoutWindow::UpdateTitle() {
  const QString name = FFileName.isEmpty() ? tr("未命名") : QFileInfo(FFileName).fileName();
  setWindowTitle(ToQString(texts::Title()) + QStringLiteral(" - ") + name + QStringLiteral("[*]"));
  setWindowModified(!FUndoStack.isClean());
}

void TLayoutWindow::TurbineCellsChanged(const QList<TCellChange>& Changes) {
  FUndoStack.beginMacro(tr("编辑风力发电机"));
  for (int row : ChangedRows(Changes)) {
    if (row >= FLayout.TurbineCount()) continue;
    TLayoutTurbine turbine = FLayout.Turbine(row);
    const int r = row + 1;
    turbine.Name = FTurbineGrid->Cells(tcName, r).toStdU16String();
    turbine.X = FTurbineGrid->Floats(tcX, r);
    turbine.Y = FTurbineGrid->Floats(tcY, r);
    turbine.Mode = FTurbineGrid->Ints(tcMode, r);
    const double hub = FTurbineGrid->Floats(tcHubHeight, r);
    turbine.HubHeight = hub > 0.0 ? std::optional<double>(hub) : std::nullopt;
    if (turbine != FLayout.Turbine(row))
      FUndoStack.push(NewSetTurbineCommand(FLayout, row, turbine, tr("编辑风力发电机")));
  }
  FUndoStack.endMacro();
}

void TLayoutWindow::ReceiverCellsChanged(const QList<TCellChange>& Changes) {
  FUndoStack.beginMacro(tr("编辑接收点"));
  for (int row : ChangedRows(Changes)) {
    if (row >= FLayout.ReceiverCount()) continue;
    TLayoutReceiver receiver = FLayout.Receiver(row);
    const int r = row + 1;
    receiver.Name = FReceiverGrid->Cells(rcName, r).toStdU16String();
    receiver.X = FReceiverGrid->Floats(rcX, r);
    receiver.Y = FReceiverGrid->Floats(rcY, r);
    receiver.Height = FReceiverGrid->Floats(rcHeight, r);
    const double limit = FReceiverGrid->Floats(rcLimit, r);
    receiver.Limit = limit >= 0.0 ? std::optional<double>(limit) : std::nullopt;
    if (receiver != FLayout.Receiver(row))
      FUndoStack.push(NewSetReceiverCommand(FLayout, row, receiver, tr("编辑接收点")));
  }
  FUndoStack.endMacro();
}

void TLayoutWindow::EntryChosen(int Row, int ComboIndex) {
  const TTurbineDatabase* catalogue = FDocument.Catalogue();
  if (!catalogue || ComboIndex < 0 || ComboIndex >= catalogue->Count()) return;
  const TTurbineInfo* entry = catalogue->GetItems(ComboIndex);
  TLayoutTurbine turbine = FLayout.Turbine(Row);
  turbine.Entry = {entry->Name(), entry->WTTYpe()};
  if (turbine != FLayout.Turbine(Row))
    FUndoStack.push(NewSetTurbineCommand(FLayout, Row, turbine, tr("选择目录条目")));
}

void TLayoutWindow::ConditionsEdited() {
  TImmissionConditions conditions = FLayout.Conditions();
  conditions.Air.Temperature = FTemperature->value();
  conditions.Air.RelativeHumidity = FHumidity->value();
  conditions.Air.Pressure = FPressure->value();
  conditions.Ground.Source = FGroundSource->value();
  conditions.Ground.Middle = FGroundMiddle->value();
  conditions.Ground.Receiver = FGroundReceiver->value();
  conditions.C0 = FC0->value();
  conditions.UncertaintyMargin = FUncertainty->value();
  conditions.SpeedReference = FSpeedReference->currentIndex() == 1
                                  ? TWindSpeedReference::ws10m
                                  : TWindSpeedReference::wsHubHeight;
  conditions.ReportLA90 = FLA90->isChecked();
  if (conditions != FLayout.Conditions())
    FUndoStack.push(NewSetConditionsCommand(FLayout, conditions, tr("编辑传播条件")));
}

void TLayoutWindow::NewLayout() {
  TImmissionLayout fresh;
  fresh.SetCatalogueFile(FDocument.FileName().toStdString());
  FLayout.Assign(fresh);
  FUndoStack.clear();
  FFileName.clear();
  UpdateTitle();
}

bool TLayoutWindow::OpenFile(const QString& FileName, bool Quiet) {
  try {
    const TImmissionLayout read = ReadLayoutFile(FileName);
    FLayout.Assign(read);
  } catch (const ELayoutFileError& e) {
    if (!Quiet)
      QMessageBox::warning(this, ToQString(texts::Title()), QString::fromStdString(e.what()));
    return false;
  }
  FUndoStack.clear();
  FFileName = FileName;
  UpdateTitle();
  return true;
}

bool TLayoutWindow::SaveToFile(const QString& FileName, bool Quiet) {
  try {
    WriteLayoutFile(FLayout, FileName);
  } catch (const ELayoutFileError& e) {
    if (!Quiet)
      QMessageBox::warning(this, ToQString(texts::Title()), QString::fromStdString(e.what()));
    return false;
  }
  FFileName = FileName;
  FUndoStack.setClean();
  UpdateTitle();
  return true;
}

void TLayoutWindow::OpenClick() {
  if (!AskSave()) return;
  const QString name = QFileDialog::getOpenFileName(
      this, tr("打开布局"), QFileInfo(FFileName).path(), tr("布局文件 (*.wtl)"));
  if (!name.isEmpty()) OpenFile(name);
}

bool TLayoutWindow::SaveClick() {
  return FFileName.isEmpty() ? SaveAsClick() : SaveToFile(FFileName);
}

bool TLayoutWindow::SaveAsClick() {
  QString name =
      QFileDialog::getSaveFileName(this, tr("保存布局"), FFileName, tr("布局文件 (*.wtl)"));
  if (name.isEmpty()) return false;
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".wtl");
  return SaveToFile(name);
}

QString TLayoutWindow::ResultCsv() const {
  // Field names of a CSV file stay untranslated.
  QString csv = QStringLiteral("receiver");
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) csv += u',' + QString::number(v);
  csv += u'\n';
  for (int r = 0; r < FResult.ReceiverCount(); ++r) {
    QString name = ToQString(FLayout.Receiver(r).Name);
    name.replace(u'"', QStringLiteral("\"\""));
    csv += u'"' + name + u'"';
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      const double level = FResult.Level(r, v);
      csv += u',';
      if (level > kNoValue) csv += QString::number(level, 'f', 1);
    }
    csv += u'\n';
  }
  return csv;
}

void TLayoutWindow::ExportCsvClick() {
  const QString name =
      QFileDialog::getSaveFileName(this, tr("导出 CSV"), QString(), tr("CSV 文件 (*.csv)"));
  if (name.isEmpty()) return;
  const QString error = ReplaceDocumentFile(name, ResultCsv().toUtf8());
  if (!error.isEmpty()) QMessageBox::warning(this, ToQString(texts::Title()), error);
}

std::optional<TImmissionReport> TLayoutWindow::Report() const {
  if (FSources.size() != static_cast<size_t>(FLayout.TurbineCount())) return std::nullopt;
  // The catalogue the levels came from: the open one, with its unsaved
  // changes if it has any.
  const TTurbineDatabase* catalogue = FDocument.Catalogue();
  TCatalogueUsed used{QFile::encodeName(FDocument.FileName()).toStdString(), FDocument.IsModified(),
                      catalogue ? UsedEntriesDigest(FLayout, *catalogue) : std::string()};
  return TImmissionReport{
      FLayout, FSources, FResult,
      (FFileName.isEmpty() ? tr("未命名") : QFileInfo(FFileName).fileName()).toStdU16String(),
      std::move(used)};
}

bool TLayoutWindow::ReportReady() {
  if (Report()) return true;
  QMessageBox::warning(this, ToQString(texts::Title()), ToQString(texts::CannotEvaluate()));
  return false;
}

void TLayoutWindow::PrintReport(TPrintJob& Job) const {
  // The print dialog's margins, fonts, header and footer, with the report's
  // own header texts.
  TPrintWTModel model;
  model.FillPrintForm(Now());
  model.SetHeaderLeft(texts::Title());
  model.SetHeaderRight(Report()->LayoutName);
  model.GetPrint(Job);
  model.FillJob(Job);
  PrintImmissionReport(*Report(), Job);
}

void TLayoutWindow::PreviewClick() {
  if (!ReportReady()) return;
  {
    // The preview measures on an A4 page of a PDF printer but draws nothing there.
    const auto reference = CreatePdfPrinter(std::string());
    if (!PreviewPrint(this, *reference, [this](TPrintJob& Job) { PrintReport(Job); })) return;
  }
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QString error = RunPrintJob(printer, [this](TPrintJob& Job) { PrintReport(Job); });
  if (!error.isEmpty()) QMessageBox::warning(this, ToQString(texts::Title()), error);
}

void TLayoutWindow::ExportPdfClick() {
  if (!ReportReady()) return;
  QString name =
      QFileDialog::getSaveFileName(this, tr("导出 PDF"), QString(), tr("PDF 文件 (*.pdf)"));
  if (name.isEmpty()) return;
  const TImmissionReport report = *Report();
  const QString error =
      ReplaceDocumentFile(name, [&](TStream& Out) { WriteImmissionReportPdf(report, Out); });
  if (!error.isEmpty()) QMessageBox::warning(this, ToQString(texts::Title()), error);
}

QImage TLayoutWindow::ChartImage(QSize Size) const {
  return RenderChartImage([this](QChart& Chart) { FillLevelChart(Chart, FLayout, FResult); }, Size);
}

void TLayoutWindow::ExportChartClick() {
  const QString name =
      QFileDialog::getSaveFileName(this, tr("导出图表"), QString(), tr("PNG 图像 (*.png)"));
  if (name.isEmpty()) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  const QString error = ChartImage(QSize(1600, 900)).save(&buffer, "PNG")
                            ? ReplaceDocumentFile(name, png)
                            : tr("无法写入文件 %1").arg(name);
  if (!error.isEmpty()) QMessageBox::warning(this, ToQString(texts::Title()), error);
}

void TLayoutWindow::AddTurbine() {
  TLayoutTurbine turbine;
  const int row = FLayout.TurbineCount();
  turbine.Name = u"T" + QString::number(row + 1).toStdU16String();
  if (row > 0) {
    turbine = FLayout.Turbine(row - 1);
    turbine.Name = u"T" + QString::number(row + 1).toStdU16String();
    turbine.X += 300.0;
  } else if (const TTurbineDatabase* catalogue = FDocument.Catalogue();
             catalogue && catalogue->Count() > 0) {
    turbine.Entry = {catalogue->GetItems(0)->Name(), catalogue->GetItems(0)->WTTYpe()};
  }
  FUndoStack.push(NewInsertTurbineCommand(FLayout, row, turbine, tr("增加风力发电机")));
}

void TLayoutWindow::RemoveTurbine() {
  const int row = FTurbineGrid->Row() - 1;
  if (row < 0 || row >= FLayout.TurbineCount()) return;
  FUndoStack.push(NewRemoveTurbineCommand(FLayout, row, tr("删除风力发电机")));
}

void TLayoutWindow::AddReceiver() {
  TLayoutReceiver receiver;
  const int row = FLayout.ReceiverCount();
  receiver.Name = u"R" + QString::number(row + 1).toStdU16String();
  receiver.Y = 500.0;
  FUndoStack.push(NewInsertReceiverCommand(FLayout, row, receiver, tr("增加接收点")));
}

void TLayoutWindow::RemoveReceiver() {
  const int row = FReceiverGrid->Row() - 1;
  if (row < 0 || row >= FLayout.ReceiverCount()) return;
  FUndoStack.push(NewRemoveReceiverCommand(FLayout, row, tr("删除接收点")));
}

bool TLayoutWindow::AskSave() {
  if (FUndoStack.isClean()) return true;
  switch (QMessageBox::question(this, ToQString(texts::Title()), tr("布局已修改。是否保存修改?"),
                                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel)) {
    case QMessageBox::Save:
      return SaveClick();
    case QMessageBox::Discard:
      return true;
    default:
      return false;
  }
}

void TLayoutWindow::closeEvent(QCloseEvent* Event) {
  if (AskSave())
    Event->accept();
  else
    Event->ignore();
}
