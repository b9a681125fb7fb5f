/*
 * Shows chosen turbines side by side in a chart and a table, with a second chart for their
 * spectra, and passes the same data to printing, preview and CSV export. The constructor computes
 * one set of series per speed reference, and Series() picks between them by the radio button that
 * is checked. Toggling it runs ShowValues, which rebuilds the level chart and the table; the
 * commands read Series() at the moment they run, so their output follows the selection on screen.
 * ShowComparison is the entry point that turns entry pointers into catalogue indexes and opens the
 * window.
 */
#include "catalogue/ui/comparison_window.h"

#include <QBoxLayout>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>

#include "catalogue/model/turbine_database.h"
#include "catalogue/print/comparison_csv.h"
#include "catalogue/print/comparison_report.h"
#include "catalogue/print/print_job.h"
#include "catalogue/print/qt/comparison_charts.h"
#include "catalogue/print/qt/comparison_pdf.h"
#include "catalogue/print/qt/qt_printer_device.h"
#include "catalogue/print/report_format.h"
#include "catalogue/ui/busy_cursor.h"
#include "catalogue/ui/file_messages/document_file.h"
#include "catalogue/ui/frm_print_preview.h"
#include "catalogue/ui/pages/chart_export_menu.h"
#include "catalogue/ui/printer_job.h"
#include "common/qt_text/qt_text.h"

namespace {

constexpr int kChartMinimumHeight = 260;  // px

// The view takes ownership of the new chart and Parent owns the view, so callers delete neither.
QChartView* NewChartView(QWidget* Parent, const char* Name) {
  auto* view = new QChartView(new QChart, Parent);
  view->setObjectName(QString::fromLatin1(Name));
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumHeight(kChartMinimumHeight);
  return view;
}

// Empties Chart of its series and axes before it is filled anew (the
// comparison's fillers add to what a chart holds).
void ClearChart(QChart& Chart) {
  Chart.removeAllSeries();
  for (QAbstractAxis* axis : Chart.axes()) {
    // removeAxis hands ownership back to the caller, hence the delete; axes() returned a list of
    // its own, so removing does not disturb the loop.
    Chart.removeAxis(axis);
    delete axis;
  }
}

}  // namespace

TComparisonWindow::TComparisonWindow(const TTurbineDatabase& Catalogue,
                                     const std::vector<int>& Entries, QWidget* Owner)
    : TStorePosForm(Owner),
      FAtHub(ComparisonSeries(Catalogue, Entries, TWindSpeedReference::wsHubHeight)),
      FAt10m(ComparisonSeries(Catalogue, Entries, TWindSpeedReference::ws10m)) {
  setObjectName(QStringLiteral("ComparisonWindow"));
  setWindowTitle(ToQString(ComparisonTitle()));
  setWindowFlag(Qt::WindowMaximizeButtonHint);
  ChooseCsvFile = [this](const QString& Proposed) {
    return QFileDialog::getSaveFileName(this, QString(), Proposed, tr("CSV 表格 (*.csv)"));
  };
  ShowError = [this](const QString& Text) { QMessageBox::critical(this, windowTitle(), Text); };

  auto* speeds = new QGroupBox(tr("风速"), this);
  FHubButton = new QRadioButton(tr("轮毂高度"), speeds);
  FHubButton->setObjectName(QStringLiteral("rbHubHeight"));
  F10mButton = new QRadioButton(tr("10 米高度"), speeds);
  F10mButton->setObjectName(QStringLiteral("rb10m"));
  FHubButton->setChecked(true);
  auto* speedRow = new QHBoxLayout(speeds);
  speedRow->addWidget(FHubButton);
  speedRow->addWidget(F10mButton);
  speedRow->addStretch();
  // One connection is enough: the two buttons share a parent and exclude each other, so a change
  // of speeds toggles this one either way.
  connect(F10mButton, &QRadioButton::toggled, this, [this] { ShowValues(); });

  FLwView = NewChartView(this, "LwChart");
  FSpectraView = NewChartView(this, "SpectraChart");
  new TChartExportMenu(
      *FLwView, [this](QChart& Chart) { FillComparisonLwChart(Chart, Series(), At10m()); },
      [] { return tr("声功率级"); });
  new TChartExportMenu(
      *FSpectraView, [this](QChart& Chart) { FillComparisonSpectraChart(Chart, Series()); },
      [] { return tr("相对频谱"); });
  // Filled only here: ShowValues leaves this chart alone, so switching the speeds does not redraw
  // it.
  FillComparisonSpectraChart(*FSpectraView->chart(), FAtHub);

  // One row per whole wind speed, both ends included, hence the + 1; the columns come with
  // ShowValues.
  FTable = new QTableWidget(kMaxWindSpeed - kMinWindSpeed + 1, 0, this);
  FTable->setObjectName(QStringLiteral("ComparisonTable"));
  FTable->setAccessibleName(tr("声功率级"));
  FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  QStringList speedLabels;
  for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) speedLabels << QString::number(v);
  FTable->setVerticalHeaderLabels(speedLabels);

  auto* top = new QSplitter(Qt::Horizontal, this);
  top->addWidget(FLwView);
  top->addWidget(FTable);
  // The chart gets the larger share: the table scrolls, the chart would not.
  top->setSizes({600, 400});
  top->setChildrenCollapsible(false);
  auto* charts = new QSplitter(Qt::Vertical, this);
  charts->addWidget(top);
  charts->addWidget(FSpectraView);
  charts->setSizes({550, 350});
  charts->setChildrenCollapsible(false);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* print = buttons->addButton(tr("打印(&P)..."), QDialogButtonBox::ActionRole);
  print->setObjectName(QStringLiteral("btnPrint"));
  QPushButton* preview = buttons->addButton(tr("预览"), QDialogButtonBox::ActionRole);
  preview->setObjectName(QStringLiteral("btnPreview"));
  QPushButton* csv = buttons->addButton(tr("导出表格 (CSV)..."), QDialogButtonBox::ActionRole);
  csv->setObjectName(QStringLiteral("btnExportCsv"));
  QPushButton* close = buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
  close->setAutoDefault(false);
  // Buttons with ActionRole trigger neither accepted nor rejected, so each needs its own
  // connection; Close reaches reject through its RejectRole.
  connect(print, &QPushButton::clicked, this, &TComparisonWindow::PrintClick);
  connect(preview, &QPushButton::clicked, this, &TComparisonWindow::PreviewClick);
  connect(csv, &QPushButton::clicked, this, &TComparisonWindow::ExportCsvClick);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(speeds);
  layout->addWidget(charts, 1);
  layout->addWidget(buttons);
  resize(1100, 800);
  // Must follow the creation of the buttons, the chart view and the table, all of which it uses.
  ShowValues();
}

TComparisonWindow::~TComparisonWindow() = default;

bool TComparisonWindow::At10m() const {
  return F10mButton->isChecked();
}

// Checking one button unchecks the other, and the resulting toggle refreshes the view; asking for
// the speeds already shown changes nothing.
void TComparisonWindow::SetAt10m(bool At10m) {
  (At10m ? F10mButton : FHubButton)->setChecked(true);
}

const std::vector<TComparisonSeries>& TComparisonWindow::Series() const {
  return At10m() ? FAt10m : FAtHub;
}

void TComparisonWindow::ShowValues() {
  const std::vector<TComparisonSeries>& series = Series();
  ClearChart(*FLwView->chart());
  FillComparisonLwChart(*FLwView->chart(), series, At10m());
  // Set before the labels, since setHorizontalHeaderLabels names only columns that exist.
  FTable->setColumnCount(static_cast<int>(series.size()));
  QStringList names;
  for (const TComparisonSeries& s : series) names << ToQString(ComparisonSeriesName(s));
  FTable->setHorizontalHeaderLabels(names);
  for (int c = 0; c < FTable->columnCount(); ++c)
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      auto* cell =
          new QTableWidgetItem(ToQString(RoundedLevelText(series[static_cast<size_t>(c)].Lw[v])));
      cell->setTextAlignment(Qt::AlignVCenter | Qt::AlignRight);
      // Lw is indexed by the wind speed itself but rows count from 0, hence the offset. setItem
      // takes ownership of the cell and deletes the one it replaces, so a refresh leaves no old
      // cells behind.
      FTable->setItem(v - kMinWindSpeed, c, cell);
    }
  FTable->resizeColumnsToContents();
}

QByteArray TComparisonWindow::CsvText() const {
  return QByteArray::fromStdString(ComparisonCsv(Series()));
}

// Returns true only when the file was written: cancelling gives false silently, a failed write
// gives false after ShowError.
bool TComparisonWindow::ExportCsvClick() {
  QString path = ChooseCsvFile(QDir::home().filePath(windowTitle() + QStringLiteral(".csv")));
  if (path.isEmpty()) return false;
  if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) path += QStringLiteral(".csv");
  const QString error = ReplaceDocumentFile(path, CsvText());
  if (error.isEmpty()) return true;
  ShowError(error);
  return false;
}

void TComparisonWindow::PrintClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  QString error;
  {
    // The scope ends before ShowError, so the message does not appear under a busy cursor.
    TBusyCursorScope busy;
    error = RunPrintJob(printer, windowTitle(),
                        [this](TPrintJob& Job) { FillComparisonJob(Job, Series(), At10m()); });
  }
  if (!error.isEmpty()) ShowError(error);
}

void TComparisonWindow::PreviewClick() {
  // The preview measures on an A4 PDF page but draws nothing there.
  const auto reference = CreatePdfPrinter(std::string());
  const bool print = PreviewPrint(this, *reference, [this](TPrintJob& Job) {
    // Set inside the callback, so the busy cursor covers filling the job and not the time the
    // preview is open.
    TBusyCursorScope busy;
    FillComparisonJob(Job, Series(), At10m());
  });
  if (print) PrintClick();
}

TComparisonWindow* ShowComparison(const TTurbineDatabase& Catalogue,
                                  const std::vector<TTurbineInfo*>& Entries, QWidget* Owner) {
  std::vector<int> indexes;
  // Entries the catalogue does not contain are dropped, so null is also returned when none of them
  // is found; the rest keep their order.
  for (const TTurbineInfo* entry : Entries)
    if (const int index = Catalogue.indexOf(entry); index >= 0) indexes.push_back(index);
  if (indexes.empty()) return nullptr;
  TBusyCursorScope busy;
  auto* window = new TComparisonWindow(Catalogue, indexes, Owner);
  // The window deletes itself on closing, so the returned pointer must not be used after that.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
  return window;
}
