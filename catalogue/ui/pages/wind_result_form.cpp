#include "catalogue/ui/pages/wind_result_form.h"

#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLegend>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/print/qt/results_chart_renderer.h"
#include "catalogue/ui/pages/chart_enlarger.h"
#include "catalogue/ui/pages/chart_export_menu.h"
#include "catalogue/ui/pages/chart_legend.h"
#include "catalogue/ui/pages/chart_size.h"
// vesk_grid_edit_link.h needs the complete TValidateEdit.
#include "controls/validate_edit.h"
#include "controls/vesk_grid.h"
#include "controls/vesk_grid_edit_link.h"
#include "controls/vesk_radio_group.h"

namespace {

constexpr int kGridColumns = kWindSpeedCount + 1;
constexpr int kTitleColumnWidth = 88;  // px
constexpr int kSpeedColumnWidth = 48;  // px
constexpr int kTitlePadding = 12;      // px around a row title
constexpr double kMaxLw = 200.0;       // dB(A)
constexpr int kMaxPower = 99999;       // kW
constexpr int kViewLw = kProductViewLw;
constexpr int kViewPower = kProductViewPower;
constexpr int kFirstModeView = kFirstProductModeView;
// The chart keeps room for its axis labels and a plot that can be read; when
// the page area is too low for that and every table row, the table scrolls
// its rows and shows at least this many of them.
constexpr int kMinChartHeight = 140;  // px
constexpr int kMinTableRows = 2;

QString LwTitle() {
  return QStringLiteral("Lw ") + QStringLiteral(" ") + QStringLiteral("[dB(A)]");
}
// The view list's text of a mode: "模式  N".
QString ModeViewText(int Number) {
  return QCoreApplication::translate("TWindResultForm", "模式") + QStringLiteral("  ") +
         QString::number(Number);
}
QString PowerTitle() {
  return QCoreApplication::translate("TWindResultForm", "功率") + QStringLiteral(" ") +
         QStringLiteral("kW");
}

// The table asks for the height of all its rows (its maximum height) and
// takes less only when the page has no more room.
class TResultTable : public TveskGrid {
 public:
  using TveskGrid::TveskGrid;
  QSize sizeHint() const override { return QSize(TveskGrid::sizeHint().width(), maximumHeight()); }
};

}  // namespace

struct TWindResultForm::TControls {
  TveskRadioGroup* ViewBox = nullptr;
  TveskGrid* ListGrid = nullptr;
  TveskGridDoubleEdit* LwEditor = nullptr;
  TveskGridIntegerEdit* PowerEditor = nullptr;
  QChartView* Graph = nullptr;
  QChart* Chart = nullptr;  // owned by Graph
  TChartLegend* Legend = nullptr;
  // Which link shows the numbers of a table row (true: sound power).
  std::vector<bool> SoundPowerRow;
};

TWindResultForm::TWindResultForm(TCatalogueDocument& Document, QWidget* Parent)
    : QWidget(Parent), FControls(std::make_unique<TControls>()) {
  setObjectName(QStringLiteral("WindResultForm"));
  TControls& c = *FControls;

  c.ViewBox = new TveskRadioGroup(this);
  c.ViewBox->setObjectName(QStringLiteral("ViewBox"));
  c.ViewBox->SetItems(
      {QStringLiteral("Lw"), QCoreApplication::translate("TWindResultForm", "功率")});
  connect(c.ViewBox, &TveskRadioGroup::Click, this, [this] { ShowView(); });

  c.ListGrid = new TResultTable(this);
  c.ListGrid->setObjectName(QStringLiteral("ListGrid"));
  c.ListGrid->setAccessibleName(QCoreApplication::translate("TWindResultForm", "结果"));
  c.ListGrid->SetColCount(kGridColumns);
  c.ListGrid->SetRowCount(2);
  c.ListGrid->SetEditing(false);
  c.ListGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  c.ListGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  c.ListGrid->SetColWidths(0, kTitleColumnWidth);
  c.ListGrid->SetCells(0, 0, QCoreApplication::translate("TWindResultForm", "V 水平轴 [m/s]"));
  for (int col = 1; col < kGridColumns; ++col) {
    c.ListGrid->SetColWidths(col, kSpeedColumnWidth);
    c.ListGrid->SetCells(col, 0, QString::number(col));
    if (QTableWidgetItem* item = c.ListGrid->item(0, col))
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  // The links only format the numbers: 0 and values out of range are "--".
  c.LwEditor = new TveskGridDoubleEdit(c.ListGrid);
  c.LwEditor->SetMinValue(0);
  c.LwEditor->SetMaxValue(kMaxLw);
  c.LwEditor->SetNumberOfDecimals(1);
  c.LwEditor->SetEmptyValue(0);
  c.LwEditor->SetEmptyString(QStringLiteral("--"));
  c.PowerEditor = new TveskGridIntegerEdit(c.ListGrid);
  c.PowerEditor->SetMinValue(0);
  c.PowerEditor->SetMaxValue(kMaxPower);
  c.PowerEditor->SetEmptyValue(0);
  c.PowerEditor->SetEmptyString(QStringLiteral("--"));
  c.ListGrid->OnGetEditLink = [&c](int Col, int Row) -> TveskGridEditLink* {
    if (Col < 1 || Row < 1 || Row > static_cast<int>(c.SoundPowerRow.size())) return nullptr;
    if (c.SoundPowerRow[static_cast<size_t>(Row - 1)]) return c.LwEditor;
    return c.PowerEditor;
  };
  c.ListGrid->OnCanEditCell = [](int, int) { return false; };

  c.Chart = new QChart;
  c.Chart->setObjectName(QStringLiteral("Chart"));
  SetupResultsChart(*c.Chart);
  // The legend stands beside the chart, where it has room for every mode.
  c.Chart->legend()->hide();
  c.Legend = new TChartLegend(this);
  c.Graph = new QChartView(c.Chart, this);
  c.Graph->setObjectName(QStringLiteral("Graph"));
  c.Graph->setRenderHint(QPainter::Antialiasing);
  c.Graph->setRubberBand(QChartView::NoRubberBand);
  c.Graph->setInteractive(false);
  // The chart drawn anew from its data, for export and for its own window.
  const TChartFiller fill = [this](QChart& Chart) {
    SetupResultsChart(Chart);
    FillResultsChart(Chart, Curves());
  };
  new TChartExportMenu(*c.Graph, fill, [this] { return CurrentTxt(); });
  auto* enlarger = new TChartEnlarger(*c.Graph, fill, [this] { return CurrentTxt(); });

  c.Graph->setFrameShape(QFrame::NoFrame);
  c.Graph->setMinimumHeight(kMinChartHeight);
  auto* chart = new QHBoxLayout;
  chart->setSpacing(0);
  chart->addWidget(c.Graph, 1);
  chart->addWidget(c.Legend);
  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  right->addWidget(c.ListGrid);
  right->addLayout(chart, 1);
  auto* page = new QHBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 4);
  auto* left = new QVBoxLayout;
  left->addWidget(c.ViewBox);
  left->addWidget(enlarger->CreateButton(this));
  left->addStretch(1);
  page->addLayout(left);
  page->addLayout(right, 1);

  FillTable();
  ShowChangesOf(Document, this);
}

TWindResultForm::~TWindResultForm() = default;

void TWindResultForm::DisplayItem(TTurbineInfo* Item) {
  CurrentItem = dynamic_cast<TTurbineProductInformation*>(Item);
  QStringList items{QStringLiteral("Lw"), QCoreApplication::translate("TWindResultForm", "功率")};
  const int modes = CurrentItem != nullptr ? CurrentItem->ModeInformationList().Count() : 0;
  for (int mode = 0; mode < modes; ++mode) items << ModeViewText(mode);
  FControls->ViewBox->SetItems(items);
  FControls->ViewBox->SetItemIndex(kViewLw);
  ShowView();
}

int TWindResultForm::View() const {
  return FControls->ViewBox->ItemIndex();
}

void TWindResultForm::SetView(int Index) {
  FControls->ViewBox->SetItemIndex(Index);
  ShowView();
}

void TWindResultForm::CleanForm() {
  DrawChart(TResultsChart{});
}

TResultsChart TWindResultForm::Curves() const {
  if (CurrentItem == nullptr) return {};
  return ProductResultsChart(*CurrentItem, View());
}

void TWindResultForm::ShowView() {
  DrawChart(Curves());
  FillTable();
}

void TWindResultForm::DrawChart(const TResultsChart& Data) {
  FillResultsChart(*FControls->Chart, Data);
  FControls->Legend->ShowSeriesOf(*FControls->Chart);
}

void TWindResultForm::FillTable() {
  TControls& c = *FControls;
  const int view = View();
  const int modes = CurrentItem != nullptr ? CurrentItem->ModeInformationList().Count() : 0;
  c.SoundPowerRow.clear();
  QStringList titles;
  if (view == kViewLw || view == kViewPower) {
    for (int mode = 0; mode < modes; ++mode) {
      titles << QCoreApplication::translate("TWindResultForm", "模式") + QStringLiteral("  ") +
                    QString::number(mode) + QStringLiteral(" ") +
                    (view == kViewLw ? QStringLiteral("[dB(A)]") : QStringLiteral("kW"));
      c.SoundPowerRow.push_back(view == kViewLw);
    }
  } else if (view >= kFirstModeView && view - kFirstModeView < modes) {
    titles << LwTitle() << PowerTitle();
    c.SoundPowerRow = {true, false};
  }
  c.ListGrid->SetRowCount(static_cast<int>(titles.size()) + 1);
  for (int row = 1; row <= titles.size(); ++row) {
    c.ListGrid->SetCells(0, row, titles[row - 1]);
    const int mode = view >= kFirstModeView ? view - kFirstModeView : row - 1;
    const TModeInfo& info = CurrentItem->ModeInformationList()[mode];
    const bool soundPower = c.SoundPowerRow[static_cast<size_t>(row - 1)];
    for (int speed = kMinWindSpeed; speed <= kMaxWindSpeed; ++speed) {
      if (soundPower)
        c.ListGrid->SetFloats(speed, row, info.LwHubHeight()[speed]);
      else
        c.ListGrid->SetInts(speed, row, info.Power()[speed]);
    }
  }
  // Column 0 keeps its width unless the titles need more in this font.
  int width = kTitleColumnWidth;
  for (int row = 0; row < c.ListGrid->RowCount(); ++row)
    width = std::max(width, c.ListGrid->fontMetrics().horizontalAdvance(c.ListGrid->Cells(0, row)) +
                                kTitlePadding);
  c.ListGrid->SetColWidths(0, width);
  // Header and data rows, and room for the horizontal scroll bar.
  const int rowHeight = c.ListGrid->DefaultRowHeight();
  const int frame = 2 * c.ListGrid->frameWidth();
  const int full = (c.ListGrid->RowCount() + 1) * rowHeight + frame;
  c.ListGrid->setMaximumHeight(full);
  c.ListGrid->setMinimumHeight(std::min(full, (kMinTableRows + 2) * rowHeight + frame));
}

TPicture TWindResultForm::CurrentGraph() {
  // For the print dialog: the modes numbered as on paper.
  return ResultsChartPicture(Curves(), ChartSize(*FControls->Graph));
}

QString TWindResultForm::PrintedTxt() const {
  const int index = FControls->ViewBox->ItemIndex();
  // The views after Lw and power are the modes, numbered from 0 on the page.
  return index >= kFirstModeView ? ModeViewText(index - kFirstModeView + 1) : CurrentTxt();
}

QString TWindResultForm::CurrentTxt() const {
  const int index = FControls->ViewBox->ItemIndex();
  const QStringList items = FControls->ViewBox->Items();
  return index >= 0 && index < items.size() ? items[index] : QString();
}

const TTurbineInfo* TWindResultForm::Shown() const {
  return CurrentItem;
}
