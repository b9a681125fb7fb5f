// "从其他目录导入项目..." on the real main window: the list marks the entries
// whose name and type the open catalogue has, the ticked entries go in as one
// undoable command, undo gives back the catalogue byte for byte; a damaged or
// unreadable other catalogue says so.

#include <gtest/gtest.h>

#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/catalogue_merge_dialog.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "common/qt_text/qt_text.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

// Describes one entry to write. The text pointers own nothing, so they have to point at string
// literals or other storage that lasts until WriteCatalogue returns.
struct TNamed {
  const char16_t* Name;
  const char16_t* Type;
  bool Measurement;
};

// Builds the entries in memory and saves them, so that the tests read real catalogue files. The
// order of Entries is the order in the file, and the tests rely on it when they address rows by
// index.
QString WriteCatalogue(const QTemporaryDir& Dir, const QString& Name,
                       std::initializer_list<TNamed> Entries) {
  TTurbineDatabase db;
  for (const TNamed& named : Entries) {
    std::unique_ptr<TTurbineInfo> entry;
    if (named.Measurement)
      entry = std::make_unique<TTurbineMeasurementInformation>(27);
    else
      entry = std::make_unique<TTurbineProductInformation>(9, 2);
    entry->SetName(named.Name);
    entry->SetWTTYpe(named.Type);
    db.Add(std::move(entry));
  }
  const QString path = Dir.filePath(Name);
  db.SaveToFile(ToFileName(path));
  return path;
}

// Gives the bytes the open catalogue has when saved now, which lets the tests compare whole states
// and not just counts. Each call gets its own file name; an empty array means the file could not
// be opened.
QByteArray Saved(TFCatalogueForm& Window, const QString& File) {
  Window.Catalogue()->SaveToFile(ToFileName(File));
  QFile file(File);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CatalogueMerge : public ::testing::Test {
 protected:
  // Only the first entry of the other catalogue agrees with an open one in both name and type. It
  // is a measurement entry while its counterpart is a product entry, so the match must not depend
  // on the kind.
  void SetUp() override {
    const QString open = WriteCatalogue(dir, QStringLiteral("open.wt"),
                                        {{u"WKA 1", u"T-100", false}, {u"WKA 2", u"T-200", true}});
    window = std::make_unique<TFCatalogueForm>(open);
    other = WriteCatalogue(dir, QStringLiteral("other.wt"),
                           {{u"WKA 1", u"T-100", true},   // name and type present
                            {u"WKA 1", u"T-999", false},  // same name, other type
                            {u"WKA 3", u"T-300", false}});
  }

  // Members are destroyed in reverse order, so the window goes first, while the directory and the
  // sandbox still exist.
  SettingsSandbox sandbox;
  QTemporaryDir dir;
  std::unique_ptr<TFCatalogueForm> window;
  QString other;
};

TEST_F(CatalogueMerge, TickedEntriesGoInAsOneCommandThatUndoesByteExactly) {
  ASSERT_EQ(window->Catalogue()->Count(), 2);
  // The dialog and MergeEntries work on the catalogue held here, so it has to outlive both.
  TOtherCatalogue read = ReadOtherCatalogue(other);
  ASSERT_TRUE(read.Catalogue);
  EXPECT_TRUE(read.Problem.isEmpty()) << read.Problem.toStdString();

  TCatalogueMergeDialog dialog(*read.Catalogue, *window->Catalogue(), window.get());
  QTableWidget* list = dialog.List();
  ASSERT_EQ(list->rowCount(), 3);
  // Row 0 matches on name and type, row 1 on the name alone and row 2 on neither, so only row 0 is
  // marked.
  const bool existing[] = {true, false, false};
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(list->item(row, TCatalogueMergeDialog::kExistsColumn)->text().isEmpty(),
              !existing[row]);
    EXPECT_EQ(list->item(row, 0)->checkState(), Qt::Unchecked);
  }
  EXPECT_EQ(list->item(2, 0)->text(), QStringLiteral("WKA 3"));
  EXPECT_EQ(list->item(1, 2)->text(), QStringLiteral("T-999"));
  // Row 0 is ticked although it is marked as present: the mark informs the user and does not bar
  // the entry from being merged.
  list->item(0, 0)->setCheckState(Qt::Checked);
  list->item(2, 0)->setCheckState(Qt::Checked);
  ASSERT_EQ(dialog.CheckedRows(), (std::vector<int>{0, 2}));

  const QByteArray before = Saved(*window, dir.filePath(QStringLiteral("before.wt")));
  MergeEntries(window->Document(), *read.Catalogue, dialog.CheckedRows());
  ASSERT_EQ(window->Catalogue()->Count(), 4);
  // The ticked rows 0 and 2 are appended in that order as entries 2 and 3. The kind tells the new
  // "WKA 1" from the product entry of the same name and type at index 0.
  EXPECT_EQ(window->Catalogue()->GetItems(2)->Kind(), ekMeasurement);
  EXPECT_EQ(window->Catalogue()->GetItems(2)->Name(), u"WKA 1");
  EXPECT_EQ(window->Catalogue()->GetItems(2)->WTTYpe(), u"T-100");
  EXPECT_EQ(window->Catalogue()->GetItems(3)->Name(), u"WKA 3");
  EXPECT_NE(window->Catalogue()->GetItems(3), read.Catalogue->GetItems(2));  // a copy
  EXPECT_TRUE(window->Document().IsModified());
  const QByteArray merged = Saved(*window, dir.filePath(QStringLiteral("merged.wt")));

  const QUndoStack& stack = window->Document().UndoStack();
  // Two entries went in but one command is on the stack, so the single Undo below has to take the
  // count from 4 back to 2.
  ASSERT_EQ(stack.count(), 1);
  EXPECT_EQ(stack.undoText(), QStringLiteral("从其他目录导入项目"));
  window->Document().Undo();
  EXPECT_EQ(window->Catalogue()->Count(), 2);
  EXPECT_EQ(Saved(*window, dir.filePath(QStringLiteral("undone.wt"))), before);
  window->Document().Redo();
  EXPECT_EQ(window->Catalogue()->Count(), 4);
  EXPECT_EQ(Saved(*window, dir.filePath(QStringLiteral("redone.wt"))), merged);
}

TEST_F(CatalogueMerge, NothingTickedAddsNoCommand) {
  TOtherCatalogue read = ReadOtherCatalogue(other);
  ASSERT_TRUE(read.Catalogue);
  // An empty row list must not push a command, or the user would get an undo step that does
  // nothing.
  MergeEntries(window->Document(), *read.Catalogue, {});
  EXPECT_EQ(window->Catalogue()->Count(), 2);
  EXPECT_EQ(window->Document().UndoStack().count(), 0);
}

TEST_F(CatalogueMerge, ADamagedOrMissingOtherCatalogueSaysWhatWasRead) {
  QFile file(other);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.resize(file.size() - 40);  // the last entry is cut short
  file.close();
  TOtherCatalogue damaged = ReadOtherCatalogue(other);
  // A file cut short still gives a catalogue with the two entries before the cut, together with a
  // problem text. The missing file below gives a problem text and no catalogue, so callers have to
  // look at both fields.
  ASSERT_TRUE(damaged.Catalogue);
  EXPECT_EQ(damaged.Catalogue->Count(), 2);
  EXPECT_TRUE(damaged.Problem.contains(QStringLiteral("other.wt")))
      << damaged.Problem.toStdString();

  TOtherCatalogue missing = ReadOtherCatalogue(dir.filePath(QStringLiteral("missing.wt")));
  EXPECT_FALSE(missing.Catalogue);
  EXPECT_TRUE(missing.Problem.contains(QStringLiteral("missing.wt")))
      << missing.Problem.toStdString();
}

}  // namespace
