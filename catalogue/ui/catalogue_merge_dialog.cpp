/*
 * Imports chosen entries of another catalogue file into the open document. MergeOtherCatalogue
 * leads the way: it asks for the file, reads it, reports problems, shows the dialog and passes the
 * checked rows to MergeEntries, which adds copies. A row number in the dialog is the entry's index
 * in the other catalogue, and this link holds the steps together. The other catalogue must
 * therefore stay alive and unchanged until the copies are made.
 */
#include "catalogue/ui/catalogue_merge_dialog.h"

#include <QBrush>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>
#include <utility>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_info.h"
#include "catalogue/document/catalogue_file_read.h"
#include "catalogue/ui/entry_table_model.h"
#include "common/qt_text/qt_text.h"

namespace {

// The entry list's columns shown for each entry: name, manufacturer, type,
// kind, band style.
constexpr int kShownColumns[] = {0, 1, 2, 4, 5};
constexpr int kDialogWidth = 760;   // px
constexpr int kDialogHeight = 420;  // px
// Background of entries whose name and type are already in the open catalogue.
const QColor kExistingColour(255, 236, 179);

// Entry under its own name: CloneEntry makes the copy of "复制项目", whose
// name is prefixed; an entry copied in from elsewhere keeps its name.
std::unique_ptr<TTurbineInfo> CopiedAsIs(const TTurbineInfo& Entry) {
  std::unique_ptr<TTurbineInfo> copy = Entry.CloneEntry();
  copy->SetName(Entry.Name());
  return copy;
}

}  // namespace

TOtherCatalogue ReadOtherCatalogue(const QString& File) {
  TCatalogueFileRead read = ReadCatalogueFile(File);
  TOtherCatalogue result;
  // The text is built before the catalogue is moved out, as it still needs the count and file
  // version. A result with both a catalogue and a problem means a partial read; one without a
  // catalogue carries the read error.
  result.Problem = read.Catalogue ? IncompleteReadText(read.State, File, read.Catalogue->Count(),
                                                       read.Catalogue->FileVersion())
                                  : read.Error;
  result.Catalogue = std::move(read.Catalogue);
  return result;
}

TCatalogueMergeDialog::TCatalogueMergeDialog(const TTurbineDatabase& Other,
                                             const TTurbineDatabase& Open, QWidget* Parent)
    : QDialog(Parent) {
  setWindowTitle(tr("从其他目录导入项目"));
  // Name and type together form the key, so an entry with a known name but another type is not
  // marked as existing.
  std::set<std::pair<std::u16string, std::u16string>> present;
  for (int i = 0; i < Open.Count(); ++i)
    present.emplace(Open.GetItems(i)->Name(), Open.GetItems(i)->WTTYpe());

  // Rows are filled in catalogue order and sorting stays off. CheckedRows relies on this, because
  // it returns row numbers as entry indices.
  FList = new QTableWidget(Other.Count(), kExistsColumn + 1, this);
  FList->setObjectName(QStringLiteral("MergeEntries"));
  const QString existsText = tr("已存在");
  // The entry list's headings, in its translation context.
  FList->setHorizontalHeaderLabels(
      {QCoreApplication::translate("TEntryList", "名称"),
       QCoreApplication::translate("TEntryList", "制造商"),
       QCoreApplication::translate("TEntryList", "类型"),
       QCoreApplication::translate("TEntryList", "类型", "kind of entry"),
       QCoreApplication::translate("TEntryList", "倍频程 风格"), existsText});
  FList->verticalHeader()->hide();
  FList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int row = 0; row < Other.Count(); ++row) {
    const TTurbineInfo& entry = *Other.GetItems(row);
    const bool exists = present.count({entry.Name(), entry.WTTYpe()}) > 0;
    // The columns before kExistsColumn take their text from kShownColumns, so that array needs at
    // least kExistsColumn elements; the last column is filled here.
    for (int c = 0; c <= kExistsColumn; ++c) {
      auto* cell = new QTableWidgetItem(c < kExistsColumn
                                            ? TEntryTableModel::ColumnText(entry, kShownColumns[c])
                                            : (exists ? existsText : QString()));
      cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      // The colour is only a hint: an existing entry can still be checked, and it is then added a
      // second time.
      if (exists) cell->setBackground(kExistingColour);
      FList->setItem(row, c, cell);
    }
    QTableWidgetItem* name = FList->item(row, 0);
    // Only the name cell carries the check box. Setting a state is what makes the box appear, and
    // nothing is chosen beforehand.
    name->setFlags(name->flags() | Qt::ItemIsUserCheckable);
    name->setCheckState(Qt::Unchecked);
  }
  FList->resizeColumnsToContents();
  FList->horizontalHeader()->setStretchLastSection(true);

  auto* hint = new QLabel(tr("请勾选要导入的项目。已有同名同类型项目的项目以颜色标出。"), this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addWidget(FList);
  layout->addWidget(buttons);
  resize(kDialogWidth, kDialogHeight);
}

std::vector<int> TCatalogueMergeDialog::CheckedRows() const {
  std::vector<int> rows;
  for (int row = 0; row < FList->rowCount(); ++row)
    if (FList->item(row, 0)->checkState() == Qt::Checked) rows.push_back(row);
  return rows;
}

void MergeEntries(TCatalogueDocument& Document, const TTurbineDatabase& Other,
                  const std::vector<int>& Rows) {
  std::vector<std::unique_ptr<TTurbineInfo>> entries;
  // Rows outside the catalogue are skipped. The copies belong to this list until it is moved into
  // the document, so the other catalogue keeps its own entries.
  for (const int row : Rows)
    if (row >= 0 && row < Other.Count()) entries.push_back(CopiedAsIs(*Other.GetItems(row)));
  // All copies go over in one call, which is also made with an empty list when nothing was
  // checked.
  Document.AddEntries(std::move(entries),
                      QCoreApplication::translate("TCatalogueMergeDialog", "从其他目录导入项目"));
}

void MergeOtherCatalogue(QWidget* Parent, TCatalogueDocument& Document, const QString& Directory,
                         const TMergeTell& Tell, const TMergeAsk& Ask) {
  // With no open catalogue there is nothing to compare with or add to, so the user isn't even
  // asked for a file.
  if (Document.Catalogue() == nullptr) return;
  const QString file = QFileDialog::getOpenFileName(
      Parent, QCoreApplication::translate("TCatalogueMergeDialog", "从其他目录导入项目"), Directory,
      QCoreApplication::translate("TFCatalogueForm", "风力发电机数据库档案 (*.wt)"));
  if (file.isEmpty()) return;
  TOtherCatalogue other = ReadOtherCatalogue(file);
  // Nothing could be read, so the error is told and the import ends.
  if (!other.Catalogue) {
    Tell(QMessageBox::Critical, other.Problem);
    return;
  }
  if (!other.Problem.isEmpty()) {
    // A partial read without entries leaves nothing to choose from, so it ends with a warning.
    // With at least one entry the user decides, and any answer but Yes stops the import.
    if (other.Catalogue->Count() == 0) {
      Tell(QMessageBox::Warning, other.Problem);
      return;
    }
    if (Ask(other.Problem + u'\n' +
                QCoreApplication::translate("TCatalogueMergeDialog",
                                            "仍要从已读取的项目中导入吗？"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
      return;
  }
  // The dialog gets references only; other, declared above it, owns the catalogue and outlives
  // both the dialog and the copying.
  TCatalogueMergeDialog dialog(*other.Catalogue, *Document.Catalogue(), Parent);
  if (dialog.exec() == QDialog::Accepted)
    MergeEntries(Document, *other.Catalogue, dialog.CheckedRows());
}
