#include "catalogue/print/qt/results_chart_renderer.h"

#include "catalogue/print/qt/chart_art.h"
#include "catalogue/print/qt/results_chart_painter.h"
#include "catalogue/print/results_chart_drawing.h"

#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGuiApplication>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "catalogue/calc/axis_ticks.h"
#include "catalogue/model/model_constants.h"
#include "common/qt_text/qt_text.h"

namespace {

class TResultsChartTexts {
  Q_DECLARE_TR_FUNCTIONS(TResultsChartTexts)

 public:
  static QString Mode(int Number) {
    return tr("模式") + QStringLiteral(" ") + QString::number(Number);
  }
  static QString Level(const QString& What) { return What + QStringLiteral(" [dB(A)]"); }
  static QString Curve(TCurveRole Role) {
    switch (Role) {
      case crNoise:
        return tr("噪声");
      case crPower:
        return tr("功率");
      case crCorrectedLevels:
        return Level(tr("修正 Lp"));
      case crBackgroundLevels:
        return Level(tr("背景 Lp"));
      case crHubHeightLevels:
        return Level(tr("水平轴的高度 Lp"));
      case crSoundPower:
        return Level(QStringLiteral("Lw ") + tr("轴的高度"));
      case crBackgroundFit:
        return tr("多项式的背景 Lp");
      case crLevelFit:
        return tr("多项式的Lp");
      case crModeSoundPower:
      case crModePower:
        break;
    }
    return {};
  }
  static QString Axis(TAxisQuantity Quantity) {
    switch (Quantity) {
      case aqSoundPower:
        return QStringLiteral("Lw  [dB(A)]");
      case aqPower:
        return tr("功率") + QStringLiteral(" kW");
      case aqLevels:
        return QStringLiteral("Lp & Lw  [dB(A)]");
      case aqNone:
        break;
    }
    return {};
  }
  static QString Speed() { return tr("风速 [m/s]"); }
};

constexpr int kLineWidth = 2;       // px
constexpr qreal kMarkerSize = 7.0;  // px; circles 3 px from the centre to the rim
constexpr int kChartMargin = 2;     // px
constexpr qreal kChartFontScale = 0.85;  // of the window's type (ResultsChartFont)

QColor CurveColor(const TResultsCurve& Curve) {
  return QColor::fromRgb(static_cast<QRgb>(ResultsCurveColor(Curve)));
}

QString LabelFormat(TAxisQuantity Quantity) {
  switch (Quantity) {
    case aqSoundPower:
      return QStringLiteral("%.1f");
    case aqPower:
      return QStringLiteral("%.0f");
    case aqLevels:
    case aqNone:
      break;
  }
  return QStringLiteral("%d");
}

QValueAxis* NewAxis(QChart& Chart, Qt::Alignment Alignment) {
  auto* axis = new QValueAxis(&Chart);
  axis->setTitleFont(ResultsChartFont());
  axis->setLabelsFont(ResultsChartFont());
  Chart.addAxis(axis, Alignment);
  return axis;
}

// The ticks a chart Height px high shows with labels in Axis' font.
int MaxTicksFor(const QValueAxis& Axis, qreal Height) {
  return ResultsChartMaxTicks(QFontMetricsF(Axis.labelsFont()).height(), Height);
}

// Round ticks inside Min..Max (a range that has ticks), as many as a chart
// Height px high shows.
void FitTicks(QValueAxis& Axis, double Min, double Max, qreal Height) {
  const TAxisTicks ticks = ChooseAxisTicks(Min, Max, MaxTicksFor(Axis, Height));
  Axis.setTickAnchor(ticks.First);
  Axis.setTickInterval(ticks.Step);
  Axis.setLabelFormat(QStringLiteral("%.%1f").arg(ticks.Decimals));
}

QValueAxis* ValueAxis(QChart& Chart, const TChartAxis& Data, Qt::Alignment Alignment) {
  QValueAxis* axis = NewAxis(Chart, Alignment);
  axis->setVisible(Data.Quantity != aqNone);
  if (Data.Quantity == aqNone) return axis;
  axis->setTitleText(TResultsChartTexts::Axis(Data.Quantity));
  axis->setLabelFormat(LabelFormat(Data.Quantity));
  axis->setRange(Data.Min, Data.Max);
  if (Data.Step > 0) {
    axis->setTickCount(static_cast<int>((Data.Max - Data.Min) / Data.Step) + 1);
    return axis;
  }
  // The range stays the outer bound; the ticks stand on round values inside
  // it, as many as the chart's height leaves room for: now, and whenever the
  // plot changes size (a chart filled before it is laid out, a window resized).
  const double min = Data.Min;
  const double max = Data.Max;
  if (ChooseAxisTicks(min, max).Step <= 0) return axis;
  axis->setTickType(QValueAxis::TicksDynamic);
  FitTicks(*axis, min, max, Chart.size().height());
  QObject::connect(&Chart, &QChart::plotAreaChanged, axis,
                   [&Chart, axis, min, max] { FitTicks(*axis, min, max, Chart.size().height()); });
  return axis;
}

QXYSeries* NewSeries(const TResultsCurve& Curve, int FirstModeNumber) {
  const QColor color = CurveColor(Curve);
  QXYSeries* series = nullptr;
  if (Curve.Line) {
    series = new QLineSeries;
    series->setPen(QPen(color, kLineWidth));
    // The product charts mark every value; the fitted lines are plain.
    series->setPointsVisible(Curve.Role == crModeSoundPower || Curve.Role == crModePower ||
                             Curve.Role == crNoise || Curve.Role == crPower);
  } else {
    auto* points = new QScatterSeries;
    points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    points->setMarkerSize(kMarkerSize);
    points->setBorderColor(color);
    series = points;
  }
  series->setColor(color);
  series->setName(ResultsCurveName(Curve, FirstModeNumber));
  for (const TCurvePoint& point : Curve.Points) series->append(point.Speed, point.Value);
  // A point that only holds the axes open is drawn without a marker.
  for (int i = 0; i < static_cast<int>(Curve.Points.size()); ++i)
    if (Curve.Points[static_cast<size_t>(i)].Placeholder)
      series->setPointConfiguration(i, QXYSeries::PointConfiguration::Visibility, false);
  return series;
}

}  // namespace

QFont ResultsChartFont() {
  QFont font = QGuiApplication::font();
  font.setPointSizeF(font.pointSizeF() * kChartFontScale);
  return font;
}

QString ResultsCurveName(const TResultsCurve& Curve, int FirstModeNumber) {
  if (Curve.Role == crModeSoundPower || Curve.Role == crModePower)
    return TResultsChartTexts::Mode(Curve.Mode + FirstModeNumber);
  return TResultsChartTexts::Curve(Curve.Role);
}

void SetupResultsChart(QChart& Chart) {
  Chart.setTitle(QString());
  Chart.legend()->setAlignment(Qt::AlignRight);
  Chart.legend()->setFont(ResultsChartFont());
  // The page area is low: the plot gets every pixel the chart can spare.
  Chart.setMargins(QMargins(kChartMargin, kChartMargin, kChartMargin, kChartMargin));
  Chart.layout()->setContentsMargins(0, 0, 0, 0);
  Chart.setBackgroundRoundness(0);
}

void FillResultsChart(QChart& Chart, const TResultsChart& Data) {
  Chart.removeAllSeries();
  for (QAbstractAxis* axis : Chart.axes()) {
    Chart.removeAxis(axis);
    delete axis;
  }
  QValueAxis* bottom = NewAxis(Chart, Qt::AlignBottom);
  bottom->setTitleText(TResultsChartTexts::Speed());
  bottom->setRange(kMinWindSpeed, kMaxWindSpeed);
  bottom->setTickCount(kWindSpeedCount);  // a label at every m/s
  bottom->setLabelFormat(QStringLiteral("%d"));
  QValueAxis* left = ValueAxis(Chart, Data.Left, Qt::AlignLeft);
  QValueAxis* right = ValueAxis(Chart, Data.Right, Qt::AlignRight);
  for (const TResultsCurve& curve : Data.Curves) {
    QXYSeries* series = NewSeries(curve, Data.FirstModeNumber);
    Chart.addSeries(series);
    series->attachAxis(bottom);
    series->attachAxis(curve.RightAxis ? right : left);
  }
}

TResultsChartLabels ResultsChartLabels(const TResultsChart& Data) {
  // The window's chart shows its texts as HTML, which folds runs of spaces.
  const auto shown = [](const QString& Text) { return ToU16(Text.simplified()); };
  TResultsChartLabels texts;
  texts.Speed = shown(TResultsChartTexts::Speed());
  texts.Left = shown(TResultsChartTexts::Axis(Data.Left.Quantity));
  texts.Right = shown(TResultsChartTexts::Axis(Data.Right.Quantity));
  for (const TResultsCurve& curve : Data.Curves)
    texts.CurveNames.push_back(shown(ResultsCurveName(curve, Data.FirstModeNumber)));
  return texts;
}

TPicture ResultsChartPicture(const TResultsChart& Data, QSize Size) {
  if (Size.width() <= 0 || Size.height() <= 0) Size = kResultsChartDefaultSize;
  // Laid out once, here, in the chart's own primitives; the page paints
  // them wherever and as often as it is drawn.
  // The measure and its shaped labels are shared by every chart.
  std::shared_ptr<const TQtChartTextMeasure> measure = SharedChartTextMeasure(ResultsChartFont());
  const TResultsChart paper = OnPaper(Data);
  auto drawing = std::make_shared<const TResultsChartDrawing>(LayOutResultsChart(
      paper, ResultsChartLabels(paper), Size.width(), Size.height(), *measure));
  return ChartPicture([drawing, measure](QPainter& Painter, QSize) {
    PaintChartDrawing(Painter, *drawing, *measure);
  }, Size);
}

TResultsChartDrawing PrintedResultsChartLayout(const TResultsChart& Data, QSize Size) {
  if (Size.width() <= 0 || Size.height() <= 0) Size = kResultsChartDefaultSize;
  const TResultsChart paper = OnPaper(Data);
  return LayOutResultsChart(paper, ResultsChartLabels(paper), Size.width(), Size.height(),
                            *SharedChartTextMeasure(ResultsChartFont()));
}

TResultsChart OnPaper(TResultsChart Data) {
  // The report's tables number the modes from 1.
  Data.FirstModeNumber = 1;
  return Data;
}
