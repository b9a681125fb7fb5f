// The recovery copy of an unsaved catalogue: written after a change, gone
// once nothing unsaved is left, and found again only when its session ended.

#include "catalogue/document/catalogue_recovery.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"
#include "common/qt_text/qt_text.h"
#include "lib/process_runs.h"
#include "tests/support/test_processes.h"

namespace {

std::unique_ptr<TTurbineDatabase> OneEntry(const char16_t* Name) {
  auto db = std::make_unique<TTurbineDatabase>();
  auto entry = std::make_unique<TTurbineProductInformation>(9, 1);
  entry->SetName(Name);
  db->Add(std::move(entry));
  return db;
}

std::vector<std::u16string> NamesIn(const QString& File) {
  TTurbineDatabase db;
  db.LoadFromFile(ToFileName(File));
  std::vector<std::u16string> names;
  for (const auto& entry : db) names.push_back(entry->Name());
  return names;
}

class CatalogueRecoveryTest : public testing::Test {
 protected:
  // A session of process Pid on a catalogue of one entry "A" from "cat.wt";
  // its copy is written at the next turn of the event loop.
  std::unique_ptr<TCatalogueRecovery> Session(TCatalogueDocument& Document,
                                              qint64 Pid = QCoreApplication::applicationPid()) {
    Document.SetCatalogue(OneEntry(u"A"), Original());
    auto recovery = std::make_unique<TCatalogueRecovery>(
        Document, Dir(),
        [this] {
          return TRecoveryOrigin{Original(), Stamp};
        },
        Pid);
    recovery->SetDelay(0);
    return recovery;
  }
  // Renames the first entry, as an edit of the name field does.
  static void Rename(TCatalogueDocument& Document, std::u16string Name) {
    TTurbineInfo& entry = *Document.Catalogue()->GetItems(0);
    ASSERT_TRUE(Document.Apply(entry, SetField(entry, TEntryField::Name, Name), 0));
  }
  QString Dir() const { return FDir.filePath("recovery"); }
  QString Original() const { return FDir.filePath("cat.wt"); }

  QTemporaryDir FDir;
  TFileStamp Stamp{1, 2, 3, 1798718441810913416};
};

TEST_F(CatalogueRecoveryTest, ChangeWritesTheWholeCatalogueAndSavingRemovesIt) {
  TCatalogueDocument document;
  auto recovery = Session(document);
  EXPECT_FALSE(QFileInfo::exists(recovery->CopyFile()));  // nothing unsaved yet
  Rename(document, u"edited");
  QTRY_VERIFY(QFileInfo::exists(recovery->SidecarFile()));
  EXPECT_EQ(NamesIn(recovery->CopyFile()), std::vector<std::u16string>{u"edited"});
  EXPECT_EQ(QFileInfo(Dir()).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
            QFileDevice::Permissions());

  document.MarkSaved();
  EXPECT_FALSE(QFileInfo::exists(recovery->CopyFile()));
  EXPECT_FALSE(QFileInfo::exists(recovery->SidecarFile()));
}

// Undoing back to the saved state, or replacing the catalogue (New, Open
// after the user let the changes go), leaves nothing to recover.
TEST_F(CatalogueRecoveryTest, NothingUnsavedLeftRemovesTheCopy) {
  const std::vector<std::function<void(TCatalogueDocument&)>> endings = {
      [](TCatalogueDocument& d) { d.Undo(); },
      [](TCatalogueDocument& d) { d.SetCatalogue(std::make_unique<TTurbineDatabase>(), {}); },
  };
  for (const auto& end : endings) {
    TCatalogueDocument document;
    auto recovery = Session(document);
    Rename(document, u"edited");
    QTRY_VERIFY(QFileInfo::exists(recovery->CopyFile()));
    end(document);
    EXPECT_FALSE(QFileInfo::exists(recovery->CopyFile()));
    EXPECT_FALSE(QFileInfo::exists(recovery->SidecarFile()));
  }
}

TEST_F(CatalogueRecoveryTest, WriteNowKeepsTheLatestChangeBeforeTheDelay) {
  TCatalogueDocument document;
  auto recovery = Session(document);
  recovery->SetDelay(TCatalogueRecovery::kDefaultDelayMs);
  Rename(document, u"first");
  Rename(document, u"second");
  EXPECT_FALSE(QFileInfo::exists(recovery->CopyFile()));
  recovery->WriteNow();
  EXPECT_EQ(NamesIn(recovery->CopyFile()), std::vector<std::u16string>{u"second"});
}

// The copies of sessions that ended are found with what their sidecar
// says; a running session's copy, a broken sidecar and a sidecar without
// its copy are not.
TEST_F(CatalogueRecoveryTest, FindsTheCopiesOfEndedSessionsOnly) {
  const pid_t ended = EndedProcess();
  TRunningProcess running;
  TCatalogueDocument endedDocument;
  TCatalogueDocument runningDocument;
  auto endedSession = Session(endedDocument, ended);
  auto runningSession = Session(runningDocument, running.Pid());
  Rename(endedDocument, u"ended");
  Rename(runningDocument, u"running");
  endedSession->WriteNow();
  runningSession->WriteNow();
  QFile broken(QDir(Dir()).filePath("recovery-1.json"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("{\"pid\": ");
  broken.close();

  std::vector<TRecoveryCopy> found = TCatalogueRecovery::FindLeftBehind(Dir());
  ASSERT_EQ(found.size(), 1u);
  const TRecoveryCopy& copy = found.front();
  EXPECT_EQ(copy.Pid, ended);
  EXPECT_EQ(copy.CatalogueFile, endedSession->CopyFile());
  EXPECT_EQ(copy.Origin.FileName, Original());
  EXPECT_EQ(copy.Origin.Stamp, Stamp);
  EXPECT_LE(qAbs(copy.Time.secsTo(QDateTime::currentDateTimeUtc())), 3600);
  EXPECT_EQ(NamesIn(copy.CatalogueFile), std::vector<std::u16string>{u"ended"});

  TCatalogueRecovery::Discard(copy);
  EXPECT_FALSE(QFileInfo::exists(copy.CatalogueFile));
  EXPECT_FALSE(QFileInfo::exists(copy.SidecarFile));
  EXPECT_TRUE(QFileInfo::exists(runningSession->CopyFile()));

  // A sidecar whose copy is gone describes nothing.
  endedSession->WriteNow();
  QFile::remove(endedSession->CopyFile());
  EXPECT_TRUE(TCatalogueRecovery::FindLeftBehind(Dir()).empty());
}

// A process id may come to name another program: after a restart of the
// system (another boot), or within one boot once the id is given again (a
// process of another start). A copy of such a session is of an ended one,
// and its name, which holds the start, is no later session's.
TEST_F(CatalogueRecoveryTest, CopyOfAnIdNowNamingAnotherProcessIsOfAnEndedSession) {
  const struct {
    const char* Field;
    const char* Other;
  } cases[] = {{"boot", "00000000-0000-0000-0000-000000000000"}, {"started", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Field);
    TRunningProcess running;
    TCatalogueDocument document;
    auto session = Session(document, running.Pid());
    Rename(document, u"before");
    session->WriteNow();
    ASSERT_TRUE(TCatalogueRecovery::FindLeftBehind(Dir()).empty());
    EXPECT_TRUE(session->CopyFile().contains(QStringLiteral("recovery-%1-%2.wt")
                                                 .arg(running.Pid())
                                                 .arg(ProcessStartTicks(running.Pid()))));
    QFile sidecar(session->SidecarFile());
    ASSERT_TRUE(sidecar.open(QIODevice::ReadOnly));
    QJsonObject json = QJsonDocument::fromJson(sidecar.readAll()).object();
    sidecar.close();
    ASSERT_FALSE(json.value(c.Field).toString().isEmpty());
    json.insert(c.Field, c.Other);
    ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly | QIODevice::Truncate));
    sidecar.write(QJsonDocument(json).toJson());
    sidecar.close();
    const std::vector<TRecoveryCopy> found = TCatalogueRecovery::FindLeftBehind(Dir());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().Pid, running.Pid());
    EXPECT_EQ(found.front().CatalogueFile, session->CopyFile());
    TCatalogueRecovery::Discard(found.front());
  }
}

// An untitled catalogue's copy names no file and no stamp.
TEST_F(CatalogueRecoveryTest, UntitledCatalogueNamesNoFile) {
  TCatalogueDocument document;
  document.SetCatalogue(OneEntry(u"A"), QString());
  TCatalogueRecovery recovery(
      document, Dir(), [] { return TRecoveryOrigin{}; }, EndedProcess());
  Rename(document, u"untitled");
  recovery.WriteNow();
  const std::vector<TRecoveryCopy> found = TCatalogueRecovery::FindLeftBehind(Dir());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_TRUE(found.front().Origin.FileName.isEmpty());
  EXPECT_FALSE(found.front().Origin.Stamp.has_value());
}

}  // namespace
