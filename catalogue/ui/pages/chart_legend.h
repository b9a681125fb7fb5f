#pragma once

#include <QColor>
#include <QPen>
#include <QScrollArea>
#include <QSize>
#include <QString>
#include <vector>

class QChart;

// What the legend shows of one series of a chart: its name, and its look
// (the pen of its line, the fill and border of its points).
struct TChartLegendEntry {
  QString Name;
  QPen Pen;
  QColor Colour;
  bool Line = false;    // drawn as a line
  bool Points = false;  // its points are marked
};

// The legend of a results page's chart, beside the chart instead of inside
// it: a page area of about 310 px leaves the chart's own legend too little
// height for every series, and it drops the ones that do not fit. Here each
// series has an entry, a swatch drawn like the series and its name, in one
// column as wide as its widest entry; when the column is higher than the
// legend, it scrolls, so that every series stays in reach.
//
//   chart->legend()->hide();
//   auto* legend = new TChartLegend(this);
//   FillResultsChart(*chart, data);
//   legend->ShowSeriesOf(*chart);  // after every refill of the chart
class TChartLegend : public QScrollArea {
  Q_OBJECT

 public:
  explicit TChartLegend(QWidget* Parent = nullptr);

  // One entry per line or point series of Chart, in the chart's order, with
  // the series' name, pen and colour, and the font and text colour of the
  // chart's own legend.
  void ShowSeriesOf(const QChart& Chart);

  const std::vector<TChartLegendEntry>& Entries() const { return FEntries; }
  // The widget that shows entry Index, inside the scrolled column.
  QWidget* EntryWidget(int Index) const;

  // As wide as the widest entry (and the scroll bar when the column does
  // not fit the height); any height.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  // Whether the column is higher than the room the legend has.
  bool Scrolls() const;

  std::vector<TChartLegendEntry> FEntries;
  std::vector<QWidget*> FEntryWidgets;  // owned by the column
  bool FScrolled = false;               // Scrolls() when the width was last given
};
