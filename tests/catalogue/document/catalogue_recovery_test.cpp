// The recovery copy of an unsaved catalogue: written after a change, gone
// once nothing unsaved is left, and found again only when its session ended.

#include "catalogue/document/catalogue_recovery.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <future>
#include <memory>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/sliced_catalogue_write.h"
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

namespace {

// A catalogue of Count product entries of 27 bands and 3 modes.
std::unique_ptr<TTurbineDatabase> Entries(int Count) {
  auto db = std::make_unique<TTurbineDatabase>();
  db->SetDBName(u"many");
  for (int i = 0; i < Count; ++i) {
    auto entry = std::make_unique<TTurbineProductInformation>(27, 3);
    entry->SetName(u"E" + QString::number(i).toStdU16String());
    entry->SetHubHeight(80.0 + i % 50);
    db->Add(std::move(entry));
  }
  return db;
}

// The temporary files of sliced writes in Directory.
QStringList PartFiles(const QString& Directory) {
  return QDir(Directory).entryList({QStringLiteral(".*.part-*")}, QDir::Files | QDir::Hidden);
}

QByteArray Bytes(const QString& File) {
  QFile file(File);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What Save writes for Db.
QByteArray SavedBytes(const TTurbineDatabase& Db, const QString& File) {
  Db.SaveToFile(ToFileName(File));
  return Bytes(File);
}

// The slice by slice write gives the bytes Save writes, whatever the number
// of entries and of slices (a slice of 0 ms writes one entry).
TEST_F(CatalogueRecoveryTest, ASlicedWriteGivesTheBytesSaveWrites) {
  struct TCase {
    int Entries;
    int SliceMs;
  };
  for (const TCase c : {TCase{0, 0}, TCase{1, 0}, TCase{7, 0}, TCase{300, 0}, TCase{300, 50}}) {
    SCOPED_TRACE(std::to_string(c.Entries) + " " + std::to_string(c.SliceMs));
    const auto db = Entries(c.Entries);
    const QString target = FDir.filePath("sliced.wt");
    TSlicedCatalogueWrite write(*db, target);
    int steps = 1;
    while (!write.Step(c.SliceMs) && !write.WaitingForDisk()) ++steps;
    if (c.SliceMs == 0) {
      EXPECT_EQ(steps, std::max(c.Entries, 1));
    }
    QTRY_VERIFY(write.Step(c.SliceMs));  // on the disk, renamed
    EXPECT_EQ(Bytes(target), SavedBytes(*db, FDir.filePath("saved.wt")));
    EXPECT_TRUE(PartFiles(FDir.path()).isEmpty());
  }
}

// A write dropped before it is complete, also while its file is on its way
// to the disk, leaves the copy before it whole and no temporary file.
TEST_F(CatalogueRecoveryTest, ADroppedWriteLeavesTheCopyBeforeIt) {
  const auto before = Entries(3);
  const QString target = FDir.filePath("copy.wt");
  const QByteArray old = SavedBytes(*before, target);
  const auto db = Entries(50);
  for (const bool written : {false, true}) {
    SCOPED_TRACE(written);
    // The disk is held back until the write is dropped, so that the thread
    // is surely waiting on it when the write goes.
    auto reached = std::make_shared<std::promise<void>>();
    auto release = std::make_shared<std::promise<void>>();
    {
      TSlicedCatalogueWrite write(*db, target, [reached, gate = release->get_future().share()](int Fd) {
        reached->set_value();
        gate.wait();
        return ::fsync(Fd) == 0;
      });
      EXPECT_FALSE(write.Step(written ? 1000 : 0));
      EXPECT_EQ(write.WaitingForDisk(), written);
      if (written) reached->get_future().wait();
      EXPECT_FALSE(write.Step(0));  // still on its way to the disk
      EXPECT_EQ(PartFiles(FDir.path()).size(), 1);
    }
    release->set_value();
    QTRY_VERIFY(PartFiles(FDir.path()).isEmpty());
    EXPECT_EQ(Bytes(target), old);
  }
}

// The copy that falls due is written slice by slice with the event loop
// running between; an edit, a save or WriteNow during the write drops it.
TEST_F(CatalogueRecoveryTest, AnEditASaveOrASignalDropsAWriteUnderWay) {
  const std::vector<std::pair<std::string, std::function<void(TCatalogueDocument&,
                                                              TCatalogueRecovery&)>>>
      interruptions = {
          {"edit", [](TCatalogueDocument& D, TCatalogueRecovery&) { Rename(D, u"later"); }},
          {"save", [](TCatalogueDocument& D, TCatalogueRecovery&) { D.MarkSaved(); }},
          {"signal", [](TCatalogueDocument&, TCatalogueRecovery& R) { R.WriteNow(); }},
      };
  for (const auto& [name, interrupt] : interruptions) {
    SCOPED_TRACE(name);
    TCatalogueDocument document;
    document.SetCatalogue(Entries(20000), Original());
    TCatalogueRecovery recovery(document, Dir(), [this] { return TRecoveryOrigin{Original(), Stamp}; });
    recovery.SetDelay(0);
    QSignalSpy started(&recovery, &TCatalogueRecovery::WriteStarted);
    QSignalSpy written(&recovery, &TCatalogueRecovery::CopyWritten);
    Rename(document, u"edited");
    ASSERT_TRUE(started.wait(60000));
    ASSERT_TRUE(recovery.Writing());
    interrupt(document, recovery);
    EXPECT_FALSE(recovery.Writing());
    QTRY_VERIFY(PartFiles(Dir()).isEmpty());
    if (name == "save") {
      EXPECT_FALSE(QFileInfo::exists(recovery.CopyFile()));
    } else if (name == "signal") {
      // The whole copy at once, as it is now.
      EXPECT_EQ(NamesIn(recovery.CopyFile()).front(), u"edited");
      EXPECT_EQ(written.count(), 0);
    } else {
      // Due again: the copy that follows holds the later edit.
      QVERIFY(written.wait(60000));
      EXPECT_EQ(NamesIn(recovery.CopyFile()).front(), u"later");
    }
    recovery.Remove();
  }
}

}  // namespace
