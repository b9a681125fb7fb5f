// The file life-cycle without a window: the session's recovery copy across
// saves, the quit's answers and a copy taken up again, and the file guard's
// questions before a write (a file changed on disk, one someone else has
// open). The questions are answered by the test through the callbacks.

#include "catalogue/document/catalogue_session.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/catalogue_recovery.h"
#include "catalogue/document/entry_edits.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"
#include "common/qt_text/qt_text.h"
#include "lib/file_stamp.h"
#include "lib/lock_file.h"
#include "lib/process_runs.h"
#include "tests/support/catalogue_fixtures.h"
#include "tests/support/test_processes.h"

namespace {

QByteArray Bytes(const QString& File) {
  QFile file(File);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Renames the first entry: one undoable edit.
void RenameFirst(TCatalogueDocument& Document, const char16_t* Name) {
  TTurbineInfo& entry = *Document.Catalogue()->GetItems(0);
  ASSERT_TRUE(Document.Apply(entry, SetField(entry, TEntryField::Name, std::u16string(Name)), 0));
}

class CatalogueSession : public testing::Test {
 protected:
  // A session whose questions are answered from the test's answers.
  std::unique_ptr<TCatalogueSession> Start() {
    auto session = std::make_unique<TCatalogueSession>(dir.filePath(QStringLiteral("recovery")));
    session->Choose = [this](const QString& Text, const QStringList&) {
      choices << Text;
      return choices.size() <= answers.size() ? answers[choices.size() - 1] : -1;
    };
    session->Tell = [this](TCatalogueSession::TMessage, const QString& Text) { messages << Text; };
    session->ChooseSaveFile = [this](const QString& Proposed) {
      return chosenFile.isEmpty() ? Proposed : chosenFile;
    };
    session->AskSaveCatalogue = [this] {
      choices << QStringLiteral("save?");
      return answer;
    };
    return session;
  }

  QTemporaryDir dir;
  QStringList choices;
  QList<int> answers;
  QStringList messages;
  QString chosenFile;
  TCatalogueSession::TSaveAnswer answer = TCatalogueSession::TSaveAnswer::saDiscard;
};

// -- the recovery copy ---------------------------------------------------------------

// The ended session had "start.wt" open and renamed "P" to "edited". After
// the copy is taken up, Save replaces the file unasked only when it is as
// that session knew it.
TEST_F(CatalogueSession, RecoveredEditIsSavedUnaskedUnlessTheFileChangedOnDisk) {
  const QString recovery = dir.filePath(QStringLiteral("recovery"));
  for (const bool changedOnDisk : {false, true}) {
    SCOPED_TRACE(changedOnDisk ? "changed on disk" : "unchanged");
    const QString original = WriteCatalogue(dir.filePath("start.wt"));
    {
      TCatalogueDocument ended;
      auto db = std::make_unique<TTurbineDatabase>();
      db->LoadFromFile(ToFileName(original));
      ended.SetCatalogue(std::move(db), original);
      const std::optional<TFileStamp> stamp = ReadFileStamp(ToFileName(original));
      TCatalogueRecovery copy(
          ended, recovery, [&] { return TRecoveryOrigin{original, stamp}; }, EndedProcess());
      RenameFirst(ended, u"edited");
      copy.WriteNow();
    }
    if (changedOnDisk) {
      QFile::remove(original);
      WriteCatalogue(original);  // another file now, by another program
    }
    choices.clear();
    answers = {2};  // "取消" should Save ask
    auto session = Start();
    const std::vector<TRecoveryCopy> left = TCatalogueRecovery::FindLeftBehind(recovery);
    ASSERT_EQ(left.size(), 1u);
    ASSERT_TRUE(session->RestoreCopy(left[0]));
    EXPECT_EQ(NamesOf(*session->Document().Catalogue()), (QStringList{"edited", "Q", "R"}));
    EXPECT_EQ(session->Document().FileName(), original);
    EXPECT_TRUE(session->Document().IsModified());
    EXPECT_FALSE(QFileInfo::exists(left[0].SidecarFile));  // the session's own copy holds it
    session->Save();
    EXPECT_EQ(choices.size(), changedOnDisk ? 1 : 0);
    EXPECT_EQ(NamesIn(original),
              changedOnDisk ? (QStringList{"P", "Q", "R"}) : (QStringList{"edited", "Q", "R"}));
    EXPECT_EQ(QFileInfo::exists(session->Recovery().CopyFile()), changedOnDisk);
    session->Recovery().Remove();
    QFile::remove(original);
  }
}

// Save removes the copy; the next edit brings it back.
TEST_F(CatalogueSession, SaveRemovesTheCopyAndTheNextEditWritesItAgain) {
  const QString file = WriteCatalogue(dir.filePath("save.wt"));
  auto session = Start();
  ASSERT_TRUE(session->Open(file, session->Tell));
  session->Recovery().SetDelay(0);
  RenameFirst(session->Document(), u"one");
  const QString copy = session->Recovery().CopyFile();
  QTRY_VERIFY(QFileInfo::exists(copy));
  ASSERT_TRUE(session->Save());
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_EQ(NamesIn(file), (QStringList{"one", "Q", "R"}));
  RenameFirst(session->Document(), u"two");
  QTRY_VERIFY(QFileInfo::exists(copy));
  EXPECT_EQ(NamesIn(copy), (QStringList{"two", "Q", "R"}));
}

// The quit's answer about the unsaved catalogue: saved or let go, no copy
// stays and none is written at a later signal, and the lock goes;
// cancelled, the copy, the changes and the lock stay.
TEST_F(CatalogueSession, QuitRemovesTheCopyAndTheLockUnlessCancelled) {
  using A = TCatalogueSession::TSaveAnswer;
  for (const A a : {A::saSave, A::saDiscard, A::saCancel}) {
    SCOPED_TRACE(static_cast<int>(a));
    const QString file = WriteCatalogue(dir.filePath("close.wt"));
    const QString lock = QString::fromStdString(TLockFile::LockFileName(ToFileName(file)));
    auto session = Start();
    ASSERT_TRUE(session->Open(file, session->Tell));
    ASSERT_TRUE(QFileInfo::exists(lock));
    session->Recovery().SetDelay(0);
    RenameFirst(session->Document(), u"edited");
    const QString copy = session->Recovery().CopyFile();
    QTRY_VERIFY(QFileInfo::exists(copy));
    answer = a;
    EXPECT_EQ(session->Quit(), a != A::saCancel);
    EXPECT_EQ(QFileInfo::exists(copy), a == A::saCancel);
    EXPECT_EQ(QFileInfo::exists(lock), a == A::saCancel);
    EXPECT_EQ(NamesIn(file).front(), a == A::saSave ? "edited" : "P");
    EXPECT_EQ(session->EndBySignal(), 0);
    EXPECT_EQ(QFileInfo::exists(copy), a == A::saCancel);  // declined changes: no copy
    session->Recovery().Remove();
  }
}

// Layouts are asked before the catalogue, and a cancel at any question
// leaves everything as it was; the saves happen after the last answer.
TEST_F(CatalogueSession, QuitAsksTheLayoutsFirstAndActsOnlyAfterTheLastAnswer) {
  using A = TCatalogueSession::TSaveAnswer;
  const QString file = WriteCatalogue(dir.filePath("farm.wt"));
  auto session = Start();
  ASSERT_TRUE(session->Open(file, session->Tell));
  RenameFirst(session->Document(), u"edited");
  TLayoutDocument& first = session->AddLayout();
  TLayoutDocument& second = session->AddLayout();
  TLayoutDocument& unchanged = session->AddLayout();
  for (TLayoutDocument* layout : {&first, &second}) {
    layout->New(file.toStdString());
    layout->InsertReceiver(0, TLayoutReceiver{}, QStringLiteral("增加"));
  }
  QStringList order;
  QList<A> layoutAnswers;
  session->AskSaveLayout = [&](TLayoutDocument& Layout) {
    order << (&Layout == &first ? "first" : &Layout == &second ? "second" : "unchanged");
    return layoutAnswers.takeFirst();
  };
  QStringList saved;
  session->SaveLayout = [&](TLayoutDocument& Layout) {
    saved << (&Layout == &first ? "first" : "second");
    Layout.Save(dir.filePath(saved.back() + QStringLiteral(".wtl")));
    return true;
  };
  session->AskSaveCatalogue = [&] {
    order << QStringLiteral("catalogue");
    return answer;
  };
  // The second layout cancels: the catalogue is not asked, nothing saved.
  layoutAnswers = {A::saSave, A::saCancel};
  EXPECT_FALSE(session->Quit());
  EXPECT_EQ(order, (QStringList{"first", "second"}));
  EXPECT_TRUE(saved.isEmpty());
  // The catalogue cancels: the layouts' Save had no effect.
  order.clear();
  layoutAnswers = {A::saSave, A::saDiscard};
  answer = A::saCancel;
  EXPECT_FALSE(session->Quit());
  EXPECT_EQ(order, (QStringList{"first", "second", "catalogue"}));
  EXPECT_TRUE(saved.isEmpty());
  EXPECT_TRUE(first.IsModified() && second.IsModified() && session->Document().IsModified());
  // All answered: the saves are carried out, the unchanged layout is not asked.
  order.clear();
  layoutAnswers = {A::saDiscard, A::saSave};
  answer = A::saSave;
  EXPECT_TRUE(session->Quit());
  EXPECT_EQ(order, (QStringList{"first", "second", "catalogue"}));
  EXPECT_EQ(saved, (QStringList{"second"}));
  EXPECT_EQ(NamesIn(file).front(), "edited");
  EXPECT_FALSE(unchanged.IsModified());
}

// A signal: the catalogue and each unsaved layout get copies, the lock goes.
TEST_F(CatalogueSession, ASignalCopiesTheUnsavedCatalogueAndLayouts) {
  const QString file = WriteCatalogue(dir.filePath("farm.wt"));
  const QString lock = QString::fromStdString(TLockFile::LockFileName(ToFileName(file)));
  auto session = Start();
  ASSERT_TRUE(session->Open(file, session->Tell));
  RenameFirst(session->Document(), u"edited");
  TLayoutDocument& changed = session->AddLayout();
  changed.New(file.toStdString());
  changed.InsertTurbine(0, TLayoutTurbine{}, QStringLiteral("增加"));
  session->AddLayout().New(file.toStdString());  // unchanged: no copy
  EXPECT_EQ(session->EndBySignal(), 0);
  EXPECT_TRUE(choices.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(lock));
  EXPECT_EQ(NamesIn(session->Recovery().CopyFile()), (QStringList{"edited", "Q", "R"}));
  const QStringList layoutCopies =
      QDir(session->Recovery().Directory())
          .entryList({QStringLiteral("recovery-*-layout-*.wtl")}, QDir::Files);
  EXPECT_EQ(layoutCopies.size(), 1);
}

// -- the file guard ------------------------------------------------------------------

TEST_F(CatalogueSession, SaveOverAFileChangedOnDiskAsksFirst) {
  const QString path = WriteCatalogue(dir.filePath("start.wt"));
  auto session = Start();
  ASSERT_TRUE(session->Open(path, session->Tell));
  ASSERT_TRUE(session->Save());  // unchanged on disk: no question
  EXPECT_TRUE(choices.isEmpty());
  TTurbineDatabase other;
  other.Add(std::make_unique<TTurbineProductInformation>(9, 1));
  other.SaveToFile(ToFileName(path));  // another file in its place
  const QByteArray theirs = Bytes(path);
  answers = {2, 1};  // cancel, then replace
  EXPECT_FALSE(session->Save());
  ASSERT_EQ(choices.size(), 1);
  EXPECT_TRUE(choices[0].contains(QStringLiteral("已被其他程序修改")));
  EXPECT_EQ(Bytes(path), theirs);
  EXPECT_TRUE(session->Save());
  EXPECT_EQ(NamesIn(path).size(), 3);
  EXPECT_TRUE(session->Save());  // written by this session: no further question
  EXPECT_EQ(choices.size(), 2);
}

// Someone else (another process of this host, still running) has the
// catalogue open: the opener is told who and chooses; read-only, Save asks
// before it replaces their file; their lock stays.
TEST_F(CatalogueSession, OpeningACatalogueSomeoneHasOpenSaysWhoAndOffersReadOnly) {
  const TRunningProcess running;
  const QString path = WriteCatalogue(dir.filePath("theirs.wt"));
  const QString lock = QString::fromStdString(TLockFile::LockFileName(ToFileName(path)));
  TLockOwner owner = TLockFile::ThisProcess();
  owner.User = "anna";
  owner.Pid = running.Pid();
  owner.StartTicks = ProcessStartTicks(running.Pid());
  QFile lockFile(lock);
  ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
  lockFile.write(LockText(owner));
  lockFile.close();

  enum { aReadOnly = 0, aAnyway = 1, aCancel = 2 };
  for (const int a : {aCancel, aReadOnly, aAnyway}) {
    SCOPED_TRACE(a);
    choices.clear();
    answers = {a, 2};
    auto session = Start();
    session->New();
    EXPECT_EQ(session->Open(path, session->Tell), a != aCancel);
    ASSERT_EQ(choices.size(), 1);
    EXPECT_TRUE(choices[0].contains("anna") && choices[0].contains(QString::number(owner.Pid)))
        << choices[0].toStdString();
    EXPECT_EQ(session->Document().Catalogue()->Count(), a == aCancel ? 0 : 3);
    EXPECT_EQ(session->Caption().contains(QStringLiteral("(只读)")), a == aReadOnly);
    if (a == aReadOnly) {
      const QByteArray before = Bytes(path);
      EXPECT_FALSE(session->Save());  // asked, cancelled
      EXPECT_EQ(choices.size(), 2);
      EXPECT_EQ(Bytes(path), before);
    }
    session.reset();
    EXPECT_EQ(Bytes(lock), LockText(owner));  // their lock stays
  }
}

}  // namespace
