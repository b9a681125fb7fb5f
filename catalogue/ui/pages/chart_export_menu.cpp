/*
 * Turns an on-screen chart into a PNG or SVG file or a clipboard image. A right-click on the view
 * builds a short-lived menu whose actions run the commands. Both file commands share one path: ask
 * for a size, then for a file, render into memory through the filler, and hand the finished bytes
 * to ReplaceDocumentFile. Copying needs just the size. Dialogs and error messages go through
 * replaceable callbacks, so the commands can run without a user.
 */
#include "catalogue/ui/pages/chart_export_menu.h"

#include <QApplication>
#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QMenu>
#include <QMessageBox>
#include <QSpinBox>

#include "catalogue/ui/file_messages/document_file.h"
#include "common/qt_text/qt_text.h"

namespace {

constexpr int kMinChartSide = 50;     // px
constexpr int kMaxChartSide = 10000;  // px: a picture of about 300 MB at most

// A file name proposed from a title: characters that would name a folder
// or that file systems refuse become "_".
QString ProposedName(const QString& Title, const QString& Suffix) {
  // A blank title gives "chart"; with the suffix png, "A/B: 1" becomes "A_B_ 1.png".
  QString name = Title.trimmed().isEmpty() ? QStringLiteral("chart") : Title.trimmed();
  for (QChar& c : name)
    if (c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control) c = u'_';
  return name + u'.' + Suffix;
}

}  // namespace

std::optional<QSize> AskChartSize(QWidget* Parent, QSize Proposed) {
  QDialog dialog(Parent);
  dialog.setWindowTitle(QCoreApplication::translate("TChartExportMenu", "图表大小"));
  auto* width = new QSpinBox(&dialog);
  auto* height = new QSpinBox(&dialog);
  width->setObjectName(QStringLiteral("ChartWidth"));
  height->setObjectName(QStringLiteral("ChartHeight"));
  // The range has to come before the values: a new spin box stops at 99, so a proposed width of
  // 900 would be cut to 99. Later, setValue clamps the proposal to this range.
  for (QSpinBox* box : {width, height}) {
    box->setRange(kMinChartSide, kMaxChartSide);
    box->setSuffix(QStringLiteral(" px"));
  }
  width->setValue(Proposed.width());
  height->setValue(Proposed.height());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QFormLayout(&dialog);
  layout->addRow(QCoreApplication::translate("TChartExportMenu", "宽度:"), width);
  layout->addRow(QCoreApplication::translate("TChartExportMenu", "高度:"), height);
  layout->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return QSize(width->value(), height->value());
}

TChartExportMenu::TChartExportMenu(QChartView& View, TChartFiller Fill,
                                   std::function<QString()> Title)
    : QObject(&View), FView(View), FFill(std::move(Fill)), FTitle(std::move(Title)) {
  setObjectName(QStringLiteral("ChartExportMenu"));
  // Export and CopyToClipboard call these callbacks without testing them, so a replacement must
  // not be an empty function.
  ChooseFile = [this](const QString& Proposed, const QString& Filter) {
    return QFileDialog::getSaveFileName(&FView, QString(), Proposed, Filter);
  };
  ChooseSize = [this](QSize Proposed) { return AskChartSize(&FView, Proposed); };
  ShowError = [this](const QString& Text) {
    QMessageBox::critical(&FView, QApplication::applicationDisplayName(), Text);
  };
  FView.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&FView, &QWidget::customContextMenuRequested, this, [this](const QPoint& Pos) {
    QMenu* menu = CreateMenu(&FView);
    // popup returns at once, so the menu must outlive this handler; deleting itself on close keeps
    // menus from piling up as children of the view.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(FView.mapToGlobal(Pos));
  });
}

QMenu* TChartExportMenu::CreateMenu(QWidget* Parent) {
  auto* menu = new QMenu(Parent);
  menu->setObjectName(QStringLiteral("ChartMenu"));
  menu->addAction(tr("导出为 PNG..."), this, &TChartExportMenu::ExportPng);
  menu->addAction(tr("导出为 SVG..."), this, &TChartExportMenu::ExportSvg);
  menu->addAction(tr("复制到剪贴板"), this, &TChartExportMenu::CopyToClipboard);
  return menu;
}

QSize TChartExportMenu::ViewSize() const {
  const QSize size = FView.size();
  // One side that is too small replaces both: a view of 1200 x 40 proposes 900 x 360.
  return size.width() >= kMinChartSide && size.height() >= kMinChartSide ? size : QSize(900, 360);
}

bool TChartExportMenu::ExportPng() {
  return Export(QStringLiteral("png"), tr("PNG 图片 (*.png)"));
}

bool TChartExportMenu::ExportSvg() {
  return Export(QStringLiteral("svg"), tr("SVG 图形 (*.svg)"));
}

bool TChartExportMenu::Export(const QString& Suffix, const QString& Filter) {
  const std::optional<QSize> size = ChooseSize(ViewSize());
  if (!size) return false;
  QString path = ChooseFile(QDir::home().filePath(ProposedName(FTitle(), Suffix)), Filter);
  if (path.isEmpty()) return false;
  // Any letter case of the suffix counts: "a.PNG" stays as it is, while "a.b" becomes "a.b.png".
  if (!path.endsWith(u'.' + Suffix, Qt::CaseInsensitive)) path += u'.' + Suffix;

  QByteArray bytes;
  // The command's suffix picks the format, not the ending the user typed.
  if (Suffix == QLatin1String("svg")) {
    bytes = RenderChartSvg(FFill, *size, FTitle());
  } else {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RenderChartImage(FFill, *size).save(&buffer, "PNG");
  }
  // No bytes means that rendering or encoding failed; stopping here keeps an existing file from
  // being replaced by an empty one.
  if (bytes.isEmpty()) {
    ShowError(tr("无法写入档案 %1。").arg(QDir::toNativeSeparators(path)));
    return false;
  }
  // The old file stays when this fails; the message says why.
  const QString error = ReplaceDocumentFile(path, bytes);
  if (!error.isEmpty()) ShowError(error);
  return error.isEmpty();
}

bool TChartExportMenu::CopyToClipboard() {
  const std::optional<QSize> size = ChooseSize(ViewSize());
  if (!size) return false;
  QGuiApplication::clipboard()->setImage(RenderChartImage(FFill, *size));
  return true;
}
