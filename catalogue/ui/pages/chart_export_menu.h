#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "catalogue/print/qt/chart_output.h"

class QChartView;
class QMenu;

// The context menu of a chart on screen: "导出为 PNG...", "导出为 SVG..." and
// "复制到剪贴板", each at a size the user chooses (the chart's own size is
// proposed). The chart is drawn anew from its data through Fill, not grabbed
// from the screen, so that a bigger picture is sharp and an SVG keeps its
// lines as paths. Files are written whole or not at all.
//
//   new TChartExportMenu(*view, [this](QChart& Chart) { FillMyChart(Chart); },
//                        [this] { return tr("图表"); });
class TChartExportMenu : public QObject {
  Q_OBJECT

 public:
  // Lives as a child of View (and goes with it); Title names the SVG
  // document and the file name proposed.
  TChartExportMenu(QChartView& View, TChartFiller Fill, std::function<QString()> Title);

  // The menu's commands; each returns whether something was written.
  bool ExportPng();
  bool ExportSvg();
  bool CopyToClipboard();

  // A new menu with the three commands, owned by the caller.
  QMenu* CreateMenu(QWidget* Parent);

  // The file to write (empty: cancelled) and the size in px (none:
  // cancelled); tests answer them instead of the dialogs.
  std::function<QString(const QString& Proposed, const QString& Filter)> ChooseFile;
  std::function<std::optional<QSize>(QSize Proposed)> ChooseSize;
  // Tells the user that a file could not be written.
  std::function<void(const QString& Text)> ShowError;

 private:
  bool Export(const QString& Suffix, const QString& Filter);
  QSize ViewSize() const;

  QChartView& FView;
  TChartFiller FFill;
  std::function<QString()> FTitle;
};

// The size dialog: width and height in px, Proposed at first; none when
// the user cancelled.
std::optional<QSize> AskChartSize(QWidget* Parent, QSize Proposed);

