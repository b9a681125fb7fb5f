/*
 * Turns comparison series into line charts on a QChart that the caller supplies. Both fillers work
 * in the same order: style the chart, add the horizontal axis, build the lines while tracking the
 * lowest and highest level, make the level axis from those limits, and finally add the lines and
 * attach them to both axes. Missing values leave no point and do not affect the range.
 */
#include "catalogue/print/qt/comparison_charts.h"

#include <QCategoryAxis>
#include <QChart>
#include <QCoreApplication>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "catalogue/calc/axis_ticks.h"
#include "catalogue/print/qt/results_chart_renderer.h"

namespace {

// The class name is the translation context of these texts, so renaming the class detaches them
// from their translations.
class TComparisonChartTexts {
  Q_DECLARE_TR_FUNCTIONS(TComparisonChartTexts)

 public:
  static QString HubSpeed() { return tr("轮毂高度的风速 [m/s]"); }
  static QString TenMetreSpeed() { return tr("10 米高度的风速 [m/s]"); }
  static QString Frequency() { return tr("频率 [Hz]"); }
  static QString RelativeLevel() { return tr("相对频谱 [dB]"); }
};

constexpr int kLineWidth = 2;  // px

// Distinct colours for up to ten series, then again from the first.
QColor SeriesColor(size_t Index) {
  static const std::array<QColor, 10> colours = {
      QColor(0x1F, 0x77, 0xB4), QColor(0xD6, 0x27, 0x28), QColor(0x2C, 0xA0, 0x2C),
      QColor(0xFF, 0x7F, 0x0E), QColor(0x94, 0x67, 0xBD), QColor(0x8C, 0x56, 0x4B),
      QColor(0xE3, 0x77, 0xC2), QColor(0x7F, 0x7F, 0x7F), QColor(0xBC, 0xBD, 0x22),
      QColor(0x17, 0xBE, 0xCF)};
  return colours[Index % colours.size()];
}

// The line has no owner until a filler hands it to the chart with addSeries.
QLineSeries* NewLine(const QString& Name, size_t Index) {
  auto* line = new QLineSeries;
  line->setName(Name);
  line->setPen(QPen(SeriesColor(Index), kLineWidth));
  line->setColor(SeriesColor(Index));
  return line;
}

// A value axis over the values of the lines (with a margin of 1 dB), ticks
// on round values.
QValueAxis* LevelAxis(QChart& Chart, double Min, double Max, const QString& Title) {
  auto* axis = new QValueAxis(&Chart);
  // With no point drawn the limits arrive as +infinity and -infinity, so 0 and 1 stand in, which
  // the margin below widens to -1 and 2. Levels from 98.3 to 105.6 ask for 97 to 107.
  if (!(Min <= Max)) Min = 0, Max = 1;
  const TAxisTicks ticks = ChooseAxisTicks(std::floor(Min) - 1, std::ceil(Max) + 1);
  axis->setRange(ticks.Min, ticks.Max);
  // Without a positive step the axis keeps its default ticks and label format.
  if (ticks.Step > 0) {
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(ticks.First);
    axis->setTickInterval(ticks.Step);
    axis->setLabelFormat(QStringLiteral("%.") + QString::number(ticks.Decimals) +
                         QStringLiteral("f"));
  }
  axis->setTitleText(Title);
  Chart.addAxis(axis, Qt::AlignLeft);
  return axis;
}

// Octaves from 31.5 Hz: the position of a band on the frequency axis.
double OctavePosition(double Hz) {
  // Each doubling moves one unit, which spaces octaves evenly: 31.5 Hz lies at 0, 63 Hz at 1 and
  // 8000 Hz at about 7.99.
  return std::log2(Hz / 31.5);
}

QString FrequencyLabel(double Hz) {
  return Hz >= 1000 ? QString::number(Hz / 1000) + QStringLiteral("k") : QString::number(Hz);
}

}  // namespace

void FillComparisonLwChart(QChart& Chart, const std::vector<TComparisonSeries>& Series,
                           bool At10m) {
  SetupResultsChart(Chart);
  auto* speed = new QValueAxis(&Chart);
  speed->setRange(kMinWindSpeed, kMaxWindSpeed);
  // A label at every other m/s: the chart shares its width with the table,
  // and 25 labels would be cut to "…".
  speed->setTickType(QValueAxis::TicksDynamic);
  speed->setTickAnchor(kMinWindSpeed);
  speed->setTickInterval(2);
  speed->setLabelFormat(QStringLiteral("%d"));
  speed->setTitleText(At10m ? TComparisonChartTexts::TenMetreSpeed()
                            : TComparisonChartTexts::HubSpeed());
  Chart.addAxis(speed, Qt::AlignBottom);
  double min = HUGE_VAL, max = -HUGE_VAL;
  std::vector<QLineSeries*> lines;
  for (size_t i = 0; i < Series.size(); ++i) {
    QLineSeries* line = NewLine(QString::fromStdU16String(ComparisonSeriesName(Series[i])), i);
    for (int v = kMinWindSpeed; v <= kMaxWindSpeed; ++v) {
      const double lw = Series[i].Lw[v];
      // The negated comparison skips NaN as well; the line then joins the points on either side of
      // the gap.
      if (!(lw > kNoValue)) continue;
      line->append(v, lw);
      min = std::min(min, lw);
      max = std::max(max, lw);
    }
    lines.push_back(line);
  }
  QValueAxis* level = LevelAxis(Chart, min, max, QStringLiteral("Lw [dB(A)]"));
  for (QLineSeries* line : lines) {
    // A series must belong to the chart before an axis can be attached to it; addSeries also
    // passes its ownership to the chart.
    Chart.addSeries(line);
    line->attachAxis(speed);
    line->attachAxis(level);
  }
}

void FillComparisonSpectraChart(QChart& Chart, const std::vector<TComparisonSeries>& Series) {
  SetupResultsChart(Chart);
  // The band axis: octave positions, labelled at every octave band.
  auto* bands = new QCategoryAxis(&Chart);
  // Puts each label at its band's position; by default a category axis centres it between two
  // category limits.
  bands->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  std::set<double> frequencies;
  for (const TComparisonSeries& s : Series)
    frequencies.insert(s.Frequencies.begin(), s.Frequencies.end());
  // The set is sorted, so its ends are the lowest and highest frequency of all the series.
  const double low = frequencies.empty() ? 31.5 : *frequencies.begin();
  const double high = frequencies.empty() ? 8000 : *frequencies.rbegin();
  // Labels at the octaves' nominal centres, where the bands' points lie.
  for (const double hz : TTurbineInfo::CentreFrequencies(kOctaveBandCount))
    bands->append(FrequencyLabel(hz), OctavePosition(hz));
  bands->setRange(OctavePosition(low), OctavePosition(high));
  bands->setTitleText(TComparisonChartTexts::Frequency());
  Chart.addAxis(bands, Qt::AlignBottom);

  double min = HUGE_VAL, max = -HUGE_VAL;
  std::vector<QLineSeries*> lines;
  std::set<int> shown;
  for (const TComparisonSeries& s : Series) {
    // The first series of an entry supplies the line. Colours count the lines made, not the
    // series: with entries 0, 0, 1 the second line takes colour 1.
    if (!shown.insert(s.Entry).second) continue;  // a further mode of the same entry
    QLineSeries* line = NewLine(QString::fromStdU16String(s.EntryName), lines.size());
    for (size_t b = 0; b < s.Spectrum.size() && b < s.Frequencies.size(); ++b) {
      if (!(s.Spectrum[b] > kNoValue)) continue;
      line->append(OctavePosition(s.Frequencies[b]), s.Spectrum[b]);
      min = std::min(min, s.Spectrum[b]);
      max = std::max(max, s.Spectrum[b]);
    }
    lines.push_back(line);
  }
  QValueAxis* level = LevelAxis(Chart, min, max, TComparisonChartTexts::RelativeLevel());
  for (QLineSeries* line : lines) {
    Chart.addSeries(line);
    line->attachAxis(bands);
    line->attachAxis(level);
  }
}
