/*
 * Carries a noise map from the choice of a speed to the drawing on the plan, all on the window's
 * thread. A new speed or the end of the pause after an evaluation calls Start, which hands layout,
 * sound powers and frame to the job; the job's signals then bring progress, a finished map or a
 * message. Start and Evaluated go through Stop first, so an older run, map or message is gone
 * before a new one begins. The plan keeps the finished map, and the export asks the plan for it.
 */
#include "catalogue/ui/noise_map_bar.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "catalogue/document/layout_document.h"
#include "catalogue/document/layout_evaluation.h"
#include "catalogue/print/qt/noise_map_drawing.h"
#include "catalogue/ui/file_messages/document_file.h"
#include "catalogue/ui/layout_plan.h"
#include "catalogue/ui/noise_map_job.h"

namespace {

// After an evaluation, the pause before the map is computed again (ms):
// edits in quick succession start one computation.
constexpr int kRestartDelay = 150;

}  // namespace

TNoiseMapBar::TNoiseMapBar(const TLayoutDocument& Layout, const TLayoutEvaluation& Evaluation,
                           TLayoutPlan& Plan, QWidget* Parent)
    : QWidget(Parent),
      FLayout(Layout),
      FEvaluation(Evaluation),
      FPlan(Plan),
      FSpeed(new QComboBox),
      FProgress(new QProgressBar),
      FCancel(new QToolButton),
      FExport(new QToolButton),
      FStatus(new QLabel),
      FDelay(new QTimer(this)),
      FJob(new TNoiseMapJob(this)) {
  setObjectName(QStringLiteral("NoiseMapBar"));
  FSpeed->setObjectName(QStringLiteral("NoiseMapSpeed"));
  FSpeed->setAccessibleName(tr("噪声地图风速"));
  // The item data holds the speed that Speed reads back. The box is filled before its signal is
  // connected below: the first item added becomes the current one, which would otherwise call
  // Start from inside the constructor.
  FSpeed->addItem(tr("无地图"), 0);
  for (int speed = kMinWindSpeed; speed <= kMaxWindSpeed; ++speed)
    FSpeed->addItem(tr("%1 m/s").arg(speed), speed);
  FProgress->setObjectName(QStringLiteral("NoiseMapProgress"));
  FProgress->setAccessibleName(tr("噪声地图进度"));
  FProgress->setMaximumWidth(160);
  FProgress->hide();
  FCancel->setObjectName(QStringLiteral("NoiseMapCancel"));
  FCancel->setText(tr("取消"));
  FCancel->hide();
  FExport->setObjectName(QStringLiteral("NoiseMapExport"));
  FExport->setText(tr("导出地图..."));
  FExport->setEnabled(false);
  ChooseExportFile = [this] {
    return QFileDialog::getSaveFileName(this, tr("导出噪声地图"), QString(),
                                        tr("PNG 图像 (*.png);;SVG 图形 (*.svg)"));
  };
  connect(FExport, &QToolButton::clicked, this, [this] {
    const QString name = ChooseExportFile();
    if (name.isEmpty()) return;
    const QString error = ExportMap(name);
    if (!error.isEmpty()) QMessageBox::warning(this, tr("导出噪声地图"), error);
  });
  FStatus->setStyleSheet(QStringLiteral("color: #a00000"));
  // The widgets were created without a parent; adding them to this layout makes them children of
  // the bar, which then deletes them.
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(tr("噪声地图:")));
  layout->addWidget(FSpeed);
  layout->addWidget(FProgress);
  layout->addWidget(FCancel);
  layout->addWidget(FExport);
  layout->addWidget(FStatus, 1);

  FDelay->setSingleShot(true);
  FDelay->setInterval(kRestartDelay);
  connect(FDelay, &QTimer::timeout, this, &TNoiseMapBar::Start);
  connect(FSpeed, &QComboBox::currentIndexChanged, this, &TNoiseMapBar::Start);
  connect(FCancel, &QToolButton::clicked, this, [this] {
    Stop();
    // Start would only repeat the Stop above for speed 0, so the signal is held back. The box has
    // to leave the old speed, or the next evaluation would start the cancelled map again.
    const QSignalBlocker quiet(FSpeed);
    FSpeed->setCurrentIndex(0);
  });
  connect(&FEvaluation, &TLayoutEvaluation::Evaluated, this, &TNoiseMapBar::Evaluated);
  connect(FJob, &TNoiseMapJob::Progress, this, [this](int RowsDone, int Rows) {
    FProgress->setRange(0, Rows);
    FProgress->setValue(RowsDone);
  });
  connect(FJob, &TNoiseMapJob::Finished, this, [this](std::shared_ptr<const TNoiseMap> Map) {
    FProgress->hide();
    FCancel->hide();
    FPlan.ShowNoiseMap(std::move(Map));
    FExport->setEnabled(true);
  });
  // The chosen speed stays in the box, so the next evaluation tries again.
  connect(FJob, &TNoiseMapJob::Failed, this, [this](const QString& Message) {
    FProgress->hide();
    FCancel->hide();
    FStatus->setText(Message);
  });
}

// The evaluation may go first (the window's children go in the order they
// came): its connections go with it.
TNoiseMapBar::~TNoiseMapBar() = default;

int TNoiseMapBar::Speed() const {
  return FSpeed->currentData().toInt();
}

QString TNoiseMapBar::ExportMap(const QString& FileName) const {
  const TNoiseMap* map = FPlan.NoiseMap();
  if (!map) return {};
  const TImmissionLayout& layout = FLayout.Layout();
  // The scene points at the plan's map and the document's layout without owning them, so it is
  // used up within this call.
  const TNoiseMapScene scene{&map->Grid, 0, map->Lines, &layout,
                             layout.Georeference().CoordinateSystem};
  const QSize size = NoiseMapPictureSize(map->Grid);
  QByteArray bytes;
  // Case does not matter: "map.SVG" gives SVG, while "map.jpg" or a name without an ending gives
  // PNG data under that name. The picture is complete in memory before the file is replaced, so a
  // failed encoding leaves an existing file as it was.
  if (FileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    bytes = NoiseMapSvg(scene, size);
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!NoiseMapImage(scene, size).save(&buffer, "PNG")) return tr("无法写入文件 %1").arg(FileName);
  }
  return ReplaceDocumentFile(FileName, bytes);
}

void TNoiseMapBar::Stop() {
  FDelay->stop();
  // Waits for the worker's thread and drops what it has already posted, so an old map cannot
  // return to the plan after the next line has taken it off.
  FJob->Cancel();
  FPlan.ShowNoiseMap(nullptr);
  FExport->setEnabled(false);
  FProgress->hide();
  FCancel->hide();
  FStatus->clear();
}

void TNoiseMapBar::Evaluated() {
  if (Speed() == 0 && !FJob->Running() && !FPlan.NoiseMap()) return;
  Stop();
  // Stop has ended any pause still running, so the wait begins anew: evaluations at 0, 100 and 200
  // ms lead to one Start at about 350 ms.
  if (Speed() != 0) FDelay->start();
}

void TNoiseMapBar::Start() {
  Stop();
  const int speed = Speed();
  if (speed == 0) return;
  const TImmissionLayout& layout = FLayout.Layout();
  if (layout.TurbineCount() == 0 || !FEvaluation.HasSources()) {
    FStatus->setText(tr("无法计算噪声地图: 布局无法评估"));
    return;
  }
  TGridFrame frame;
  try {
    frame = AutomaticNoiseMapFrame(layout);
  } catch (const std::invalid_argument& e) {
    FStatus->setText(QString::fromStdString(e.what()));
    return;
  }
  FProgress->setRange(0, frame.Rows);
  FProgress->setValue(0);
  FProgress->show();
  FCancel->show();
  FJob->Start(layout, FEvaluation.Sources(), speed, frame);
}
