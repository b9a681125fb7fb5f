#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "catalogue/print/qt/chart_output.h"

class QChartView;

// A results chart in a window of its own, drawn anew from the chart's data
// through Fill, resizable; it comes back at the size it had when last
// closed.
class TEnlargedChartWindow : public QWidget {
  Q_OBJECT

 public:
  TEnlargedChartWindow(const TChartFiller& Fill, const QString& Title, QWidget* Parent);

  QChartView* View() const { return FView; }

  // Where the window's size is kept between sessions (set by the main
  // window; without it the size lives as long as the program).
  static std::function<QSize()> ReadSize;
  static std::function<void(QSize)> WriteSize;

 protected:
  void closeEvent(QCloseEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  QChartView* FView = nullptr;
};

// Opens a chart on screen enlarged: on a double-click on View and through
// the button CreateButton makes. Lives as a child of View.
//
//   auto* enlarger = new TChartEnlarger(*view, fill, [this] { return Title(); });
//   layout->addWidget(enlarger->CreateButton(this));
class TChartEnlarger : public QObject {
  Q_OBJECT

 public:
  TChartEnlarger(QChartView& View, TChartFiller Fill, std::function<QString()> Title);

  // A new window with the chart as it stands; it deletes itself on close.
  TEnlargedChartWindow* Open();
  // The small button beside the chart that opens it, owned by Parent.
  QToolButton* CreateButton(QWidget* Parent);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QChartView& FView;
  QWidget* FViewport = nullptr;  // owned by FView
  TChartFiller FFill;
  std::function<QString()> FTitle;
};
