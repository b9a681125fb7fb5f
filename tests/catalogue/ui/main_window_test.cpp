#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/entry_list.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/pages/display_form.h"
#include "common/qt_text/qt_text.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

// A catalogue with a product entry "P", a measurement entry "M" and a
// product entry "A", in that order.
QString WriteCatalogue(const QTemporaryDir& dir) {
  TTurbineDatabase db;
  auto p = std::make_unique<TTurbineProductInformation>(9, 3);
  p->SetName(u"P");
  p->SetManufacturer(u"Zeta");
  p->ModeInformationList().Items(0)->Lw()[8] = 101.5;
  db.Add(std::move(p));
  auto m = std::make_unique<TTurbineMeasurementInformation>(27);
  m->SetName(u"M");
  m->SetManufacturer(u"alpha");
  db.Add(std::move(m));
  auto a = std::make_unique<TTurbineProductInformation>(27, 1);
  a->SetName(u"A");
  a->SetManufacturer(u"Beta");
  db.Add(std::move(a));
  const QString path = dir.filePath("start.wt");
  db.SaveToFile(ToFileName(path));
  return path;
}

class MainWindow : public ::testing::Test {
 protected:
  bool CatalogueModified() const { return window->Document().IsModified(); }
  void Open(const QString& catalogue) {
    window = std::make_unique<TFCatalogueForm>(catalogue);
    window->Ask = [this](const QString& question, QMessageBox::StandardButtons) {
      questions << question;
      return answer;
    };
    window->ShowMessage = [this](QMessageBox::Icon, const QString& text) { messages << text; };
    window->ChooseSaveFile = [this](const QString&, const QString&) { return chosenFile; };
    window->ChooseOpenFile = [this](const QString&, const QString&) { return chosenFile; };
    window->show();
  }
  QString EntryName(int row) const { return ToQString(window->EntryList()->EntryAt(row)->Name()); }

  SettingsSandbox sandbox;
  QTemporaryDir dir;
  std::unique_ptr<TFCatalogueForm> window;
  QStringList questions;
  QStringList messages;
  QMessageBox::StandardButton answer = QMessageBox::No;
  QString chosenFile;
};

TEST_F(MainWindow, StartsEmptyAndUntitledWithoutDefaultCatalogue) {
  Open(dir.filePath("missing.wt"));
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - ");
  EXPECT_FALSE(window->Pages()->isEnabled());
  EXPECT_EQ(window->Catalogue()->Count(), 0);
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(MainWindow, StartsOnTheLastEntryOfTheDefaultCatalogueAndClosesWithoutQuestion) {
  Open(WriteCatalogue(dir));
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - start.wt");
  EXPECT_EQ(window->CurrentRow(), 3);
  EXPECT_EQ(ToQString(window->CurrentEntry()->Name()), "A");
  EXPECT_EQ(window->Pages()->count(), 3);
  EXPECT_FALSE(CatalogueModified());
  window->close();
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MainWindow, SelectingAnEntryOfEitherKindNeverMarksTheCatalogueModified) {
  Open(WriteCatalogue(dir));
  window->SelectRow(2);  // the measurement entry
  EXPECT_EQ(window->Pages()->count(), 5);
  EXPECT_FALSE(CatalogueModified());
  window->SelectRow(1);  // a product entry: its recalculation runs, and is no edit
  EXPECT_FALSE(CatalogueModified());
  EXPECT_EQ(window->CurrentEntry()->Kind(), ekProduct);
  window->close();
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, ActiveTabFollowsTheRulesWhenTheEntryKindChanges) {
  Open(WriteCatalogue(dir));
  window->SelectRow(1);
  window->Pages()->setCurrentIndex(2);  // product results
  window->SelectRow(2);
  EXPECT_EQ(window->Pages()->currentIndex(), 4);  // measurement results
  window->Pages()->setCurrentIndex(1);
  window->SelectRow(3);
  EXPECT_EQ(window->Pages()->currentIndex(), 1);
  window->SelectRow(2);
  window->Pages()->setCurrentIndex(3);
  window->SelectRow(1);
  EXPECT_EQ(window->Pages()->currentIndex(), 1);
}

TEST_F(MainWindow, SaveAsWritesTheChosenFileAndSaveWritesItAgain) {
  Open(WriteCatalogue(dir));
  chosenFile = dir.filePath("cat.wt");
  window->SaveAsClick();
  EXPECT_TRUE(QFile::exists(chosenFile));
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - cat");
  EXPECT_FALSE(CatalogueModified());
  QFile::remove(chosenFile);
  window->SaveClick();
  EXPECT_TRUE(QFile::exists(chosenFile));
  TTurbineDatabase reread;
  reread.LoadFromFile(ToFileName(chosenFile));
  EXPECT_EQ(reread.Count(), 3);
}

TEST_F(MainWindow, SaveAfterSaveAsWithADottedNameWritesTheSameFile) {
  Open(WriteCatalogue(dir));
  chosenFile = dir.filePath("cat.v2.wt");
  window->SaveAsClick();
  ASSERT_TRUE(QFile::exists(chosenFile));
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - cat.v2");
  QFile::remove(chosenFile);
  window->SaveClick();
  EXPECT_TRUE(QFile::exists(chosenFile));
  EXPECT_FALSE(QFile::exists(dir.filePath("cat.wt")));
  // Save As again, taking the proposed name as it stands.
  window->ChooseSaveFile = [](const QString&, const QString& proposed) { return proposed; };
  window->SaveAsClick();
  EXPECT_EQ(window->CurrentFileName(), dir.filePath("cat.v2"));
  EXPECT_FALSE(QFile::exists(dir.filePath("cat.wt")));
}

TEST_F(MainWindow, FailedSaveAsLeavesTheWindowAsItWas) {
  const QString start = WriteCatalogue(dir);
  Open(start);
  chosenFile = dir.filePath("no-such-folder/cat.wt");
  window->SaveAsClick();
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(window->CurrentFileName(), start);
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - start.wt");
}

// Yes to the save question goes on only when the catalogue was saved.
TEST_F(MainWindow, UnsavedChangesSurviveWhenTheSaveAfterYesDoesNotHappen) {
  struct Case {
    const char* Name;
    QString Chosen;  // the Save As answer: empty cancels, a missing folder fails
  };
  const std::vector<Case> cases = {{"cancelled", QString()},
                                   {"failed", dir.filePath("no-such-folder/x.wt")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Open(dir.filePath("missing.wt"));
    window->btnAddFullOctaveClick();
    ASSERT_TRUE(CatalogueModified());
    answer = QMessageBox::Yes;
    chosenFile = c.Chosen;
    window->NewClick();
    EXPECT_EQ(window->Catalogue()->Count(), 1);
    window->OpenClick();
    EXPECT_EQ(window->Catalogue()->Count(), 1);
    window->close();
    EXPECT_TRUE(window->isVisible());
    answer = QMessageBox::No;
    window->close();
  }
}

TEST_F(MainWindow, SortingKeepsTheCurrentRowAndShowsTheEntryNowInItWithoutRecalculating) {
  Open(WriteCatalogue(dir));
  ASSERT_EQ(window->CurrentRow(), 3);                          // "A"
  window->EntryList()->horizontalHeader()->sectionClicked(0);  // by name: A, M, P
  ASSERT_EQ(EntryName(2), "P");
  EXPECT_EQ(window->CurrentRow(), 3);
  EXPECT_EQ(window->EntryList()->currentRow(), 2);
  EXPECT_EQ(ToQString(window->CurrentEntry()->Name()), "P");
  EXPECT_EQ(window->Pages()->count(), 3);
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(MainWindow, OpenListsInCatalogueOrderWithTheSortIndicatorCleared) {
  Open(WriteCatalogue(dir));
  window->EntryList()->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
  window->EntryList()->horizontalHeader()->sectionClicked(0);  // by name: A, M, P
  ASSERT_EQ(EntryName(0), "A");
  chosenFile = WriteCatalogue(dir);
  window->OpenClick();
  EXPECT_EQ(window->EntryList()->horizontalHeader()->sortIndicatorSection(), -1);
  EXPECT_EQ(EntryName(0), "P");
  EXPECT_EQ(EntryName(2), "A");
}

TEST_F(MainWindow, HubHeightSortsAsTextIgnoringCase) {
  Open(dir.filePath("missing.wt"));
  const std::vector<double> heights = {80, 100, 9.5};
  for (double h : heights) {
    window->btnAddFullOctaveClick();
    window->CurrentEntry()->SetHubHeight(h);
    window->Document().NotifyEntryEdited(*window->CurrentEntry());
  }
  window->EntryList()->horizontalHeader()->sectionClicked(3);
  QStringList column;
  for (int r = 0; r < 3; ++r) column << window->EntryList()->item(r, 3)->text();
  EXPECT_EQ(column, (QStringList{"100", "80", "9.5"}));
}

TEST_F(MainWindow, RemovingAfterSortingRemovesTheEntryShownInTheRow) {
  Open(WriteCatalogue(dir));
  window->EntryList()->horizontalHeader()->sectionClicked(1);  // by manufacturer
  ASSERT_EQ(EntryName(0), "M");                                // alpha, Beta, Zeta ignoring case
  window->EntryList()->selectRow(0);
  answer = QMessageBox::Ok;
  window->btnRemoveClick();
  ASSERT_EQ(window->Catalogue()->Count(), 2);
  EXPECT_EQ(ToQString(window->Catalogue()->GetItems(0)->Name()), "P");
  EXPECT_EQ(ToQString(window->Catalogue()->GetItems(1)->Name()), "A");
  EXPECT_NE(window->CurrentEntry(), nullptr);
  EXPECT_TRUE(CatalogueModified());
}

TEST_F(MainWindow, RemoveAskedAndCancelledChangesNothing) {
  Open(WriteCatalogue(dir));
  window->EntryList()->selectRow(0);
  answer = QMessageBox::Cancel;
  window->btnRemoveClick();
  EXPECT_EQ(questions, QStringList{QString::fromUtf8("移除选择的项?")});
  EXPECT_EQ(window->Catalogue()->Count(), 3);
}

TEST_F(MainWindow, AddAndCopyAppendEntriesAndMakeThemCurrent) {
  Open(dir.filePath("missing.wt"));
  window->btnAddOneThirdOctaveMeasurementClick();
  ASSERT_EQ(window->Catalogue()->Count(), 1);
  EXPECT_EQ(window->CurrentEntry()->Kind(), ekMeasurement);
  EXPECT_EQ(window->CurrentEntry()->SpectrumSize(), 27);
  EXPECT_TRUE(window->Pages()->isEnabled());
  window->btnAddFullOctaveClick();
  EXPECT_EQ(window->CurrentEntry()->Kind(), ekProduct);
  EXPECT_EQ(window->CurrentEntry()->NrOfModes(), 3);
  window->CloneItem();
  EXPECT_EQ(window->Catalogue()->Count(), 3);
  EXPECT_EQ(window->CurrentRow(), 3);
  EXPECT_EQ(window->EntryList()->rowCount(), 3);
}

TEST_F(MainWindow, OpeningAnUnreadableFileLeavesANewEmptyCatalogue) {
  Open(WriteCatalogue(dir));
  chosenFile = dir.filePath("not-a-catalogue.wt");
  QFile bad(chosenFile);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray::fromHex("9a9999999999f13f"));  // version 1.1, then nothing
  bad.close();
  window->OpenClick();
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - not-a-catalogue.wt");
  // Read only in part: what was read is not what the file holds.
  EXPECT_TRUE(CatalogueModified());
}

TEST_F(MainWindow, ListShowsNoValueMarksAsDashes) {
  Open(WriteCatalogue(dir));
  // The new measurement entry has no evaluated levels.
  const int row = window->EntryList()->RowOf(window->Catalogue()->GetItems(1));
  EXPECT_EQ(window->EntryList()->item(row, 7)->text(), "--");
  EXPECT_EQ(window->EntryList()->item(row, 8)->text(), "--");
}

}  // namespace

namespace {

// Notes are written into the entry when the focus leaves the memo; a save
// from a key or the tool bar takes no focus, and must not lose them.
TEST_F(MainWindow, SaveKeepsTextStillBeingTypedIntoAPage) {
  Open(WriteCatalogue(dir));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->Pages()->setCurrentIndex(0);
  auto* memo = window->Pages()->currentWidget()->findChild<QWidget*>("edtMemo");
  ASSERT_NE(memo, nullptr);
  memo->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(memo->hasFocus());
  QTest::keyClicks(memo, "Messung 2024");
  window->Action("actSave")->trigger();

  ASSERT_EQ(window->CurrentEntry()->Notes().size(), 1u);
  EXPECT_EQ(window->CurrentEntry()->Notes()[0], u"Messung 2024");
  TTurbineDatabase reread;
  reread.LoadFromFile(ToFileName(dir.filePath("start.wt")));
  ASSERT_EQ(reread.GetItems(2)->Notes().size(), 1u);
  EXPECT_EQ(reread.GetItems(2)->Notes()[0], u"Messung 2024");
}

}  // namespace

namespace {

TEST_F(MainWindow, DamagedDefaultCatalogueIsListedAsFarAsReadAndWarnedAbout) {
  const QString path = WriteCatalogue(dir);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.resize(file.size() - 40);  // the last entry is cut short
  file.close();
  Open(path);
  QApplication::processEvents();
  EXPECT_EQ(window->Catalogue()->Count(), 2);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains("start.wt"));
}

}  // namespace
