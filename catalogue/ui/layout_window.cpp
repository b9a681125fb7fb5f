/*
 * Builds the window in which a layout is edited and its noise levels are read, and joins the parts
 * that share one layout document. Tables, plan and condition fields write their edits to the
 * document; its Changed signal then refills the fields and the plan, while the evaluation's
 * Evaluated signal renews problems, chart and path view. New, open and close ask about unsaved
 * changes first. Printing and the PDF need one sound power source per turbine, so ReportReady must
 * have returned true before Report() is dereferenced.
 */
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
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "catalogue/calc/immission_texts.h"
#include "catalogue/calc/layout_ranges.h"
#include "catalogue/calc/mode_plan_texts.h"
#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/document/layout_evaluation.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/print/immission_csv.h"
#include "catalogue/print/immission_report.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/print_wt_model.h"
#include "catalogue/print/qt/chart_output.h"
#include "catalogue/print/qt/immission_report_pdf.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/qt/report_document_info.h"
#include "catalogue/ui/file_messages/document_file.h"
#include "catalogue/ui/frm_print_preview.h"
#include "catalogue/ui/layout_import_dialog.h"
#include "catalogue/ui/layout_level_chart.h"
#include "catalogue/ui/layout_path_view.h"
#include "catalogue/ui/layout_plan.h"
#include "catalogue/ui/layout_table_models.h"
#include "catalogue/ui/mode_plan_page.h"
#include "catalogue/ui/noise_map_bar.h"
#include "catalogue/ui/noise_map_job.h"
#include "catalogue/ui/printer_job.h"
#include "common/qt_text/qt_text.h"
#include "lib/date_time.h"

namespace texts = immission_texts;

namespace {

// The number fields of the conditions, in the order of kConditionFields.
enum TConditionField {
  cfTemperature,
  cfHumidity,
  cfPressure,
  cfGroundSource,
  cfGroundMiddle,
  cfGroundReceiver,
  cfC0,
  cfUncertainty,
  cfCount
};

// Building the form, showing a value and storing an edit all run from one such row per field.
struct TConditionFieldInfo {
  std::u16string (*Label)();
  TLayoutField Field;  // its range in the layout file
  int Decimals;     // at least; more where the value has more
  double Step;
  // Returns a reference, so the same function reads the value for FillConditions and takes the new
  // one in ConditionEdited.
  double& (*Value)(TImmissionConditions&);
};

// Rows must stand in the order of TConditionField. A value added to the enum without a row here
// would compile to a zeroed row, whose null functions are then called when the form is built and
// filled.
const TConditionFieldInfo kConditionFields[cfCount] = {
    {texts::Temperature, TLayoutField::lfTemperature, 1, 1.0,
     [](TImmissionConditions& C) -> double& { return C.Air.Temperature; }},
    {texts::Humidity, TLayoutField::lfHumidity, 1, 5.0,
     [](TImmissionConditions& C) -> double& { return C.Air.RelativeHumidity; }},
    {texts::Pressure, TLayoutField::lfPressure, 3, 0.1,
     [](TImmissionConditions& C) -> double& { return C.Air.Pressure; }},
    {texts::GroundSource, TLayoutField::lfGroundSource, 2, 0.1,
     [](TImmissionConditions& C) -> double& { return C.Ground.Source; }},
    {texts::GroundMiddle, TLayoutField::lfGroundMiddle, 2, 0.1,
     [](TImmissionConditions& C) -> double& { return C.Ground.Middle; }},
    {texts::GroundReceiver, TLayoutField::lfGroundReceiver, 2, 0.1,
     [](TImmissionConditions& C) -> double& { return C.Ground.Receiver; }},
    {texts::C0, TLayoutField::lfC0, 1, 0.5, [](TImmissionConditions& C) -> double& { return C.C0; }},
    {texts::Uncertainty, TLayoutField::lfUncertaintyMargin, 1, 0.5,
     [](TImmissionConditions& C) -> double& { return C.UncertaintyMargin; }},
};

// The most decimals a field shows for a value read from a file.
constexpr int kMaxConditionDecimals = 10;

// The decimals (from AtLeast up to kMaxConditionDecimals) that show Value
// exactly; kMaxConditionDecimals when none does.
int DecimalsOf(double Value, int AtLeast) {
  // With AtLeast 1, 0.25 does not survive one decimal but does survive two, so 2 is returned; 15
  // stays at 1. A value such as 1/3 fails each test and ends at kMaxConditionDecimals.
  for (int d = AtLeast; d < kMaxConditionDecimals; ++d)
    if (QString::number(Value, 'f', d).toDouble() == Value) return d;
  return kMaxConditionDecimals;
}

QDoubleSpinBox* NewSpin(const TConditionFieldInfo& AInfo) {
  auto* spin = new QDoubleSpinBox;
  const TLayoutFieldRange& range = LayoutFieldRange(AInfo.Field);
  spin->setRange(range.Low, range.High);
  spin->setDecimals(AInfo.Decimals);
  spin->setSingleStep(AInfo.Step);
  // Without keyboard tracking valueChanged waits for Enter, a step or the loss of focus, so typing
  // 15 makes one edit of the document and not one for 1 and another for 15.
  spin->setKeyboardTracking(false);
  return spin;
}

// The lowest "<Prefix><n>" that no row of Rows is named, from n = 1.
template <class List>
std::u16string FreeName(const List& Rows, char16_t Prefix) {
  // With T1 and T3 present the result is T2, so gaps left by removals are filled. The loop ends
  // because a finite list cannot take up every number.
  for (int n = 1;; ++n) {
    const std::u16string name = Prefix + QString::number(n).toStdU16String();
    bool taken = false;
    for (const auto& row : Rows) taken = taken || row.Name == name;
    if (!taken) return name;
  }
}

}  // namespace

// With Shown null the window makes its own document, as its child, and starts a new layout in it;
// otherwise it shows the caller's document and does not take it over. The evaluation is built from
// *FLayoutDocument, so the class must declare FLayoutDocument before FEvaluation.
TLayoutWindow::TLayoutWindow(TCatalogueDocument& Catalogue, QWidget* Parent,
                             TLayoutDocument* Shown)
    : QMainWindow(Parent),
      FDocument(Catalogue),
      FLayoutDocument(Shown ? Shown : new TLayoutDocument(this)),
      FEvaluation(new TLayoutEvaluation(*FLayoutDocument, Catalogue, this)) {
  setWindowFlag(Qt::Window);
  // An accepted close deletes the window, so it must be created with new and not be used after
  // closing.
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("LayoutWindow"));
  resize(1360, 900);
  // AskSave and SaveAsClick go through these two function members and open no dialog themselves. A
  // replacement must return Save or Discard, anything else counting as Cancel, and an empty file
  // name when the user backs out.
  AskSaveQuestion = [this] {
    return QMessageBox::question(this, ToQString(texts::Title()), tr("布局已修改。是否保存修改?"),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
  };
  ChooseSaveFile = [this](const QString& Proposed) {
    return QFileDialog::getSaveFileName(this, tr("保存布局"), Proposed, tr("布局文件 (*.wtl)"));
  };

  // The models connect to the document here, before the window does so below. Qt calls slots in
  // the order of connection, so the tables have finished their row changes when LayoutChanged
  // runs.
  FTurbineModel = new TTurbineTableModel(*FLayoutDocument, Catalogue, this);
  FReceiverModel = new TReceiverTableModel(*FLayoutDocument, this);
  FResultModel = new TLayoutResultModel(*FEvaluation, *FLayoutDocument, this);

  FTurbineView = NewTableView(QStringLiteral("TurbineGrid"), texts::TurbinesSection());
  // setModel creates the selection model that is connected to the plan further down, so it must
  // come first; setting another model later would leave that connection on the old one.
  FTurbineView->setModel(FTurbineModel);
  // The view does not own its delegate, so the window is made its parent.
  FTurbineView->setItemDelegateForColumn(tcEntry, new TEntryCellDelegate(Catalogue, this));
  FTurbineView->setColumnWidth(tcEntry, 260);
  FTurbineView->setColumnWidth(tcHubHeight, 110);
  FReceiverView = NewTableView(QStringLiteral("ReceiverGrid"), texts::ReceiversSection());
  FReceiverView->setModel(FReceiverModel);

  FResultView = new QTableView;
  FResultView->setObjectName(QStringLiteral("ResultTable"));
  FResultView->setAccessibleName(ToQString(texts::ResultsSection()));
  FResultView->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FResultView->setModel(FResultModel);
  // Wide enough for a level with both marks ("38.7 * ?").
  FResultView->horizontalHeader()->setDefaultSectionSize(60);

  FProblems = new QLabel;
  FProblems->setObjectName(QStringLiteral("Problems"));
  FProblems->setWordWrap(true);
  FProblems->setStyleSheet(QStringLiteral("color: #a00000"));

  auto* tables = new QWidget;
  auto* tablesLayout = new QVBoxLayout(tables);
  tablesLayout->addWidget(new QLabel(ToQString(texts::TurbinesSection())));
  tablesLayout->addWidget(FTurbineView, 3);
  tablesLayout->addWidget(new QLabel(ToQString(texts::ReceiversSection())));
  tablesLayout->addWidget(FReceiverView, 2);

  auto* results = new QWidget;
  auto* resultsLayout = new QVBoxLayout(results);
  resultsLayout->setContentsMargins(0, 0, 0, 0);
  resultsLayout->addWidget(FResultView, 1);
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
  FModePlan = new TModePlanPage(*FLayoutDocument, FDocument);
  FResultTabs->addTab(FModePlan, ToQString(mode_plan_texts::Title()));
  // A level chosen in the table shows its receiver's path from the first
  // turbine at that speed.
  connect(FResultView, &QTableView::doubleClicked, this, [this](const QModelIndex& Index) {
    FPathView->ChoosePath(0, Index.row(), Index.column() + kMinWindSpeed);
    FResultTabs->setCurrentWidget(FPathView);
  });

  FLayoutTabs = new QTabWidget;
  FLayoutTabs->setObjectName(QStringLiteral("LayoutTabs"));
  FLayoutTabs->addTab(tables, ToQString(texts::LayoutSection()));
  FLayoutTabs->addTab(CreateConditions(), ToQString(texts::ConditionsSection()));

  FPlan = new TLayoutPlan;
  FPlan->setAccessibleName(tr("平面图"));
  // Both coordinates go into one SetTurbine call, so a drop is a single edit. The plan is redrawn
  // from the layout when the document's Changed signal reaches LayoutChanged.
  FPlan->OnTurbineMoved = [this](int Row, double X, double Y) {
    TLayoutTurbine turbine = Layout().Turbine(Row);
    turbine.X = X;
    turbine.Y = Y;
    FLayoutDocument->SetTurbine(Row, turbine, tr("移动风力发电机"));
  };
  FPlan->OnReceiverMoved = [this](int Row, double X, double Y) {
    TLayoutReceiver receiver = Layout().Receiver(Row);
    receiver.X = X;
    receiver.Y = Y;
    FLayoutDocument->SetReceiver(Row, receiver, tr("移动接收点"));
  };
  // The bar takes the plan by reference, so FPlan must exist by now although the bar is laid out
  // above it.
  FNoiseMapBar = new TNoiseMapBar(*FLayoutDocument, *FEvaluation, *FPlan);
  auto* plan = new QWidget;
  auto* planLayout = new QVBoxLayout(plan);
  planLayout->setContentsMargins(0, 0, 0, 0);
  planLayout->addWidget(FNoiseMapBar);
  planLayout->addWidget(FPlan, 1);
  auto* top = new QSplitter(Qt::Horizontal);
  top->addWidget(FLayoutTabs);
  top->addWidget(plan);
  top->setSizes({700, 560});

  auto* splitter = new QSplitter(Qt::Vertical);
  splitter->addWidget(top);
  splitter->addWidget(FResultTabs);
  splitter->setSizes({520, 380});
  setCentralWidget(splitter);

  CreateActions();

  // The turbine chosen in the table gets its distance rings on the plan.
  connect(FTurbineView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& Current) { FPlan->SelectTurbine(Current.row()); });
  connect(FLayoutDocument, &TLayoutDocument::ModifiedChanged, this, [this] { UpdateTitle(); });
  connect(FLayoutDocument, &TLayoutDocument::FileNameChanged, this, [this] { UpdateTitle(); });
  connect(FLayoutDocument, &TLayoutDocument::Changed, this, &TLayoutWindow::LayoutChanged);
  connect(FEvaluation, &TLayoutEvaluation::Evaluated, this, &TLayoutWindow::ShowEvaluation);
  // A caller's document that goes before the window (it should not) leaves
  // the views without a model rather than reading what is gone.
  connect(FLayoutDocument, &QObject::destroyed, this, [this] {
    for (QTableView* view : {FTurbineView, FReceiverView, FResultView}) view->setModel(nullptr);
  });

  // Nothing in this constructor changes a caller's document, so no signal brings its content in,
  // and the calls below fill fields, plan and results by hand. NewLayout comes before them so that
  // they show the new layout.
  if (!Shown) NewLayout();
  FillConditions();
  FPlan->ShowLayout(Layout());
  FPlan->FitLayout();
  ShowEvaluation();
  UpdateTitle();
}

TLayoutWindow::~TLayoutWindow() {
  // The document (when it is the window's child) and the evaluation are destroyed by QWidget's
  // destructor, after this one: what they signal then must not reach this half-destroyed window.
  if (FLayoutDocument) QObject::disconnect(FLayoutDocument, nullptr, this, nullptr);
  QObject::disconnect(FEvaluation, nullptr, this, nullptr);
}

const TImmissionLayout& TLayoutWindow::Layout() const {
  return FLayoutDocument->Layout();
}

const QString& TLayoutWindow::FileName() const {
  return FLayoutDocument->FileName();
}

const TImmissionResult& TLayoutWindow::Result() const {
  return FEvaluation->Result();
}

const std::vector<TTurbineSoundPower>& TLayoutWindow::Sources() const {
  return FEvaluation->Sources();
}

QTableView* TLayoutWindow::NewTableView(const QString& Name, const std::u16string& Label) {
  auto* view = new QTableView;
  view->setObjectName(Name);
  view->setAccessibleName(ToQString(Label));
  view->setSelectionBehavior(QAbstractItemView::SelectItems);
  view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  view->verticalHeader()->setDefaultSectionSize(24);
  return view;
}

void TLayoutWindow::CreateActions() {
  // Slot may be any callable; the window is the context, so the connection ends with it. The
  // action is a child of the window and is owned by it, whether or not a menu shows it.
  auto make = [this](const char* Name, const QString& Text, const QKeySequence& Key, auto Slot) {
    auto* action = new QAction(Text, this);
    action->setObjectName(QString::fromLatin1(Name));
    if (!Key.isEmpty()) action->setShortcut(Key);
    connect(action, &QAction::triggered, this, Slot);
    return action;
  };
  QAction* newAction = make("actLayoutNew", tr("新建(&N)"), QKeySequence::New, [this] {
    if (AskSave() != TAnswer::aCancel) NewLayout();
  });
  QAction* openAction =
      make("actLayoutOpen", tr("打开(&O)..."), QKeySequence::Open, [this] { OpenClick(); });
  QAction* saveAction =
      make("actLayoutSave", tr("保存(&S)"), QKeySequence::Save, [this] { SaveClick(); });
  QAction* saveAsAction =
      make("actLayoutSaveAs", tr("另存为(&A)..."), QKeySequence::SaveAs, [this] { SaveAsClick(); });
  QAction* importAction = make("actLayoutImport", tr("导入(&M)..."), {}, [this] {
    TLayoutImportDialog Dialog(*FLayoutDocument, this);
    Dialog.exec();
  });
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
  // Only the signal is sent; the window neither closes nor asks about unsaved changes here.
  QAction* quitAction =
      make("actLayoutQuit", tr("退出(&X)"), QKeySequence::Quit, [this] { Q_EMIT QuitRequested(); });

  QAction* undoAction = make("actLayoutUndo", tr("撤销"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                            [this] { FLayoutDocument->Undo(); });
  QAction* redoAction = make("actLayoutRedo", tr("重做"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                            [this] { FLayoutDocument->Redo(); });
  // setShortcuts replaces the key that make() has set, so Ctrl+Y must be listed again beside
  // Ctrl+Shift+Z.
  redoAction->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  // The texts name the command, as the catalogue's edit menu does.
  auto history = [this, undoAction, redoAction] {
    const TLayoutDocument& layout = *FLayoutDocument;
    undoAction->setEnabled(layout.CanUndo());
    redoAction->setEnabled(layout.CanRedo());
    undoAction->setText(layout.CanUndo() ? tr("撤销 %1").arg(layout.UndoText()) : tr("撤销"));
    redoAction->setText(layout.CanRedo() ? tr("重做 %1").arg(layout.RedoText()) : tr("重做"));
  };
  connect(FLayoutDocument, &TLayoutDocument::HistoryChanged, this, history);
  // The signal tells of later changes alone, so the first state is set by a direct call; a
  // caller's document may already have a history.
  history();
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
  file->addAction(importAction);
  file->addActions({csvAction, chartAction, pdfAction, previewAction});
  file->addSeparator();
  file->addAction(closeAction);
  file->addAction(quitAction);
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

// Creates the page and its connections but shows no values yet; FillConditions does that. Since it
// appends to FConditionFields, it must run exactly once and before FillConditions.
QWidget* TLayoutWindow::CreateConditions() {
  auto* page = new QWidget;
  auto* form = new QFormLayout(page);
  for (int field = 0; field < cfCount; ++field) {
    QDoubleSpinBox* spin = NewSpin(kConditionFields[field]);
    FConditionFields.push_back(spin);
    // Only the user's changes reach here: FillConditions writes quietly.
    connect(spin, &QDoubleSpinBox::valueChanged, this,
            [this, field](double Value) { ConditionEdited(field, Value); });
  }
  FSpeedReference = new QComboBox;
  FSpeedReference->addItems({ToQString(texts::SpeedAtHubHeight()), ToQString(texts::SpeedAt10m())});
  FLA90 = new QCheckBox(ToQString(texts::LevelLA90()));
  auto addRow = [form](QWidget* AWidget, const std::u16string& ALabel) {
    form->addRow(ToQString(ALabel), AWidget);
    AWidget->setAccessibleName(ToQString(ALabel));
  };
  // Stops at cfC0 because the speed reference stands between C0 and the uncertainty margin, which
  // gets its own call below.
  for (int field = 0; field <= cfC0; ++field)
    addRow(FConditionFields[field], kConditionFields[field].Label());
  addRow(FSpeedReference, texts::SpeedReference());
  addRow(FConditionFields[cfUncertainty], kConditionFields[cfUncertainty].Label());
  addRow(FLA90, texts::LevelKind());
  // activated, like clicked on the check box below, fires for the user's action and not for
  // setCurrentIndex or setChecked. FillConditions can therefore write these two without a signal
  // blocker and start no new edit.
  connect(FSpeedReference, &QComboBox::activated, this, [this](int Index) {
    TImmissionConditions conditions = Layout().Conditions();
    conditions.SpeedReference =
        Index == 1 ? TWindSpeedReference::ws10m : TWindSpeedReference::wsHubHeight;
    FLayoutDocument->SetConditions(conditions, tr("编辑传播条件"));
  });
  connect(FLA90, &QCheckBox::clicked, this, [this](bool Checked) {
    TImmissionConditions conditions = Layout().Conditions();
    conditions.ReportLA90 = Checked;
    FLayoutDocument->SetConditions(conditions, tr("编辑传播条件"));
  });
  return page;
}

// Copies the conditions, sets one value through the field's accessor and hands the whole set back
// as one edit. Field indexes the table unchecked, so it must lie from 0 to cfCount - 1.
void TLayoutWindow::ConditionEdited(int Field, double Value) {
  TImmissionConditions conditions = Layout().Conditions();
  kConditionFields[Field].Value(conditions) = Value;
  FLayoutDocument->SetConditions(conditions, tr("编辑传播条件"));
}

// Brings fields and plan in line with the document, whatever caused the change. The fields are
// refilled only for kinds that can alter the conditions. Results are not touched here, as
// ShowEvaluation follows the evaluation's own signal.
void TLayoutWindow::LayoutChanged(const TLayoutChange& Change) {
  if (Change.Kind == TLayoutChangeKind::lcConditionsChanged ||
      Change.Kind == TLayoutChangeKind::lcReset)
    FillConditions();
  FPlan->ShowLayout(Layout());
  // Fitting is kept to a whole new layout; done after each edit, it would throw away the user's
  // zoom with every drag.
  if (Change.Kind == TLayoutChangeKind::lcReset) FPlan->FitLayout();
}

void TLayoutWindow::FillConditions() {
  TImmissionConditions conditions = Layout().Conditions();
  for (int field = 0; field < cfCount; ++field) {
    const TConditionFieldInfo& info = kConditionFields[field];
    QDoubleSpinBox* spin = FConditionFields[field];
    const double value = info.Value(conditions);
    // The value shown is no edit; it is shown as it is, with the decimals it
    // needs and outside the field's range if the file has it so.
    const QSignalBlocker shown(spin);
    // The order matters: a spin box rounds limits and value to its decimals and clamps the value
    // to its range. Set with one decimal, 0.25 would already have lost its last digit.
    spin->setDecimals(DecimalsOf(value, info.Decimals));
    const TLayoutFieldRange& range = LayoutFieldRange(info.Field);
    // A field admitted from 0 to 1 whose stored value is 1.5 gets the range 0 to 1.5; otherwise
    // setValue would clamp it to 1 and show what the layout does not hold.
    spin->setRange(std::min(range.Low, value), std::max(range.High, value));
    spin->setValue(value);
    spin->setToolTip(QString::number(value, 'g', QLocale::FloatingPointShortest));
  }
  FSpeedReference->setCurrentIndex(conditions.SpeedReference == TWindSpeedReference::ws10m ? 1 : 0);
  FLA90->setChecked(conditions.ReportLA90);
}

void TLayoutWindow::ShowEvaluation() {
  const QStringList& problems = FEvaluation->Problems();
  FProblems->setText(problems.join(QLatin1Char('\n')));
  FProblems->setVisible(!problems.isEmpty());
  // The view takes ownership of the new chart and gives up the old one, which the caller must then
  // delete. So the old one is fetched before the swap and deleted after it, when the view no
  // longer uses it.
  auto* chart = new QChart;
  FillLevelChart(*chart, Layout(), Result());
  QChart* old = FChart->chart();
  FChart->setChart(chart);
  delete old;
  FPathView->ShowLayout(Layout(), Sources());
}

void TLayoutWindow::UpdateTitle() {
  const QString name = FileName().isEmpty() ? tr("未命名") : QFileInfo(FileName()).fileName();
  // "[*]" is Qt's placeholder for the modified mark: setWindowModified shows or hides the mark
  // there, so the title must contain it.
  setWindowTitle(ToQString(texts::Title()) + QStringLiteral(" - ") + name + QStringLiteral("[*]"));
  setWindowModified(FLayoutDocument->IsModified());
}

void TLayoutWindow::NewLayout() {
  FLayoutDocument->New(FDocument.FileName().toStdString());
}

// Returns whether the file was opened. With Quiet a failure shows in the result alone. Only
// ELayoutFileError is caught, other exceptions pass through. Unsaved changes are not asked about
// here, so a caller must do that first, as OpenClick does.
bool TLayoutWindow::OpenFile(const QString& FileName, bool Quiet) {
  try {
    FLayoutDocument->Open(FileName);
  } catch (const ELayoutFileError& e) {
    if (!Quiet)
      QMessageBox::warning(this, ToQString(texts::Title()), QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

bool TLayoutWindow::SaveToFile(const QString& FileName, bool Quiet) {
  try {
    FLayoutDocument->Save(FileName);
  } catch (const ELayoutFileError& e) {
    if (!Quiet)
      QMessageBox::warning(this, ToQString(texts::Title()), QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

void TLayoutWindow::OpenClick() {
  if (AskSave() == TAnswer::aCancel) return;
  const QString name = QFileDialog::getOpenFileName(
      this, tr("打开布局"), QFileInfo(FileName()).path(), tr("布局文件 (*.wtl)"));
  if (!name.isEmpty()) OpenFile(name);
}

// False means that the file dialog was cancelled or the writing failed. AskSave relies on this to
// turn a save that did not happen into Cancel.
bool TLayoutWindow::SaveClick() {
  return FileName().isEmpty() ? SaveAsClick() : SaveToFile(FileName());
}

bool TLayoutWindow::SaveAsClick() {
  QString name = ChooseSaveFile(FileName());
  if (name.isEmpty()) return false;
  // "park" becomes "park.wtl", while a name that has a suffix, such as "park.txt", is kept as
  // typed.
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".wtl");
  return SaveToFile(name);
}

QByteArray TLayoutWindow::ResultCsv() const {
  // The spreadsheet form of the one CSV writer of the results (predict
  // --csv --excel writes the same): one decimal, the over-limit mark, the
  // completeness of each level and the turbines left out.
  std::ostringstream out;
  WriteImmissionCsv(Layout(), Sources(), Result(), TCsvForm::Spreadsheet, out);
  // Bytes, not a QString: its UTF-8 decoding would drop the byte order mark.
  return QByteArray::fromStdString(out.str());
}

void TLayoutWindow::ExportCsvClick() {
  if (!ReportReady()) return;
  const QString name =
      QFileDialog::getSaveFileName(this, tr("导出 CSV"), QString(), tr("CSV 文件 (*.csv)"));
  if (name.isEmpty()) return;
  const QString error = ReplaceDocumentFile(name, ResultCsv());
  if (!error.isEmpty()) QMessageBox::warning(this, ToQString(texts::Title()), error);
}

// Gives nothing unless there is one source per turbine: 3 turbines with 2 sources fail, an empty
// layout without sources passes. The report is put together anew on each call, so a caller that
// sets its Map must keep its own one.
std::optional<TImmissionReport> TLayoutWindow::Report() const {
  if (Sources().size() != static_cast<size_t>(Layout().TurbineCount())) return std::nullopt;
  // The catalogue the levels came from: the open one, with its unsaved
  // changes if it has any.
  const TTurbineDatabase* catalogue = FDocument.Catalogue();
  TCatalogueUsed used{QFile::encodeName(FDocument.FileName()).toStdString(), FDocument.IsModified(),
                      catalogue ? UsedEntriesDigest(Layout(), *catalogue) : std::string()};
  return TImmissionReport{
      Layout(), Sources(), Result(),
      (FileName().isEmpty() ? tr("未命名") : QFileInfo(FileName()).fileName()).toStdU16String(),
      std::move(used)};
}

std::optional<TImmissionMap> TLayoutWindow::ReportMap() const {
  // The map is taken from the plan, so a report carries one just when the plan has one.
  const TNoiseMap* map = FPlan->NoiseMap();
  if (!map) return std::nullopt;
  return TImmissionMap{map->Grid, 0, map->Lines, Layout().Georeference().CoordinateSystem};
}

// The gate before the CSV, PDF and print commands: it tells the user why nothing is produced.
// After true, Report() may be dereferenced as long as the layout and the evaluation stay the same.
bool TLayoutWindow::ReportReady() {
  if (Report()) return true;
  QMessageBox::warning(this, ToQString(texts::Title()), ToQString(texts::CannotEvaluate()));
  return false;
}

// Dereferences Report() without a test, so it needs a ReportReady that returned true, as in
// PreviewClick. Preview and printer both run it, which keeps their content the same.
void TLayoutWindow::PrintReport(TPrintJob& Job) const {
  // The print dialog's margins, fonts, header and footer, with the report's
  // own header texts.
  TPrintWTModel model;
  model.FillPrintForm(Now());
  model.SetHeaderLeft(texts::Title());
  model.SetHeaderRight(Report()->LayoutName);
  model.GetPrint(Job);
  model.FillJob(Job);
  TImmissionReport report = *Report();
  const std::optional<TImmissionMap> map = ReportMap();
  // report.Map merely points at the local map, which must therefore live until
  // PrintImmissionReport has returned.
  if (map) report.Map = &*map;
  PrintImmissionReport(report, Job);
}

void TLayoutWindow::PreviewClick() {
  if (!ReportReady()) return;
  {
    // The preview measures on an A4 page of a PDF printer but draws nothing there.
    const auto reference = CreatePdfPrinter(std::string());
    if (!PreviewPrint(this, *reference, [this](TPrintJob& Job) { PrintReport(Job); })) return;
  }
  // Reached only when PreviewPrint returned true, with the reference printer already released. The
  // dialog sets up this printer, and cancelling it prints nothing.
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QString error =
      RunPrintJob(printer, ReportDocumentTitle(texts::Title(), Report()->LayoutName),
                  [this](TPrintJob& Job) { PrintReport(Job); });
  if (!error.isEmpty()) QMessageBox::warning(this, ToQString(texts::Title()), error);
}

void TLayoutWindow::ExportPdfClick() {
  if (!ReportReady()) return;
  QString name =
      QFileDialog::getSaveFileName(this, tr("导出 PDF"), QString(), tr("PDF 文件 (*.pdf)"));
  if (name.isEmpty()) return;
  TImmissionReport report = *Report();
  const std::optional<TImmissionMap> map = ReportMap();
  // The report points into map, and the writer below holds report by reference, so both must
  // outlive the call of ReplaceDocumentFile.
  if (map) report.Map = &*map;
  const QString error =
      ReplaceDocumentFile(name, [&](TStream& Out) { WriteImmissionReportPdf(report, Out); });
  if (!error.isEmpty()) QMessageBox::warning(this, ToQString(texts::Title()), error);
}

QImage TLayoutWindow::ChartImage(QSize Size) const {
  // Fills a separate chart from the current results at the asked size, so the one shown in the tab
  // is left alone.
  return RenderChartImage([this](QChart& Chart) { FillLevelChart(Chart, Layout(), Result()); }, Size);
}

void TLayoutWindow::ExportChartClick() {
  const QString name =
      QFileDialog::getSaveFileName(this, tr("导出图表"), QString(), tr("PNG 图像 (*.png)"));
  if (name.isEmpty()) return;
  // The image is encoded in memory first, so a failed encoding leaves the chosen file untouched.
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
  const int row = Layout().TurbineCount();
  if (row > 0) {
    // Starts as a copy of the last turbine, with its entry, mode and hub height, 300 m further
    // along X: after one at 600 the next stands at 900. The copied name is replaced below.
    turbine = Layout().Turbine(row - 1);
    turbine.X += 300.0;
  } else if (const TTurbineDatabase* catalogue = FDocument.Catalogue();
             catalogue && catalogue->Count() > 0) {
    // The first turbine takes the catalogue's first entry; without a catalogue, or with an empty
    // one, the entry keeps its default.
    turbine.Entry = {catalogue->GetItems(0)->Name(), catalogue->GetItems(0)->WTTYpe()};
  }
  // Names stay unique after removals too.
  turbine.Name = FreeName(Layout().Turbines(), u'T');
  FLayoutDocument->InsertTurbine(row, turbine, tr("增加风力发电机"));
}

void TLayoutWindow::RemoveTurbine() {
  // Without a current cell the row is -1, and nothing is removed.
  const int row = FTurbineView->currentIndex().row();
  if (row < 0 || row >= Layout().TurbineCount()) return;
  FLayoutDocument->RemoveTurbine(row, tr("删除风力发电机"));
}

void TLayoutWindow::AddReceiver() {
  TLayoutReceiver receiver;
  const int row = Layout().ReceiverCount();
  receiver.Name = FreeName(Layout().Receivers(), u'R');
  // Nothing is copied from the last receiver, unlike for turbines: apart from name and Y, the
  // values are the defaults of TLayoutReceiver.
  receiver.Y = 500.0;
  FLayoutDocument->InsertReceiver(row, receiver, tr("增加接收点"));
}

void TLayoutWindow::RemoveReceiver() {
  const int row = FReceiverView->currentIndex().row();
  if (row < 0 || row >= Layout().ReceiverCount()) return;
  FLayoutDocument->RemoveReceiver(row, tr("删除接收点"));
}

// An unmodified layout is answered without asking. With SaveNow the saving happens here, and one
// that fails or is cancelled counts as Cancel, so the caller does not go on and lose the changes.
// Without it aSave is only the user's answer, and the caller has to save.
TLayoutWindow::TAnswer TLayoutWindow::AskSave(bool SaveNow) {
  if (!FLayoutDocument->IsModified()) return TAnswer::aUnchanged;
  switch (AskSaveQuestion()) {
    case QMessageBox::Save:
      return !SaveNow || SaveClick() ? TAnswer::aSave : TAnswer::aCancel;
    case QMessageBox::Discard:
      return TAnswer::aDiscard;
    default:
      return TAnswer::aCancel;
  }
}

// For a caller that has already settled the question of unsaved changes: the flag makes closeEvent
// accept without asking again.
void TLayoutWindow::CloseAnswered() {
  FAnswered = true;
  close();
}

// Runs for the menu, the title bar and close() alike. Ignoring the event keeps the window open,
// accepting it leads to its deletion through WA_DeleteOnClose.
void TLayoutWindow::closeEvent(QCloseEvent* Event) {
  if (FAnswered || AskSave() != TAnswer::aCancel)
    Event->accept();
  else
    Event->ignore();
}
