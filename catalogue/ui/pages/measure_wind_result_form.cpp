#include "catalogue/ui/pages/measure_wind_result_form.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLegend>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/print/qt/results_chart_renderer.h"
#include "catalogue/ui/pages/chart_enlarger.h"
#include "catalogue/ui/pages/chart_export_menu.h"
#include "catalogue/ui/pages/chart_legend.h"
#include "catalogue/ui/pages/chart_size.h"
#include "catalogue/ui/pages/point_grid_texts.h"
#include "controls/vesk_grid.h"

namespace {
// The table: the row titles, then one column per hub-height wind speed.
constexpr int kTableColumns = kWindSpeedCount + 1;
constexpr int kTableRows = 2;
constexpr int kLwRow = 1;
constexpr int kTitleColumnWidth = 64;  // px
constexpr int kSpeedColumnWidth = 48;  // px
constexpr int kCellPadding = 12;       // px around a cell's text
constexpr double kMinLevel = 0.0;      // dB
constexpr double kMaxLevel = 200.0;    // dB
constexpr int kLwDecimals = 1;
constexpr int kPageMargin = 4;  // px

QString TotalItemText() {
  return QCoreApplication::translate("TMeasureWindResultForm", "总") + QStringLiteral(" ") +
         QStringLiteral("[dB(A)]");
}

}  // namespace

struct TMeasureWindResultForm::TControls {
  QComboBox* ResFreqBox = nullptr;
  TveskGrid* ListGrid = nullptr;
  TveskGridDoubleEdit* LwLink = nullptr;  // owned by the grid
  QChartView* Graph = nullptr;
  QChart* Chart = nullptr;  // owned by Graph
  TChartLegend* Legend = nullptr;
  bool Filling = false;  // the band choice is being refilled
};

TMeasureWindResultForm::TMeasureWindResultForm(TCatalogueDocument& Document, QWidget* Parent)
    : QWidget(Parent), FControls(std::make_unique<TControls>()) {
  TControls& C = *FControls;
  C.ResFreqBox = new QComboBox(this);
  C.ResFreqBox->setObjectName(QStringLiteral("ResFreqBox"));
  C.ResFreqBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  C.ListGrid = new TveskGrid(this);
  C.ListGrid->setObjectName(QStringLiteral("ListGrid"));
  C.ListGrid->setAccessibleName(QCoreApplication::translate("TMeasureWindResultForm", "结果"));
  TveskGrid* Grid = C.ListGrid;
  Grid->SetColCount(kTableColumns);
  Grid->SetRowCount(kTableRows);
  Grid->SetEditing(false);
  C.LwLink = new TveskGridDoubleEdit(Grid);
  C.LwLink->SetMinValue(kMinLevel);
  C.LwLink->SetMaxValue(kMaxLevel);
  C.LwLink->SetEmptyValue(kNoValue);
  C.LwLink->SetEmptyString(kNoValueText);
  C.LwLink->SetNumberOfDecimals(kLwDecimals);
  Grid->OnGetEditLink = [Link = C.LwLink](int ACol, int ARow) -> TveskGridEditLink* {
    return ARow == kLwRow && ACol >= 1 ? Link : nullptr;
  };
  Grid->SetCells(0, 0, QCoreApplication::translate("TMeasureWindResultForm", "V 水平轴 [m/s]"));
  Grid->SetCells(0, kLwRow,
                 QStringLiteral("Lw ") + QStringLiteral(" ") + QStringLiteral("[dB(A)]"));
  // At least 64 px, and wide enough for the row titles in the font in use.
  const QFontMetrics Metrics = Grid->fontMetrics();
  Grid->SetColWidths(
      0, std::max({kTitleColumnWidth, Metrics.horizontalAdvance(Grid->Cells(0, 0)) + kCellPadding,
                   Metrics.horizontalAdvance(Grid->Cells(0, kLwRow)) + kCellPadding}));
  for (int Speed = kMinWindSpeed; Speed <= kMaxWindSpeed; ++Speed) {
    Grid->SetCells(Speed, 0, QString::number(Speed));
    if (QTableWidgetItem* Item = Grid->item(0, Speed)) {
      Item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Grid->SetCells(Speed, kLwRow, kNoValueText);
    Grid->SetColWidths(Speed, kSpeedColumnWidth);
  }
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Both rows and a horizontal scroll bar when the columns do not fit.
  Grid->setFixedHeight(kTableRows * Grid->DefaultRowHeight() + 2 * Grid->frameWidth() +
                       Grid->horizontalScrollBar()->sizeHint().height());

  C.Chart = new QChart;
  SetupResultsChart(*C.Chart);
  // The legend stands beside the chart, where it has room for every series.
  C.Chart->legend()->hide();
  C.Legend = new TChartLegend(this);
  C.Graph = new QChartView(C.Chart, this);
  C.Graph->setObjectName(QStringLiteral("Graph"));
  C.Graph->setRenderHint(QPainter::Antialiasing);
  C.Graph->setRubberBand(QChartView::NoRubberBand);  // no zoom
  // The chart drawn anew from its data, for export and for its own window.
  const TChartFiller fill = [this](QChart& Chart) {
    SetupResultsChart(Chart);
    FillResultsChart(Chart, Curves());
  };
  new TChartExportMenu(*C.Graph, fill, [this] { return CurrentTxt(); });
  auto* Enlarger = new TChartEnlarger(*C.Graph, fill, [this] { return CurrentTxt(); });

  auto* Top = new QHBoxLayout;
  Top->addWidget(C.ResFreqBox);
  Top->addStretch(1);
  Top->addWidget(Enlarger->CreateButton(this));
  // The page area keeps only about 310 px: tight margins leave the chart
  // room for all its level labels.
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  Layout->setSpacing(kPageMargin);
  Layout->addLayout(Top);
  Layout->addWidget(Grid);
  auto* ChartRow = new QHBoxLayout;
  ChartRow->setSpacing(0);
  ChartRow->addWidget(C.Graph, 1);
  ChartRow->addWidget(C.Legend);
  Layout->addLayout(ChartRow, 1);

  connect(C.ResFreqBox, &QComboBox::currentIndexChanged, this, [this] {
    if (!FControls->Filling) DrawChart();
  });
  ShowChangesOf(Document, this);
}

TMeasureWindResultForm::~TMeasureWindResultForm() {
  // No redraw while the controls go.
  disconnect(FControls->ResFreqBox, nullptr, this, nullptr);
}

void TMeasureWindResultForm::DisplayItem(TTurbineInfo* Item) {
  TControls& C = *FControls;
  // The band shown so far; another entry starts at the total.
  const int Selected = Item == MeasureItem ? C.ResFreqBox->currentIndex() : -1;
  // One item per band and one for the total.
  MeasureItem = dynamic_cast<TTurbineMeasurementInformation*>(Item);
  C.Filling = true;
  C.ResFreqBox->clear();
  if (MeasureItem != nullptr) {
    for (const double Frequency : MeasureItem->FreqSpectrum()) {
      C.ResFreqBox->addItem(BandFrequencyText(Frequency) + QStringLiteral(" ") +
                            QStringLiteral("Hz"));
    }
    C.ResFreqBox->addItem(TotalItemText());
    C.ResFreqBox->setMaxVisibleItems(C.ResFreqBox->count());
  }
  // The results per hub-height wind speed.
  for (int Speed = kMinWindSpeed; Speed <= kMaxWindSpeed; ++Speed) {
    if (MeasureItem != nullptr) {
      C.ListGrid->SetFloats(Speed, kLwRow, MeasureItem->Lw()[Speed]);
    } else {
      C.ListGrid->SetCells(Speed, kLwRow, kNoValueText);
    }
  }
  // The same band again, or the total.
  const int Count = C.ResFreqBox->count();
  C.ResFreqBox->setCurrentIndex(Selected >= 0 && Selected < Count ? Selected : Count - 1);
  C.Filling = false;
  DrawChart();
}

void TMeasureWindResultForm::CleanForm() {
  ShowChart(TResultsChart{});
}

void TMeasureWindResultForm::SetReadonlyMode(bool Mode) {
  SetDirectChildrenEnabled(*this, Mode);
}

TPicture TMeasureWindResultForm::CurrentGraph() {
  // For the print dialog: the modes numbered as on paper.
  return ResultsChartPicture(Curves(), ChartSize(*FControls->Graph));
}

QString TMeasureWindResultForm::CurrentTxt() const {
  return FControls->ResFreqBox->currentText();
}

TResultsChart TMeasureWindResultForm::Curves() const {
  const int Band = FControls->ResFreqBox->currentIndex();
  if (MeasureItem == nullptr || Band < 0) return {};
  return MeasurementResultsChart(*MeasureItem, Band);
}

void TMeasureWindResultForm::DrawChart() {
  ShowChart(Curves());
}

void TMeasureWindResultForm::ShowChart(const TResultsChart& Data) {
  FillResultsChart(*FControls->Chart, Data);
  FControls->Legend->ShowSeriesOf(*FControls->Chart);
}

const TTurbineInfo* TMeasureWindResultForm::Shown() const {
  return MeasureItem;
}
