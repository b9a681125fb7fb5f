/*
 * Turns a table file into a product entry, using choices the user makes in a dialog. The dialog's
 * Options() supplies the TProductTableOptions that ImportProductTable passes to the parser. The
 * import reads the bytes, decodes them to UTF-16 and parses them; a read or parse failure comes
 * back as a translated message in Error with Entry left empty.
 */
#include "catalogue/ui/table_import.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>

#include "common/qt_text/table_text.h"
#include "catalogue/model/model_constants.h"
#include "common/qt_text/qt_text.h"
#include "lib/small_file.h"

namespace {

constexpr double kDefaultHubHeight = 100.0;  // m
constexpr double kMaxHubHeight = 300.0;      // m

}  // namespace

TTableImport ImportProductTable(const QString& File, const TProductTableOptions& Options) {
  TTableImport result;
  // Only a regular file of a table's size: a pipe chosen in the dialog
  // would wait for a writer, a device never end.
  std::string bytes;
  // Only ESmallFileError becomes a message here; an exception of another type passes on to the
  // caller.
  try {
    bytes = ReadSmallFile(ToFileName(File), kMaxTableFileBytes);
  } catch (const ESmallFileError& e) {
    // Both values go into one arg() call, so a "%2" inside the file name is not taken for a
    // placeholder.
    result.Error = QCoreApplication::translate("TTableImport", "无法打开档案 %1: %2。")
                       .arg(QDir::toNativeSeparators(File), QString::fromStdString(e.Reason()));
    return result;
  }
  TProductTableResult table =
      ReadProductTable(DecodeTableText(QByteArray::fromStdString(bytes)), Options);
  if (table.Entry) {
    result.Entry = std::move(table.Entry);
    return result;
  }
  const QString problem = QString::fromUtf8(table.Error.c_str());
  // A Row above 0 means the problem has a place in the table: row 3, column 2 gives "第 3 行, 第 2 列:
  // ...". Otherwise the message goes out without a position. The problem text is filled in last,
  // so a percent sign in it cannot catch the row or column.
  result.Error =
      table.Row > 0
          ? QCoreApplication::translate("TTableImport",
                                        "第 %1 行, 第 %2 列: %3。没有导入任何数据。")
                .arg(table.Row)
                .arg(table.Column)
                .arg(problem)
          : QCoreApplication::translate("TTableImport", "%1。没有导入任何数据。").arg(problem);
  return result;
}

TTableImportDialog::TTableImportDialog(const QString& File, QWidget* Parent) : QDialog(Parent) {
  setWindowTitle(tr("从表格导入"));
  // Only the last suffix is dropped: "turbine.v2.csv" suggests "turbine.v2".
  FName = new QLineEdit(QFileInfo(File).completeBaseName(), this);
  FName->setObjectName(QStringLiteral("EntryName"));
  FBands = new QComboBox(this);
  // Options() relies on this order: index 1 means third-octave bands.
  FBands->addItems({tr("倍频程"), tr("1/3 倍频程")});
  FHubHeight = new QDoubleSpinBox(this);
  // The range must be set before the value: a new QDoubleSpinBox ends at 99.99 and would cut the
  // default of 100.0 down to that.
  FHubHeight->setRange(1.0, kMaxHubHeight);
  FHubHeight->setDecimals(1);
  FHubHeight->setValue(kDefaultHubHeight);
  FSpeeds = new QComboBox(this);
  // In the order of the entry's input types: 0 at 10 m, 1 at hub height.
  FSpeeds->addItems({tr("10 米高度"), tr("轮毂高度")});
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(tr("名称:"), FName);
  layout->addRow(tr("频谱:"), FBands);
  layout->addRow(tr("轮毂高度 [米]:"), FHubHeight);
  layout->addRow(tr("风速的类型:"), FSpeeds);
  layout->addRow(buttons);
}

TProductTableOptions TTableImportDialog::Options() const {
  TProductTableOptions options;
  options.Name = ToU16(FName->text().trimmed());
  // An index other than 1, including -1 for no selection, counts as octave bands.
  options.SpectrumSize = FBands->currentIndex() == 1 ? kThirdOctaveBandCount : kOctaveBandCount;
  options.HubHeight = FHubHeight->value();
  options.InputType = FSpeeds->currentIndex();
  return options;
}
