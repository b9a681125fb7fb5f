#include "catalogue/ui/pages/measure_wind_result_form.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <span>

#include "catalogue/calc/decibel.h"
#include "catalogue/calc/evaluate_polynomial.h"
#include "catalogue/calc/wind_profile.h"
#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/ui/pages/chart_image.h"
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
// The fitted lines run from cut-in to cut-out speed, which the general page
// keeps within 0..50 m/s; a damaged file cannot make them longer.
constexpr int kMinFitSpeed = 0;
constexpr int kMaxFitSpeed = 50;

// Axes: wind speed in m/s, levels in dB.
constexpr double kMinAxisSpeed = kMinWindSpeed;
constexpr double kMaxAxisSpeed = kMaxWindSpeed;
constexpr double kMinAxisLevel = 0.0;
constexpr double kMaxAxisLevel = 150.0;
constexpr double kAxisLevelStep = 25.0;
// Each point series ends with one fixed point at 25 m/s, so that every
// series has a point to show in the legend's range.
constexpr double kExtraPointSpeed = 25.0;
constexpr double kExtraPointLevel = 20.0;
constexpr double kExtraBackgroundPointLevel = 35.0;
// Circles 3 px from the centre to the rim.
constexpr qreal kMarkerSize = 7.0;
constexpr int kChartMargin = 2;          // px
constexpr int kPageMargin = 4;           // px
constexpr qreal kChartFontScale = 0.85;  // of the page's font
// Size of the printed chart when the page has never been laid out, px.

const QColor kCorrectedColor(0xE0, 0xC0, 0x00);   // yellow, dark enough for white
const QColor kBackgroundColor(0x1F, 0x4F, 0xD8);  // blue
const QColor kHubHeightColor(0xD6, 0x27, 0x28);   // red
const QColor kLwColor(0x2C, 0xA0, 0x2C);          // green

QString TotalItemText() {
  return QStringLiteral("总") + QStringLiteral(" ") + QStringLiteral("[dB(A)]");
}

// The band's level of a point, or the energetic sum of its bands for the
// total (Band == size of Levels).
double BandOrTotal(const std::vector<double>& Levels, int Band) {
  if (Band >= static_cast<int>(Levels.size())) return TDecibel::Add(Levels);
  return Levels[static_cast<size_t>(Band)];
}

double Polynomial(const std::vector<std::vector<double>>& Fits, int Band, double X) {
  if (Band < 0 || Band >= static_cast<int>(Fits.size())) return 0.0;
  return EvaluatePolynomial(std::span<const double>(Fits[static_cast<size_t>(Band)]), X);
}
}  // namespace

struct TMeasureWindResultForm::TControls {
  QComboBox* ResFreqBox = nullptr;
  TveskGrid* ListGrid = nullptr;
  TveskGridDoubleEdit* LwLink = nullptr;  // owned by the grid
  QChartView* Graph = nullptr;
  QChart* Chart = nullptr;  // owned by Graph
  QValueAxis* BottomAxis = nullptr;
  QValueAxis* LeftAxis = nullptr;
  bool Filling = false;  // the band choice is being refilled
};

TMeasureWindResultForm::TMeasureWindResultForm(ICatalogueState& State, QWidget* Parent)
    : QWidget(Parent), FState(State), FControls(std::make_unique<TControls>()) {
  TControls& C = *FControls;
  C.ResFreqBox = new QComboBox(this);
  C.ResFreqBox->setObjectName(QStringLiteral("ResFreqBox"));
  C.ResFreqBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

  C.ListGrid = new TveskGrid(this);
  C.ListGrid->setObjectName(QStringLiteral("ListGrid"));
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
  Grid->SetCells(0, 0, QStringLiteral("V 水平轴 [m/s]"));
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
  // The page area is low: small margins and type, so that the plot and all
  // six legend entries fit.
  C.Chart->setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
  C.Chart->layout()->setContentsMargins(0, 0, 0, 0);
  C.Chart->setBackgroundRoundness(0);
  QFont Small = font();
  Small.setPointSizeF(Small.pointSizeF() * kChartFontScale);
  C.Chart->legend()->setAlignment(Qt::AlignRight);
  C.Chart->legend()->setFont(Small);
  C.BottomAxis = new QValueAxis(C.Chart);
  C.BottomAxis->setTitleText(QStringLiteral("风速 [m/s]"));
  C.BottomAxis->setRange(kMinAxisSpeed, kMaxAxisSpeed);
  C.BottomAxis->setTickCount(static_cast<int>(kMaxAxisSpeed - kMinAxisSpeed) + 1);  // step 1
  C.BottomAxis->setLabelFormat(QStringLiteral("%d"));
  C.BottomAxis->setTitleFont(Small);
  C.BottomAxis->setLabelsFont(Small);
  C.LeftAxis = new QValueAxis(C.Chart);
  C.LeftAxis->setRange(kMinAxisLevel, kMaxAxisLevel);
  C.LeftAxis->setTickCount(static_cast<int>((kMaxAxisLevel - kMinAxisLevel) / kAxisLevelStep) + 1);
  C.LeftAxis->setLabelFormat(QStringLiteral("%d"));
  C.LeftAxis->setTitleFont(Small);
  C.LeftAxis->setLabelsFont(Small);
  C.Chart->addAxis(C.BottomAxis, Qt::AlignBottom);
  C.Chart->addAxis(C.LeftAxis, Qt::AlignLeft);
  C.Graph = new QChartView(C.Chart, this);
  C.Graph->setObjectName(QStringLiteral("Graph"));
  C.Graph->setRenderHint(QPainter::Antialiasing);
  C.Graph->setRubberBand(QChartView::NoRubberBand);  // no zoom

  auto* Top = new QHBoxLayout;
  Top->addWidget(C.ResFreqBox);
  Top->addStretch(1);
  // The page area keeps only about 310 px: tight margins leave the chart
  // room for all its level labels.
  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
  Layout->setSpacing(kPageMargin);
  Layout->addLayout(Top);
  Layout->addWidget(Grid);
  Layout->addWidget(C.Graph, 1);

  connect(C.ResFreqBox, &QComboBox::currentIndexChanged, this, [this] {
    if (!FControls->Filling) DrawChart();
  });
}

TMeasureWindResultForm::~TMeasureWindResultForm() {
  // No redraw while the controls go.
  disconnect(FControls->ResFreqBox, nullptr, this, nullptr);
}

void TMeasureWindResultForm::DisplayItem(TTurbineInfo* Item) {
  TControls& C = *FControls;
  // 1. The band shown so far (none on a new page).
  const int Selected = C.ResFreqBox->currentIndex();
  // 2. One item per band and one for the total.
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
  // 3. The results per hub-height wind speed.
  for (int Speed = kMinWindSpeed; Speed <= kMaxWindSpeed; ++Speed) {
    if (MeasureItem != nullptr) {
      C.ListGrid->SetFloats(Speed, kLwRow, MeasureItem->Lw()[Speed]);
    } else {
      C.ListGrid->SetCells(Speed, kLwRow, kNoValueText);
    }
  }
  // 4. The same band again, or the total.
  const int Count = C.ResFreqBox->count();
  C.ResFreqBox->setCurrentIndex(Selected >= 0 && Selected < Count ? Selected : Count - 1);
  C.Filling = false;
  // 5.
  DrawChart();
}

void TMeasureWindResultForm::CleanForm() {
  FControls->Chart->removeAllSeries();
  FControls->LeftAxis->setTitleText(QString());
  // The chart has no right axis.
}

void TMeasureWindResultForm::SetReadonlyMode(bool Mode) {
  SetDirectChildrenEnabled(*this, Mode);
}

QImage TMeasureWindResultForm::CurrentGraph() {
  return ChartImage(*FControls->Graph);
}

QString TMeasureWindResultForm::CurrentTxt() const {
  return FControls->ResFreqBox->currentText();
}

void TMeasureWindResultForm::DrawChart() {
  TControls& C = *FControls;
  // 1.
  C.Chart->removeAllSeries();
  C.BottomAxis->setTickCount(static_cast<int>(kMaxAxisSpeed - kMinAxisSpeed) + 1);
  const int Band = C.ResFreqBox->currentIndex();
  if (MeasureItem == nullptr || Band < 0) return;
  const TTurbineMeasurementInformation& Entry = *MeasureItem;
  const int Bands = Entry.SpectrumSize();
  const bool Total = Band >= Bands;
  const bool WithBackground = Entry.NrOfValidBackgroundMeasurements() > 0;

  const auto AddSeries = [&C](QXYSeries* Series) {
    C.Chart->addSeries(Series);
    Series->attachAxis(C.BottomAxis);
    Series->attachAxis(C.LeftAxis);
  };
  const auto NewPoints = [](const QString& Name, const QColor& Color) {
    auto* Series = new QScatterSeries;
    Series->setName(Name);
    Series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    Series->setMarkerSize(kMarkerSize);
    Series->setColor(Color);
    Series->setBorderColor(Color);
    return Series;
  };
  const auto NewLine = [](const QString& Name, const QColor& Color) {
    auto* Series = new QLineSeries;
    Series->setName(Name);
    Series->setColor(Color);
    return Series;
  };
  const QString Unit = QStringLiteral(" ") + QStringLiteral("[dB(A)]");

  // 2. The measured points after background correction.
  auto* Corrected = NewPoints(QStringLiteral("修正 Lp") + Unit, kCorrectedColor);
  for (const auto& Point : Entry.MeasurementList()) {
    Corrected->append(Point->V10(), BandOrTotal(Point->CorrectedLw(), Band));
  }
  Corrected->append(kExtraPointSpeed, kExtraPointLevel);
  AddSeries(Corrected);

  // 3. The background points.
  if (WithBackground) {
    auto* Background = NewPoints(QStringLiteral("背景 Lp") + Unit, kBackgroundColor);
    for (const auto& Point : Entry.BackgroundList()) {
      Background->append(Point->V10(), BandOrTotal(Point->LwSpectrum(), Band));
    }
    Background->append(kExtraPointSpeed, kExtraBackgroundPointLevel);
    AddSeries(Background);
  }

  // 4. The measured points at their hub-height wind speed (logarithmic
  // profile; an undefined profile leaves them out).
  auto* HubHeight = NewPoints(QStringLiteral("水平轴的高度 Lp") + Unit, kHubHeightColor);
  if (WindProfileDefined(Entry.HubHeight(), Entry.Roughness())) {
    const double Factor = WindProfileFactor(Entry.HubHeight(), Entry.Roughness());
    for (const auto& Point : Entry.MeasurementList()) {
      HubHeight->append(Point->V10() * Factor, BandOrTotal(Point->CorrectedLw(), Band));
    }
  }
  HubHeight->append(kExtraPointSpeed, kExtraPointLevel);
  AddSeries(HubHeight);

  // 5. The evaluated sound power, per band with the relative spectrum.
  auto* Lw = NewPoints(
      QStringLiteral("Lw") + QStringLiteral(" ") + QStringLiteral("轴的高度") + Unit, kLwColor);
  const std::vector<double>& Spectrum = Entry.Spectrum();
  const double Relative = !Total && Band < static_cast<int>(Spectrum.size())
                              ? Spectrum[static_cast<size_t>(Band)]
                              : 0.0;
  for (int Speed = kMinWindSpeed; Speed <= kMaxWindSpeed; ++Speed) {
    if (Entry.Lw()[Speed] > 0) Lw->append(Speed, Entry.Lw()[Speed] + Relative);
  }
  AddSeries(Lw);

  // 6. The background fit against V10.
  const int CutIn = std::max(Entry.CutInSpeed(), kMinFitSpeed);
  const int CutOut = std::min(Entry.CutOutSpeed(), kMaxFitSpeed);
  if (WithBackground) {
    auto* BackgroundFit = NewLine(QStringLiteral("多项式的背景 Lp"), kBackgroundColor);
    for (int Speed = CutIn; Speed <= CutOut; ++Speed) {
      BackgroundFit->append(Speed, Polynomial(Entry.BGResVector(), Band, Speed));
    }
    AddSeries(BackgroundFit);
  }

  // 7. The fit against hub-height speed, held flat beyond the highest
  // measured speed.
  auto* Fit = NewLine(QStringLiteral("多项式的Lp"), kHubHeightColor);
  const int VMax = Entry.GetVMax();
  for (int Speed = CutIn; Speed <= CutOut; ++Speed) {
    const double At = VMax > 0 && Speed > VMax ? VMax : Speed;
    Fit->append(Speed, Polynomial(Entry.ResVector(), Band, At));
  }
  AddSeries(Fit);

  // 8.
  C.LeftAxis->setTitleText(QStringLiteral("Lp") + QStringLiteral(" & ") + QStringLiteral("Lw") +
                           QStringLiteral("  ") + QStringLiteral("[dB(A)]"));
}
