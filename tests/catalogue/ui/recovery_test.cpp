// Unsaved work survives the end of the program from outside: the real
// velmora ended by SIGTERM or killed, then the next start's offer of the
// recovery copy; and the copy's end when the changes are saved or let go.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/catalogue_recovery.h"
#include "catalogue/document/entry_edits.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "common/qt_text/qt_text.h"
#include "lib/file_stamp.h"
#include "lib/lock_file.h"
#include "tests/catalogue/ui/settings_sandbox.h"
#include "tests/support/catalogue_fixtures.h"
#include "tests/support/test_processes.h"

namespace {

constexpr int kWaitMs = 60000;  // for the program to start or end; only a hang comes near it

class Recovery : public testing::Test {
 protected:
  QString RecoveryDir() const { return TCatalogueRecovery::DefaultDirectory(); }

  // The next start of the program: a window whose questions are answered
  // from Answers, one per question, in order.
  void StartWindow(const QString& Catalogue = QString()) {
    window = std::make_unique<TFCatalogueForm>(Catalogue);
    window->Choose = [this](const QString& Text, const QStringList& Buttons) {
      choices << Text;
      buttons << Buttons;
      return answers.isEmpty() ? -1 : answers.takeFirst();
    };
    window->Ask = [this](const QString& Question, QMessageBox::StandardButtons) {
      choices << Question;
      return answer;
    };
    window->ShowMessage = [this](QMessageBox::Icon, const QString& Text) { messages << Text; };
    window->ChooseSaveFile = [](const QString&, const QString& Proposed) { return Proposed; };
    window->show();
  }

  SettingsSandbox sandbox;  // the state directory, so the recovery copies, too
  QTemporaryDir dir;
  std::unique_ptr<TFCatalogueForm> window;
  QStringList choices;
  QList<QStringList> buttons;
  QList<int> answers;
  QMessageBox::StandardButton answer = QMessageBox::No;
  QStringList messages;
};

// -- the program, ended from outside -------------------------------------------

// velmora on a catalogue of which only "P" and "Q" can be read (the last
// entry is cut short): opened so, the catalogue counts as changed and
// unsaved, as after an edit. Its home and XDG directories are the
// sandbox's, so that the user's own are never touched.
class VelmoraProgram : public Recovery {
 protected:
  void Start(int RecoveryDelayMs) {
    original = WriteCatalogue(dir.filePath("cut.wt"));
    QFile file(original);
    file.resize(file.size() - 40);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("HOME", sandbox.Path("home"));
    env.insert("XDG_CONFIG_HOME", sandbox.Path("config"));
    env.insert("XDG_DATA_HOME", sandbox.Path("data"));
    env.insert("XDG_CACHE_HOME", sandbox.Path("cache"));
    env.insert("XDG_STATE_HOME", sandbox.Path("state"));
    QDir().mkpath(sandbox.Path("runtime"));
    ::chmod(QFile::encodeName(sandbox.Path("runtime")).constData(), 0700);
    env.insert("XDG_RUNTIME_DIR", sandbox.Path("runtime"));
    env.insert("VELMORA_RECOVERY_DELAY_MS", QString::number(RecoveryDelayMs));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(VELMORA_PROGRAM, {original});
    ASSERT_TRUE(program.waitForStarted(kWaitMs));
    // The lock is taken while the window opens the file; the program takes
    // termination signals from before then.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(Lock()); }, kWaitMs));
  }
  QString Lock() const {
    return QString::fromStdString(TLockFile::LockFileName(ToFileName(original)));
  }
  // The program's copy and sidecar ("recovery-PID-START.*"); empty when
  // there is none.
  QString OfProgram(const QString& Suffix) const {
    const QString pattern = QStringLiteral("recovery-%1-*").arg(program.processId()) + Suffix;
    const QStringList found = QDir(RecoveryDir()).entryList({pattern}, QDir::Files);
    return found.size() == 1 ? QDir(RecoveryDir()).filePath(found.front()) : QString();
  }
  QString CopyOfProgram() const { return OfProgram(QStringLiteral(".wt")); }
  QString SidecarOfProgram() const { return OfProgram(QStringLiteral(".json")); }

  QProcess program;
  QString original;
};

TEST_F(VelmoraProgram, TermKeepsTheUnsavedCatalogueReleasesTheLockAndEndsWithStatus0) {
  // The copy is not due for ten minutes: the signal writes it.
  Start(600000);
  const qint64 pid = program.processId();
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  ASSERT_TRUE(program.waitForFinished(kWaitMs));
  const QStringList copies =
      QDir(RecoveryDir()).entryList({QStringLiteral("recovery-%1-*.wt").arg(pid)}, QDir::Files);
  ASSERT_EQ(copies.size(), 1);
  const QString copy = QDir(RecoveryDir()).filePath(copies.front());
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
  EXPECT_FALSE(QFileInfo::exists(Lock()));
  EXPECT_EQ(NamesIn(copy), (QStringList{"P", "Q"}));

  // The next start offers it, the safe choice first, naming the file.
  answers = {0};
  StartWindow();
  window->OfferRecoveryCopies();
  ASSERT_EQ(choices.size(), 1);
  EXPECT_TRUE(choices[0].contains(QDir::toNativeSeparators(original))) << choices[0].toStdString();
  EXPECT_EQ(buttons[0], (QStringList{"恢复", "删除", "以后再说"}));
  EXPECT_EQ(NamesOf(*window->Catalogue()), (QStringList{"P", "Q"}));
  EXPECT_EQ(window->CurrentFileName(), original);
  EXPECT_TRUE(window->Document().IsModified());
  // The ended program's copy went once this session's own held the catalogue.
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_EQ(NamesIn(window->Recovery().CopyFile()), (QStringList{"P", "Q"}));

  // The original is still the file read only in part: Save asks first.
  answers = {1};  // "替换"
  window->SaveClick();
  EXPECT_EQ(choices.size(), 2);
  EXPECT_EQ(NamesIn(original), (QStringList{"P", "Q"}));
  EXPECT_FALSE(window->Document().IsModified());
  EXPECT_FALSE(QFileInfo::exists(window->Recovery().CopyFile()));
}

TEST_F(VelmoraProgram, KilledProgramsCopyIsOfferedOnlyOnceItsProcessIsGone) {
  Start(50);
  ASSERT_TRUE(QTest::qWaitFor([this] { return QFileInfo::exists(SidecarOfProgram()); }, kWaitMs));
  // A running program's copy is its own business.
  EXPECT_TRUE(TCatalogueRecovery::FindLeftBehind(RecoveryDir()).empty());
  StartWindow();
  window->OfferRecoveryCopies();
  EXPECT_TRUE(choices.isEmpty());

  const QString copy = CopyOfProgram();
  program.kill();
  ASSERT_TRUE(program.waitForFinished(kWaitMs));
  EXPECT_EQ(NamesIn(copy), (QStringList{"P", "Q"}));
  answers = {2};  // "以后再说": kept for the next start
  window->OfferRecoveryCopies();
  ASSERT_EQ(choices.size(), 1);
  EXPECT_TRUE(QFileInfo::exists(copy));
  EXPECT_FALSE(window->Document().IsModified());  // nothing was taken up
  answers = {1};                                  // "删除"
  window->OfferRecoveryCopies();
  ASSERT_EQ(choices.size(), 2);
  EXPECT_FALSE(QFileInfo::exists(copy));
  EXPECT_TRUE(TCatalogueRecovery::FindLeftBehind(RecoveryDir()).empty());
}

// -- saving or letting the changes go -----------------------------------------------

// Closing asks about the unsaved entry: saved or let go, no copy stays;
// cancelled, the window stays open with its copy.
TEST_F(Recovery, CloseRemovesTheCopyUnlessCancelled) {
  const struct {
    QMessageBox::StandardButton Answer;
    bool CopyStays;
  } cases[] = {{QMessageBox::Yes, false}, {QMessageBox::No, false}, {QMessageBox::Cancel, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Answer);
    const QString file = WriteCatalogue(dir.filePath("close.wt"));
    StartWindow(file);
    window->Recovery().SetDelay(0);
    window->btnAddFullOctaveClick();
    const QString copy = window->Recovery().CopyFile();
    const QString sidecar = window->Recovery().SidecarFile();
    QTRY_VERIFY(QFileInfo::exists(copy));
    EXPECT_EQ(NamesIn(copy).size(), 4);
    answer = c.Answer;
    EXPECT_EQ(window->close(), !c.CopyStays);
    EXPECT_EQ(QFileInfo::exists(copy), c.CopyStays);
    EXPECT_EQ(NamesIn(file).size(), c.Answer == QMessageBox::Yes ? 4 : 3);
    window.reset();
    QFile::remove(copy);
    QFile::remove(sidecar);
  }
}

// A termination signal while the close question is open (the desktop
// session ends with the box on screen): the box ends without an answer,
// which must not count as "No".
TEST_F(Recovery, SignalDuringTheCloseQuestionKeepsTheChangesAndReleasesTheLock) {
  const QString file = WriteCatalogue(dir.filePath("asked.wt"));
  StartWindow(file);
  window->btnAddFullOctaveClick();
  const QString lock = QString::fromStdString(TLockFile::LockFileName(ToFileName(file)));
  ASSERT_TRUE(QFileInfo::exists(lock));
  window->Ask = [this](const QString&, QMessageBox::StandardButtons) {
    EXPECT_EQ(window->EndBySignal(), 0);
    return QMessageBox::NoButton;  // what a box ended by the event loop's end gives
  };
  EXPECT_FALSE(window->close());  // the program ends by its event loop, not by the close
  EXPECT_TRUE(window->Document().IsModified());
  EXPECT_EQ(NamesIn(window->Recovery().CopyFile()).size(), 4);
  EXPECT_FALSE(QFileInfo::exists(lock));
  EXPECT_EQ(NamesIn(file).size(), 3);
}

}  // namespace

namespace {

// Records the key presses that reach the object it watches.
class TKeyWitness : public QObject {
 public:
  explicit TKeyWitness(QStringList& Order) : FOrder(Order) {}
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::KeyPress) FOrder << QStringLiteral("key");
    return QObject::eventFilter(Watched, Event);
  }

 private:
  QStringList& FOrder;
};

// A copy of 20,000 entries falls due while the user types: the key pressed
// while the copy is being written is handled before the copy is complete
// (the copy is written between the turns of the event loop), and the copy
// is what Save writes.
TEST_F(Recovery, AKeyPressedWhileTheCopyIsWrittenIsHandledBeforeTheCopyIsDone) {
  TTurbineDatabase db;
  for (int i = 0; i < 20000; ++i) {
    auto entry = std::make_unique<TTurbineProductInformation>(27, 3);
    entry->SetName(u"E" + QString::number(i).toStdU16String());
    db.Add(std::move(entry));
  }
  const QString file = dir.filePath("large.wt");
  db.SaveToFile(ToFileName(file));
  StartWindow(file);
  window->Recovery().SetDelay(0);
  auto* field = window->findChild<QLineEdit*>();
  ASSERT_NE(field, nullptr);
  QStringList order;
  TKeyWitness witness(order);
  field->installEventFilter(&witness);
  // The key comes while the copy is being written: posted as its write begins.
  QObject::connect(&window->Recovery(), &TCatalogueRecovery::WriteStarted, &witness, [&] {
    order << QStringLiteral("write");
    QCoreApplication::postEvent(field,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
  });
  QObject::connect(&window->Recovery(), &TCatalogueRecovery::CopyWritten, &witness,
                   [&order] { order << QStringLiteral("copy"); });
  TTurbineInfo& first = *window->Catalogue()->GetItems(0);
  ASSERT_TRUE(window->Document().Apply(first, SetField(first, TEntryField::Name, u"edited"), 0));
  QTRY_VERIFY_WITH_TIMEOUT(order.contains(QStringLiteral("copy")), 60000);
  EXPECT_EQ(order, (QStringList{"write", "key", "copy"}));
  const QString saved = dir.filePath("saved.wt");
  window->Catalogue()->SaveToFile(ToFileName(saved));
  QFile copy(window->Recovery().CopyFile());
  QFile save(saved);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly) && save.open(QIODevice::ReadOnly));
  EXPECT_TRUE(copy.readAll() == save.readAll());
}

}  // namespace
