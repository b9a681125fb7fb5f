#include "catalogue/ui/pages/chart_legend.h"

#include <QChart>
#include <QLegend>
#include <QPainter>
#include <QResizeEvent>
#include <QScatterSeries>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QXYSeries>
#include <algorithm>
#include <utility>

namespace {

constexpr int kSwatchWidth = 18;    // px, room for a short stretch of a line
constexpr int kSwatchGap = 4;       // px between the swatch and the name
constexpr qreal kMarkerSize = 7.0;  // px, the diameter of a point's mark
constexpr qreal kMaxLineWidth = 3;  // px; a wider pen would fill the swatch
constexpr int kEntrySpacing = 2;    // px between two entries
constexpr int kColumnMarginX = 4;   // px left and right of the column
constexpr int kColumnMarginY = 2;   // px above and below the column

// One entry: the swatch, drawn like the series, and the name beside it.
class TLegendEntryWidget : public QWidget {
 public:
  TLegendEntryWidget(TChartLegendEntry Entry, const QFont& Font, QColor Text, QWidget* Parent)
      : QWidget(Parent), FEntry(std::move(Entry)), FText(Text) {
    setFont(Font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(FEntry.Name);
  }

  QSize sizeHint() const override {
    const QFontMetrics metrics = fontMetrics();
    return QSize(kSwatchWidth + kSwatchGap + metrics.horizontalAdvance(FEntry.Name),
                 std::max(metrics.height(), static_cast<int>(kMarkerSize) + 2));
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = height() / 2.0;
    if (FEntry.Line) {
      QPen pen = FEntry.Pen;
      pen.setWidthF(std::min(pen.widthF(), kMaxLineWidth));
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawLine(QPointF(1, middle), QPointF(kSwatchWidth - 1, middle));
    }
    if (FEntry.Points) {
      painter.setPen(QPen(FEntry.Pen.color(), 1));
      painter.setBrush(FEntry.Colour);
      painter.drawEllipse(QPointF(kSwatchWidth / 2.0, middle), kMarkerSize / 2 - 0.5,
                          kMarkerSize / 2 - 0.5);
    }
    painter.setPen(FText);
    painter.drawText(QRect(kSwatchWidth + kSwatchGap, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter, FEntry.Name);
  }

 private:
  TChartLegendEntry FEntry;
  QColor FText;
};

// The colour of a chart's background; of a gradient, the colour it starts with.
QColor BackgroundOf(const QChart& Chart) {
  const QBrush brush = Chart.backgroundBrush();
  if (const QGradient* gradient = brush.gradient();
      gradient != nullptr && !gradient->stops().empty())
    return gradient->stops().front().second;
  return brush.color();
}

TChartLegendEntry EntryOf(const QXYSeries& Series) {
  TChartLegendEntry entry;
  entry.Name = Series.name();
  entry.Pen = Series.pen();
  entry.Colour = Series.color();
  entry.Line = Series.type() != QAbstractSeries::SeriesTypeScatter;
  entry.Points = !entry.Line || Series.pointsVisible();
  return entry;
}

}  // namespace

TChartLegend::TChartLegend(QWidget* Parent) : QScrollArea(Parent) {
  setObjectName(QStringLiteral("ChartLegend"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The width the entries need; the height of the chart beside it.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  auto* column = new QWidget;
  column->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(kColumnMarginX, kColumnMarginY, kColumnMarginX, kColumnMarginY);
  layout->setSpacing(kEntrySpacing);
  setWidget(column);
  hide();  // until there is a series to show
}

void TChartLegend::ShowSeriesOf(const QChart& Chart) {
  for (QWidget* old : FEntryWidgets) delete old;
  FEntryWidgets.clear();
  FEntries.clear();
  for (QAbstractSeries* series : Chart.series())
    if (const auto* xy = qobject_cast<const QXYSeries*>(series)) FEntries.push_back(EntryOf(*xy));

  // The look of the chart's own legend, on the chart's background.
  QPalette colours = palette();
  const QColor background = BackgroundOf(Chart);
  colours.setColor(QPalette::Window, background);
  colours.setColor(QPalette::Base, background);
  setPalette(colours);
  QWidget* column = widget();
  auto* layout = static_cast<QVBoxLayout*>(column->layout());
  while (layout->count() > 0) delete layout->takeAt(0);  // the stretches
  // Centred beside the plot while the column fits; from the top once it scrolls.
  layout->addStretch(1);
  for (const TChartLegendEntry& entry : FEntries) {
    auto* entryWidget =
        new TLegendEntryWidget(entry, Chart.legend()->font(), Chart.legend()->labelColor(), column);
    layout->addWidget(entryWidget);
    entryWidget->show();  // now, not once the event loop runs again
    FEntryWidgets.push_back(entryWidget);
  }
  layout->addStretch(1);
  layout->activate();
  setVisible(!FEntries.empty());
  FScrolled = Scrolls();
  updateGeometry();
}

QWidget* TChartLegend::EntryWidget(int Index) const {
  if (Index < 0 || Index >= static_cast<int>(FEntryWidgets.size())) return nullptr;
  return FEntryWidgets[static_cast<size_t>(Index)];
}

bool TChartLegend::Scrolls() const {
  return widget()->minimumSizeHint().height() > height() - 2 * frameWidth();
}

QSize TChartLegend::sizeHint() const {
  const QSize column = widget()->minimumSizeHint();
  const int bar = Scrolls() ? verticalScrollBar()->sizeHint().width() : 0;
  return QSize(column.width() + 2 * frameWidth() + bar, column.height() + 2 * frameWidth());
}

QSize TChartLegend::minimumSizeHint() const {
  return QSize(sizeHint().width(), 0);
}

void TChartLegend::resizeEvent(QResizeEvent* Event) {
  QScrollArea::resizeEvent(Event);
  // A lower legend may need the scroll bar beside the names, a higher one no
  // longer: the width follows.
  if (Scrolls() != FScrolled) {
    FScrolled = Scrolls();
    updateGeometry();
  }
}
