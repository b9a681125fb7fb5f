#include "catalogue/ui/pages/chart_enlarger.h"

#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalogue/ui/pages/chart_export_menu.h"

namespace {

constexpr QSize kFirstSize{1000, 600};  // px, before any size was kept

// The size kept while no store is set.
QSize& SessionSize() {
  static QSize size;
  return size;
}

}  // namespace

std::function<QSize()> TEnlargedChartWindow::ReadSize = [] { return SessionSize(); };
std::function<void(QSize)> TEnlargedChartWindow::WriteSize = [](QSize Size) {
  SessionSize() = Size;
};

TEnlargedChartWindow::TEnlargedChartWindow(const TChartFiller& Fill, const QString& Title,
                                           QWidget* Parent)
    : QWidget(Parent, Qt::Window) {
  setObjectName(QStringLiteral("EnlargedChartWindow"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Title);
  auto* chart = new QChart;
  Fill(*chart);
  FView = new QChartView(chart, this);
  FView->setObjectName(QStringLiteral("EnlargedGraph"));
  FView->setRenderHint(QPainter::Antialiasing);
  FView->setRubberBand(QChartView::NoRubberBand);
  // The enlarged chart exports like the one it came from.
  new TChartExportMenu(*FView, Fill, [Title] { return Title; });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FView);
  const QSize kept = ReadSize ? ReadSize() : QSize();
  resize(kept.isValid() && !kept.isEmpty() ? kept : kFirstSize);
}

void TEnlargedChartWindow::keyPressEvent(QKeyEvent* Event) {
  // Esc closes it, as it closes a dialog.
  if (Event->key() == Qt::Key_Escape && Event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(Event);
}

void TEnlargedChartWindow::closeEvent(QCloseEvent* Event) {
  if (WriteSize) WriteSize(size());
  QWidget::closeEvent(Event);
}

TChartEnlarger::TChartEnlarger(QChartView& View, TChartFiller Fill, std::function<QString()> Title)
    : QObject(&View), FView(View), FFill(std::move(Fill)), FTitle(std::move(Title)) {
  setObjectName(QStringLiteral("ChartEnlarger"));
  // The view's viewport gets the mouse events. It is kept here, so that the
  // filter never calls into the view while the view is being destroyed.
  FViewport = FView.viewport();
  FViewport->installEventFilter(this);
}

TEnlargedChartWindow* TChartEnlarger::Open() {
  auto* window = new TEnlargedChartWindow(FFill, FTitle(), FView.window());
  window->show();
  return window;
}

QToolButton* TChartEnlarger::CreateButton(QWidget* Parent) {
  auto* button = new QToolButton(Parent);
  button->setObjectName(QStringLiteral("btnEnlargeChart"));
  button->setText(tr("放大图表"));
  button->setToolTip(tr("在单独的窗口中打开图表"));
  connect(button, &QToolButton::clicked, this, [this] { Open(); });
  return button;
}

bool TChartEnlarger::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == FViewport && Event->type() == QEvent::MouseButtonDblClick) {
    Open();
    return true;
  }
  return QObject::eventFilter(Watched, Event);
}
