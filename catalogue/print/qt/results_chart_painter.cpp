#include "catalogue/print/qt/results_chart_painter.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRawFont>
#include <QTextLayout>
#include <memory>
#include <vector>

#include "common/qt_text/qt_text.h"

namespace {

constexpr qreal kChartPixelsPerInch = 96.0;
// A marker is drawn as a dot: a stroke this short (px) with round caps as
// wide as the marker, one move and one line in the page's path instead of
// the four curves of a circle.
constexpr qreal kDotLength = 1.0 / 64;

// A device of the chart's resolution to measure and shape on.
QPaintDevice* ChartResolution() {
  static QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    const int perMetre = qRound(kChartPixelsPerInch / 0.0254);
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    return image;
  }();
  return &device;
}

QColor ToQColor(TChartColor Color) {
  return QColor::fromRgb(static_cast<QRgb>(Color));
}

QPointF ToQPoint(const TChartPoint& Point) {
  return {Point.X, Point.Y};
}

QPainterPath LinesPath(const std::vector<TChartLine>& Lines) {
  QPainterPath path;
  for (const TChartLine& line : Lines) {
    path.moveTo(ToQPoint(line.From));
    path.lineTo(ToQPoint(line.To));
  }
  return path;
}

// The glyphs of many texts merged into one run per font.
class TGlyphBatch {
 public:
  void Add(const QList<QGlyphRun>& Runs, QPointF Baseline) {
    for (const QGlyphRun& run : Runs) {
      TMerged& merged = Of(run.rawFont());
      merged.Glyphs += run.glyphIndexes();
      for (const QPointF& position : run.positions()) merged.Positions << position + Baseline;
    }
  }
  void Draw(QPainter& Painter) const {
    for (const TMerged& merged : FRuns) {
      QGlyphRun run;
      run.setRawFont(merged.Font);
      run.setGlyphIndexes(merged.Glyphs);
      run.setPositions(merged.Positions);
      Painter.drawGlyphRun(QPointF(0, 0), run);
    }
  }

 private:
  struct TMerged {
    QRawFont Font;
    QList<quint32> Glyphs;
    QList<QPointF> Positions;
  };
  TMerged& Of(const QRawFont& Font) {
    for (TMerged& merged : FRuns)
      if (merged.Font == Font) return merged;
    FRuns.push_back({Font, {}, {}});
    return FRuns.back();
  }
  std::vector<TMerged> FRuns;  // few: the chart's font and a fallback for Chinese
};

void DrawSeries(QPainter& Painter, const TChartSeriesDrawing& Series) {
  const QColor colour = ToQColor(Series.Color);
  if (Series.LineWidth > 0 && Series.Line.size() > 1) {
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(Series.Line.size()));
    for (const TChartPoint& point : Series.Line) line << ToQPoint(point);
    Painter.setPen(QPen(colour, Series.LineWidth));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPolyline(line);
  }
  if (Series.MarkerDiameter > 0 && !Series.Markers.empty()) {
    QPainterPath dots;
    for (const TChartPoint& point : Series.Markers) {
      dots.moveTo(point.X - kDotLength / 2, point.Y);
      dots.lineTo(point.X + kDotLength / 2, point.Y);
    }
    // The circle and its 1 px rim in the same colour.
    Painter.setPen(QPen(colour, Series.MarkerDiameter + 1.0, Qt::SolidLine, Qt::RoundCap));
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPath(dots);
  }
}

}  // namespace

TQtChartTextMeasure::TQtChartTextMeasure(const QFont& Font)
    : FFont(Font), FMetrics(FFont, ChartResolution()) {}

double TQtChartTextMeasure::Width(std::u16string_view Text) const {
  const std::lock_guard lock(FLock);
  const std::u16string key(Text);
  if (const auto found = FWidths.find(key); found != FWidths.end()) return found->second;
  return FWidths.emplace(key, FMetrics.horizontalAdvance(ToQString(Text))).first->second;
}

QList<QGlyphRun> TQtChartTextMeasure::GlyphRuns(std::u16string_view Text) const {
  const std::lock_guard lock(FLock);
  const std::u16string key(Text);
  if (const auto found = FRuns.find(key); found != FRuns.end()) return found->second;
  QTextLayout layout(ToQString(Text), FFont, ChartResolution());
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  QList<QGlyphRun> runs = layout.glyphRuns();
  // From the layout's top to the start of the baseline.
  const QPointF baseline(0, line.isValid() ? line.ascent() : FMetrics.ascent());
  for (QGlyphRun& run : runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& position : positions) position -= baseline;
    run.setPositions(positions);
  }
  return FRuns.emplace(key, std::move(runs)).first->second;
}

namespace {

struct TSharedMeasure {
  std::mutex Lock;
  std::shared_ptr<const TQtChartTextMeasure> Measure;  // null until asked for
};

TSharedMeasure& SharedMeasure() {
  static TSharedMeasure shared;
  return shared;
}

// The shaped glyphs hold font engines of the application's font database:
// they go with the application, not after it.
void DropSharedMeasure() {
  TSharedMeasure& shared = SharedMeasure();
  const std::lock_guard guard(shared.Lock);
  shared.Measure.reset();
}

}  // namespace

std::shared_ptr<const TQtChartTextMeasure> SharedChartTextMeasure(const QFont& Font) {
  TSharedMeasure& shared = SharedMeasure();
  const std::lock_guard guard(shared.Lock);
  if (shared.Measure == nullptr || !(shared.Measure->Font() == Font)) {
    if (shared.Measure == nullptr) qAddPostRoutine(DropSharedMeasure);
    shared.Measure = std::make_shared<const TQtChartTextMeasure>(Font);
  }
  return shared.Measure;
}

void PaintChartDrawing(QPainter& Painter, const TResultsChartDrawing& Drawing,
                       const TQtChartTextMeasure& Measure) {
  Painter.save();
  Painter.setRenderHint(QPainter::Antialiasing);
  Painter.setBrush(Qt::NoBrush);
  Painter.setPen(QPen(ToQColor(kChartGridColor), 1.0));
  Painter.drawPath(LinesPath(Drawing.Grid));
  Painter.setPen(QPen(ToQColor(kChartAxisColor), 1.0));
  Painter.drawPath(LinesPath(Drawing.Axes));

  Painter.save();
  const TChartRect& plot = Drawing.Plot;
  Painter.setClipRect(QRectF(plot.Left, plot.Top, plot.Width, plot.Height), Qt::IntersectClip);
  for (const TChartSeriesDrawing& series : Drawing.Series) DrawSeries(Painter, series);
  Painter.restore();

  for (const TChartLegendItem& entry : Drawing.Legend) {
    Painter.setPen(QPen(ToQColor(kChartLegendBorderColor), 1.0));
    Painter.setBrush(ToQColor(entry.Color));
    Painter.drawRect(
        QRectF(entry.Swatch.Left, entry.Swatch.Top, entry.Swatch.Width, entry.Swatch.Height));
  }

  // The level texts in one batch; the upright titles each turned on their own.
  Painter.setPen(ToQColor(kChartTextColor));
  Painter.setBrush(Qt::NoBrush);
  TGlyphBatch level;
  const auto add = [&](const TChartText& Text) {
    if (Text.Text.empty()) return;
    if (!Text.Vertical) {
      level.Add(Measure.GlyphRuns(Text.Text), ToQPoint(Text.At));
      return;
    }
    Painter.save();
    Painter.translate(ToQPoint(Text.At));
    Painter.rotate(-90.0);  // reads upwards
    TGlyphBatch upright;
    upright.Add(Measure.GlyphRuns(Text.Text), QPointF(0, 0));
    upright.Draw(Painter);
    Painter.restore();
  };
  for (const TChartText& text : Drawing.Texts) add(text);
  for (const TChartLegendItem& entry : Drawing.Legend) add(entry.Name);
  level.Draw(Painter);
  Painter.restore();
}
