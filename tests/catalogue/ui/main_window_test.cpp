#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/entry_list.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/language_store.h"
#include "catalogue/ui/recent_files.h"
#include "common/qt_language/language_choice.h"
#include "common/qt_language/ui_translations.h"
#include "catalogue/ui/pages/display_form.h"
#include "common/qt_text/qt_text.h"
#include "lib/binary_streamer.h"
#include "lib/lock_file.h"
#include "lib/process_runs.h"
#include "lib/memory_stream.h"
#include "tests/catalogue/model/refused_catalogue.h"
#include "tests/catalogue/ui/settings_sandbox.h"
#include "tests/support/catalogue_fixtures.h"
#include "tests/support/test_processes.h"

namespace {

// A catalogue with a product entry "P", a measurement entry "M" and a
// product entry "A", in that order.
QString WriteCatalogue(const QTemporaryDir& dir) {
  TTurbineDatabase db;
  auto p = std::make_unique<TTurbineProductInformation>(9, 3);
  p->SetName(u"P");
  p->SetManufacturer(u"Zeta");
  p->ModeInformationList()[0].Lw()[8] = 101.5;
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
    window->Choose = [this](const QString& text, const QStringList&) {
      choices << text;
      return choice;
    };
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
  QStringList choices;  // questions with the program's own buttons
  int choice = -1;      // the button index they are answered with
  QMessageBox::StandardButton answer = QMessageBox::No;
  QString chosenFile;
};

TEST_F(MainWindow, StartsEmptyAndUntitledWithoutDefaultCatalogue) {
  Open(dir.filePath("missing.wt"));
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - [*]");
  EXPECT_FALSE(window->Pages()->isEnabled());
  EXPECT_EQ(window->Catalogue()->Count(), 0);
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(MainWindow, StartsOnTheLastEntryOfTheDefaultCatalogueAndClosesWithoutQuestion) {
  Open(WriteCatalogue(dir));
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - start.wt[*]");
  EXPECT_EQ(window->CurrentRow(), 2);
  EXPECT_EQ(ToQString(window->CurrentEntry()->Name()), "A");
  EXPECT_EQ(window->Pages()->count(), 3);
  EXPECT_FALSE(CatalogueModified());
  window->close();
  EXPECT_TRUE(questions.isEmpty());
}

TEST_F(MainWindow, SelectingAnEntryOfEitherKindNeverMarksTheCatalogueModified) {
  Open(WriteCatalogue(dir));
  window->SelectRow(1);  // the measurement entry
  EXPECT_EQ(window->Pages()->count(), 5);
  EXPECT_FALSE(CatalogueModified());
  window->SelectRow(0);  // a product entry: its recalculation runs, and is no edit
  EXPECT_FALSE(CatalogueModified());
  EXPECT_EQ(window->CurrentEntry()->Kind(), ekProduct);
  window->close();
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindow, ActiveTabFollowsTheRulesWhenTheEntryKindChanges) {
  Open(WriteCatalogue(dir));
  window->SelectRow(0);
  window->Pages()->setCurrentIndex(2);  // product results
  window->SelectRow(1);
  EXPECT_EQ(window->Pages()->currentIndex(), 4);  // measurement results
  window->Pages()->setCurrentIndex(1);
  window->SelectRow(2);
  EXPECT_EQ(window->Pages()->currentIndex(), 1);
  window->SelectRow(1);
  window->Pages()->setCurrentIndex(3);
  window->SelectRow(0);
  EXPECT_EQ(window->Pages()->currentIndex(), 1);
}

// The caption the platform shows: the program's name once, the file name
// with its extension, and the modified mark while there are unsaved edits.
TEST_F(MainWindow, CaptionMarksUnsavedChangesUntilSaved) {
  Open(WriteCatalogue(dir));
  ASSERT_NE(window->windowHandle(), nullptr);
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_EQ(window->windowHandle()->title(), "Velmora 1.4 - start.wt");
  window->btnAddFullOctaveClick();
  ASSERT_TRUE(CatalogueModified());
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_EQ(window->windowHandle()->title(), "Velmora 1.4 - start.wt*");
  window->Document().Undo();
  EXPECT_EQ(window->windowHandle()->title(), "Velmora 1.4 - start.wt");
  window->btnAddFullOctaveClick();
  chosenFile = dir.filePath("saved.wt");
  window->SaveAsClick();
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_EQ(window->windowHandle()->title(), "Velmora 1.4 - saved.wt");
}

TEST_F(MainWindow, SaveAsWritesTheChosenFileAndSaveWritesItAgain) {
  Open(WriteCatalogue(dir));
  chosenFile = dir.filePath("cat.wt");
  window->SaveAsClick();
  EXPECT_TRUE(QFile::exists(chosenFile));
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - cat.wt[*]");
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
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - cat.v2.wt[*]");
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
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - start.wt[*]");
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
  ASSERT_EQ(window->CurrentRow(), 2);                          // "A"
  window->EntryList()->horizontalHeader()->sectionClicked(0);  // by name: A, M, P
  ASSERT_EQ(EntryName(2), "P");
  EXPECT_EQ(window->CurrentRow(), 2);
  EXPECT_EQ(window->EntryList()->CurrentRow(), 2);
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
  for (int r = 0; r < 3; ++r) column << window->EntryList()->CellText(r, 3);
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
  EXPECT_EQ(window->CurrentRow(), 2);
  EXPECT_EQ(window->EntryList()->RowCount(), 3);
}

TEST_F(MainWindow, OpeningAnUnreadableFileLeavesANewEmptyCatalogue) {
  Open(WriteCatalogue(dir));
  chosenFile = dir.filePath("not-a-catalogue.wt");
  QFile bad(chosenFile);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray::fromHex("9a9999999999f13f"));  // version 1.1, then nothing
  bad.close();
  window->OpenClick();
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - not-a-catalogue.wt[*]");
  // Read only in part: what was read is not what the file holds.
  EXPECT_TRUE(CatalogueModified());
}

TEST_F(MainWindow, ListShowsNoValueMarksAsDashes) {
  Open(WriteCatalogue(dir));
  // The new measurement entry has no evaluated levels.
  const int row = window->EntryList()->RowOf(window->Catalogue()->GetItems(1));
  EXPECT_EQ(window->EntryList()->CellText(row, 7), "--");
  EXPECT_EQ(window->EntryList()->CellText(row, 8), "--");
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

namespace {

QByteArray Bytes(const QString& File) {
  QFile file(File);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& File, const QByteArray& Data) {
  QFile file(File);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(Data);
}

// The catalogue of WriteCatalogue with its last entry cut short.
QString WriteCutCatalogue(const QTemporaryDir& Dir) {
  const QString path = WriteCatalogue(Dir);
  const QByteArray whole = Bytes(path);
  WriteBytes(path, whole.left(whole.size() - 40));
  return path;
}

bool HasEnglishDetail(const QString& Text) {
  for (const char* english : {"Expected", "Cannot", "No such", "Permission", "bytes"})
    if (Text.contains(QLatin1String(english))) return true;
  return false;
}

// Ctrl+S on a catalogue that was read only partly replaces the file only
// after the question, whether the file came at start-up or through Open.
TEST_F(MainWindow, CtrlSOnACutCatalogueReplacesTheFileOnlyWhenConfirmed) {
  enum TAnswer { aSaveAs = 0, aReplace = 1, aCancel = 2, aClosed = -1 };
  for (const bool atStartUp : {true, false}) {
    for (const TAnswer a : {aCancel, aClosed, aSaveAs, aReplace}) {
      SCOPED_TRACE(testing::Message() << (atStartUp ? "start-up " : "open ") << a);
      QTemporaryDir scratch;
      const QString cut = WriteCutCatalogue(scratch);
      const QByteArray before = Bytes(cut);
      messages.clear();
      choices.clear();
      if (atStartUp) {
        Open(cut);
      } else {
        Open(scratch.filePath("missing.wt"));
        chosenFile = cut;
        window->OpenClick();
      }
      QApplication::processEvents();  // the warning comes once the window is up
      ASSERT_EQ(messages.size(), 1);
      EXPECT_TRUE(messages[0].contains(QStringLiteral("已损坏"))) << messages[0].toStdString();
      EXPECT_FALSE(HasEnglishDetail(messages[0])) << messages[0].toStdString();
      ASSERT_EQ(window->Catalogue()->Count(), 2);  // the recovered entries are there
      EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - start.wt[*]");

      choice = a;
      chosenFile = scratch.filePath("recovered.wt");
      window->activateWindow();
      QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
      ASSERT_EQ(choices.size(), 1);
      EXPECT_TRUE(choices[0].contains("start.wt"));
      TTurbineDatabase reread;
      switch (a) {
        case aCancel:
        case aClosed:
          EXPECT_EQ(Bytes(cut), before);
          EXPECT_FALSE(QFile::exists(chosenFile));
          break;
        case aSaveAs:
          EXPECT_EQ(Bytes(cut), before);
          ASSERT_TRUE(reread.LoadFromFile(ToFileName(chosenFile)));
          EXPECT_EQ(reread.Count(), 2);
          EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - recovered.wt[*]");
          break;
        case aReplace:
          ASSERT_TRUE(reread.LoadFromFile(ToFileName(cut)));
          EXPECT_FALSE(reread.Damaged());
          EXPECT_EQ(reread.Count(), 2);
          // The file is whole now: the next save asks nothing.
          window->SaveClick();
          EXPECT_EQ(choices.size(), 1);
          break;
      }
      window.reset();
    }
  }
}

// A version 1.5 file: no reader knows it; the window says so and Save asks.
TEST_F(MainWindow, UnknownVersionIsReportedAndSaveAsksBeforeReplacingIt) {
  const QString path = dir.filePath("future.wt");
  {
    TMemoryStream bytes;
    TBinaryStreamer fs(&bytes);
    fs.SetStreamDouble(1.5);
    fs.SetStreamString(u"Neu");
    fs.SetStreamInteger(3);
    fs.SetStreamString(u"whatever a later version writes");
    WriteBytes(path, QByteArray(reinterpret_cast<const char*>(bytes.Memory()),
                                static_cast<qsizetype>(bytes.Size())));
  }
  const QByteArray before = Bytes(path);
  Open(path);
  QApplication::processEvents();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("版本 1.5 未知"))) << messages[0].toStdString();
  choice = 2;
  window->SaveClick();
  EXPECT_EQ(choices.size(), 1);
  EXPECT_EQ(Bytes(path), before);
}

// A named pipe given as the catalogue is refused at once with its kind
// named: reading it would wait for a writer that never comes.
TEST_F(MainWindow, NamedPipeAsTheCatalogueIsRefusedWithoutWaiting) {
  const QString fifo = dir.filePath("pipe.wt");
  ASSERT_EQ(::mkfifo(ToFileName(fifo).c_str(), 0600), 0);
  Open(fifo);
  QApplication::processEvents();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QStringLiteral("命名管道"))) << messages[0].toStdString();
  EXPECT_TRUE(window->CurrentFileName().isEmpty());
  EXPECT_FALSE(CatalogueModified());
}

TEST_F(MainWindow, RefusedDefaultCatalogueShowsItsErrorAndStartsUntitled) {
  const QString path = dir.filePath("old.wt");
  const std::vector<uint8_t> refused = RefusedVersion11Catalogue();
  WriteBytes(path, QByteArray(reinterpret_cast<const char*>(refused.data()),
                              static_cast<qsizetype>(refused.size())));
  const QByteArray before = Bytes(path);
  Open(path);
  QApplication::processEvents();
  EXPECT_EQ(messages, QStringList{QStringLiteral("当打开要求的文档时出现错误")});
  EXPECT_EQ(window->windowTitle(), "Velmora 1.4 - [*]");
  EXPECT_TRUE(window->CurrentFileName().isEmpty());
  EXPECT_EQ(window->Catalogue()->Count(), 0);
  chosenFile.clear();  // Save goes to Save As, which is cancelled
  window->SaveClick();
  EXPECT_EQ(Bytes(path), before);
}

// A failed save says why in the program's own words, never in the
// system's English.
TEST_F(MainWindow, FailedSaveExplainsTheReasonInChinese) {
  struct TCase {
    const char* Name;
    std::function<QString()> Target;  // the Save As choice
    QString Expected;                 // part of the message
  };
  const std::vector<TCase> cases = {
      {"read-only",
       [this] {
         const QString f = dir.filePath("locked.wt");
         WriteBytes(f, "old");
         QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
         return f;
       },
       QStringLiteral("是只读的")},
      {"missing folder", [this] { return dir.filePath("no-such-folder/x.wt"); },
       QStringLiteral("档案或文件夹不存在")},
      {"directory",
       [this] {
         QDir(dir.path()).mkdir("folder.wt");
         return dir.filePath("folder.wt");
       },
       QStringLiteral("文件夹")},
  };
  Open(WriteCatalogue(dir));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    messages.clear();
    chosenFile = c.Target();
    window->SaveAsClick();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(c.Expected)) << messages[0].toStdString();
    EXPECT_FALSE(HasEnglishDetail(messages[0])) << messages[0].toStdString();
  }
}

}  // namespace

namespace {

// Save As onto a catalogue another Velmora has open: each save would
// replace the other's, so the user is told who has it and chooses.
TEST_F(MainWindow, SaveAsOntoACatalogueSomeoneHasOpenAsksFirst) {
  const TRunningProcess running;
  const QString theirs = WriteCatalogue(dir);
  const QString lock = QString::fromStdString(TLockFile::LockFileName(ToFileName(theirs)));
  TLockOwner owner = TLockFile::ThisProcess();
  owner.User = "anna";
  owner.Pid = running.Pid();
  owner.StartTicks = ProcessStartTicks(running.Pid());
  WriteBytes(lock, LockText(owner));
  const QByteArray before = Bytes(theirs);

  Open(dir.filePath("mine.wt"));
  window->btnAddFullOctaveClick();
  chosenFile = theirs;
  choice = 2;  // cancel
  window->SaveAsClick();
  ASSERT_EQ(choices.size(), 1);
  EXPECT_TRUE(choices[0].contains("anna") && choices[0].contains(QString::number(owner.Pid)))
      << choices[0].toStdString();
  EXPECT_EQ(Bytes(theirs), before);
  EXPECT_FALSE(window->CurrentFileName().startsWith(theirs.chopped(3)));

  choice = 1;  // replace
  window->SaveAsClick();
  EXPECT_EQ(choices.size(), 2);
  TTurbineDatabase reread;
  reread.LoadFromFile(ToFileName(theirs));
  EXPECT_EQ(reread.Count(), 1);
  EXPECT_EQ(Bytes(lock), LockText(owner));  // their lock stays theirs
  // They still have it open: the next save asks again.
  choice = 2;
  window->SaveClick();
  EXPECT_EQ(choices.size(), 3);
}

TEST_F(MainWindow, StaleLockIsTakenOverAndTheWindowsLockGoesWithIt) {
  const QString path = WriteCatalogue(dir);
  const QString lock = QString::fromStdString(TLockFile::LockFileName(ToFileName(path)));
  TLockOwner crashed = TLockFile::ThisProcess();
  crashed.Pid = EndedProcess();
  WriteBytes(lock, LockText(crashed));

  Open(path);
  EXPECT_TRUE(choices.isEmpty());
  EXPECT_EQ(Bytes(lock), LockText(TLockFile::ThisProcess()));
  window->NewClick();  // the catalogue is closed: its lock goes
  EXPECT_FALSE(QFile::exists(lock));
}

}  // namespace

namespace {

// The language menu stores each choice, the running language too when it
// is chosen again after another one: the next start follows the last one.
TEST_F(MainWindow, TheLanguageChoiceCanBeChangedBack) {
  Open(QString());
  const TUiLanguage running = InstalledUiLanguage();
  const TUiLanguage other =
      running == TUiLanguage::English ? TUiLanguage::Chinese : TUiLanguage::English;
  auto action = [this](TUiLanguage Language) {
    return window->findChild<QAction*>(Language == TUiLanguage::English
                                           ? QStringLiteral("actLanguageEnglish")
                                           : QStringLiteral("actLanguageChinese"));
  };
  for (const TUiLanguage chosen : {other, running, other, running}) {
    SCOPED_TRACE(static_cast<int>(chosen));
    action(chosen)->trigger();
    EXPECT_EQ(StoredLanguage(*OpenLanguageStore()), chosen);
    for (QWidget* notice : QApplication::topLevelWidgets())
      if (notice->objectName() == QStringLiteral("LanguageNotice")) notice->close();
  }
}

}  // namespace

namespace {

// A catalogue named from outside joins the recent files once it is open;
// the default catalogue at start does not, nor a file that did not open.
TEST_F(MainWindow, ACatalogueNamedOnTheCommandLineJoinsTheRecentFiles) {
  const QString path = WriteCatalogue(dir);
  Open(path);
  EXPECT_TRUE(TRecentFiles().Files().isEmpty());
  window->StartedOnFile(dir.filePath("missing.wt"));
  EXPECT_TRUE(TRecentFiles().Files().isEmpty());
  window->StartedOnFile(path);
  EXPECT_EQ(TRecentFiles().Files(), QStringList{path});
}

// After Open the current entry (the last) is in view, however long the list.
TEST_F(MainWindow, TheCurrentEntryIsScrolledIntoViewAfterOpen) {
  TTurbineDatabase db;
  for (int i = 0; i < 300; ++i) {
    auto entry = std::make_unique<TTurbineProductInformation>(9, 1);
    entry->SetName(u"E" + QString::number(i).toStdU16String() + u" with a name longer than its column");
    db.Add(std::move(entry));
  }
  const QString path = dir.filePath("long.wt");
  db.SaveToFile(ToFileName(path));
  Open(path);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  TEntryList* list = window->EntryList();
  ASSERT_EQ(list->CurrentRow(), 299);
  EXPECT_TRUE(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
  // A name the column cuts off is the cell's tooltip; a short one has none.
  EXPECT_EQ(list->CutText(299, 0), ToQString(db.GetItems(299)->Name()));
  EXPECT_TRUE(list->CutText(299, 3).isEmpty());  // the hub height
}

}  // namespace
