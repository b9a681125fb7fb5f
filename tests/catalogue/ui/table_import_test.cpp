// "从表格导入..." on the real main window: a table becomes one product entry
// in one undoable command; a refused table names its first problem and
// leaves the catalogue as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUndoStack>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/product_table_reader.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "common/qt_text/qt_text.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

// Each test starts with a window that was given no catalogue file, so the entry counts checked
// below start from zero. Messages are collected instead of shown, which keeps a refusal from
// waiting for a user.
class TableImport : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<TFCatalogueForm>(QString());
    window->ShowMessage = [this](QMessageBox::Icon, const QString& Text) { messages << Text; };
  }
  QString WriteTable(const QString& Name, const QByteArray& Bytes) {
    QFile file(dir.filePath(Name));
    // EXPECT is used because gtest's ASSERT macros need a function returning void. The file is
    // closed when it goes out of scope on return, so its bytes are written out before the import
    // reads them.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Bytes);
    return file.fileName();
  }

  SettingsSandbox sandbox;
  QTemporaryDir dir;
  std::unique_ptr<TFCatalogueForm> window;
  QStringList messages;
};

TEST_F(TableImport, AGb18030TableBecomesOneUndoableProductEntry) {
  QStringEncoder gb18030("GB18030");
  // The table has semicolons between fields, a decimal comma and CRLF line ends, so the import
  // must cope with these as well as with the encoding.
  const QByteArray bytes =
      gb18030(QStringLiteral("风速;标准模式;P [kW]\r\n3;93,5;120\r\n10;104;2000\r\n"));
  const QString file = WriteTable(QStringLiteral("厂家.csv"), bytes);
  TProductTableOptions options;
  // Neither the name nor the hub height stands in the table; both are checked below to have
  // reached the entry from the options.
  options.Name = u"导入";
  options.HubHeight = 120;
  window->ImportTable(file, options);
  EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
  ASSERT_EQ(window->Catalogue()->Count(), 1);
  const auto& entry =
      static_cast<const TTurbineProductInformation&>(*window->Catalogue()->GetItems(0));
  EXPECT_EQ(ToQString(entry.Name()), QStringLiteral("导入"));
  EXPECT_DOUBLE_EQ(entry.HubHeight(), 120);
  // The row for wind speed 3 is the first data row, yet its value is found at index 3: the list is
  // indexed by wind speed, not by row. "93,5" must arrive as 93.5.
  EXPECT_DOUBLE_EQ(entry.ModeInformationList()[0].Lw()[3], 93.5);
  // The addresses are compared: the window's current entry is the very object in the catalogue, so
  // the import has also selected it.
  EXPECT_EQ(window->CurrentEntry(), &entry);

  const QUndoStack& stack = window->Document().UndoStack();
  EXPECT_EQ(stack.count(), 1);
  EXPECT_EQ(stack.undoText(), QStringLiteral("从表格导入"));
  // A single undo must empty the catalogue again. The reference entry is not used after this
  // point, since its object has left the catalogue.
  window->Document().Undo();
  EXPECT_EQ(window->Catalogue()->Count(), 0);
}

TEST_F(TableImport, ARefusedTableNamesItsFirstProblemAndAddsNothing) {
  const QString file =
      WriteTable(QStringLiteral("bad.csv"), "WS,Lw,P\r\n3,93,120\r\n4,abc,300\r\n");
  window->ImportTable(file, {});
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("第 3 行, 第 2 列: ")))
      << messages[0].toStdString();
  EXPECT_EQ(window->Catalogue()->Count(), 0);
  EXPECT_EQ(window->Document().UndoStack().count(), 0);
  EXPECT_FALSE(window->Document().IsModified());

  window->ImportTable(dir.filePath(QStringLiteral("missing.csv")), {});
  // The messages are not cleared in between, so the missing file must add exactly one to the
  // earlier refusal.
  ASSERT_EQ(messages.size(), 2);
  EXPECT_TRUE(messages[1].contains(QStringLiteral("missing.csv")));
}

// What is no table file is refused before a byte is read (a pipe without a
// writer would stop the window; the test's own timeout catches that), and a
// header alone is no table.
TEST_F(TableImport, APipeAFolderAndAHeaderAloneAreRefusedWithTheirReason) {
  const QString pipe = dir.filePath(QStringLiteral("pipe.csv"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  struct TCase {
    QString File;
    QString Reason;
  };
  const TCase cases[] = {
      {pipe, QStringLiteral("FIFO")},
      {dir.path(), QStringLiteral("文件夹")},
      {WriteTable(QStringLiteral("header.csv"), "WS,Lw,P\r\n"), QStringLiteral("没有数据行")},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File.toStdString());
    // Without this the count below would include the refusals of earlier rounds. A failed ASSERT
    // in a round ends the whole test, so later cases are then not tried.
    messages.clear();
    window->ImportTable(c.File, {});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(c.Reason)) << messages[0].toStdString();
    EXPECT_EQ(window->Catalogue()->Count(), 0);
  }
}

}  // namespace
