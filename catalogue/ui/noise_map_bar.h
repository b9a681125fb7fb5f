#pragma once

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QProgressBar;
class QTimer;
class QToolButton;
class TLayoutDocument;
class TLayoutEvaluation;
class TLayoutPlan;
class TNoiseMapJob;

// The noise map of the plan, chosen beside it: a wind speed (or no map),
// the progress of the computation and its cancel button. The map is
// computed away from the window's thread from the evaluation's sound
// powers; each evaluation (a change of the layout or of the catalogue)
// takes the shown map off the plan at once and starts the computation of
// the new one after a short pause, so that a drag shows its point results
// first. The plan never shows the map of another layout than the one shown.
class TNoiseMapBar : public QWidget {
  Q_OBJECT

 public:
  // The three outlive the bar.
  TNoiseMapBar(const TLayoutDocument& Layout, const TLayoutEvaluation& Evaluation,
               TLayoutPlan& Plan, QWidget* Parent = nullptr);
  ~TNoiseMapBar() override;

  QComboBox* SpeedBox() const { return FSpeed; }
  QProgressBar* ProgressBar() const { return FProgress; }
  QToolButton* CancelButton() const { return FCancel; }
  QToolButton* ExportButton() const { return FExport; }
  // Writes the shown map's drawing (PNG, or SVG for a name ending in .svg)
  // with the layout; the error's text, empty on success or without a map.
  QString ExportMap(const QString& FileName) const;
  // The file for the export; empty: cancelled. By default the file dialog.
  std::function<QString()> ChooseExportFile;
  TNoiseMapJob* Job() const { return FJob; }
  // The chosen speed (m/s), 0 for no map.
  int Speed() const;

 private:
  void Start();
  void Stop();
  void Evaluated();

  const TLayoutDocument& FLayout;
  const TLayoutEvaluation& FEvaluation;
  TLayoutPlan& FPlan;
  QComboBox* FSpeed;
  QProgressBar* FProgress;
  QToolButton* FCancel;
  QToolButton* FExport;
  QLabel* FStatus;
  QTimer* FDelay;
  TNoiseMapJob* FJob;
};
