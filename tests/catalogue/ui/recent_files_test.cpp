// The recent-files list of the file menu and catalogues dropped on the
// main window.
#include "catalogue/ui/recent_files.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/layout_window.h"
#include "catalogue/immission/layout_file.h"
#include "common/qt_text/qt_text.h"
#include "tests/catalogue/ui/settings_sandbox.h"

namespace {

// A catalogue of one product entry named Name.
QString WriteCatalogue(const QTemporaryDir& Dir, const QString& Name) {
  TTurbineDatabase db;
  auto entry = std::make_unique<TTurbineProductInformation>(9, 1);
  // The name is both the entry's name and the file's stem, so a test can tell which catalogue is
  // loaded by its path or by its first entry.
  entry->SetName(ToU16(Name));
  db.Add(std::move(entry));
  const QString path = Dir.filePath(Name + QStringLiteral(".wt"));
  db.SaveToFile(ToFileName(path));
  return path;
}

// The commands of the file menu's recent files, as the menu shows them.
QStringList RecentMenuTexts(TFCatalogueForm& Window) {
  auto* menu = Window.findChild<TRecentFilesMenu*>(QStringLiteral("RecentFilesMenu"));
  // A missing menu yields a text that no expected list holds, so the caller's comparison fails
  // readably instead of a null pointer being used below.
  if (menu == nullptr) return {QStringLiteral("no menu")};
  // What the file menu shows when it opens (a greyed submenu cannot open).
  Q_EMIT static_cast<QMenu*>(menu->parentWidget())->aboutToShow();
  QStringList texts;
  // The extra text comes before the commands, so a comparison with the plain list also proves that
  // the submenu can be opened.
  if (!menu->menuAction()->isEnabled()) texts << QStringLiteral("greyed");
  for (const QAction* action : menu->actions()) texts << action->text();
  return texts;
}

// Tests call Open themselves, so they can prepare files and the stored list before a window
// exists, and can start a second session in the same sandbox. The window is declared after the
// sandbox and the directory and is therefore destroyed before them.
class RecentFiles : public ::testing::Test {
 protected:
  void Open(const QString& Catalogue) {
    // The new window is built before the assignment destroys the old one; a test that needs the
    // first session ended must reset window beforehand. The callbacks are set after construction,
    // so nothing the constructor reports reaches the lists.
    window = std::make_unique<TFCatalogueForm>(Catalogue);
    window->Ask = [this](const QString& Question, QMessageBox::StandardButtons) {
      questions << Question;
      return QMessageBox::No;
    };
    window->ShowMessage = [this](QMessageBox::Icon, const QString& Text) { messages << Text; };
  }

  SettingsSandbox sandbox;
  QTemporaryDir dir;
  std::unique_ptr<TFCatalogueForm> window;
  QStringList questions;
  QStringList messages;
};

TEST_F(RecentFiles, KeepTheLastEightNewestFirstAndOutliveTheProgram) {
  QStringList opened;
  {
    Open(QString());
    for (int i = 0; i < 10; ++i) {
      opened << WriteCatalogue(dir, QStringLiteral("c%1").arg(i));
      window->OpenFile(opened.back());
      ASSERT_EQ(window->CurrentFileName(), opened.back());
    }
    // Ten files leave c9 to c2 in the list. Opening c4 again moves it to the front without a
    // second entry, so c2 keeps the eighth place: c4, c9, c8, c7, c6, c5, c3, c2.
    window->OpenFile(opened[4]);  // again: back to the top, once
    window.reset();
  }
  const QStringList expected = {opened[4], opened[9], opened[8], opened[7],
                                opened[6], opened[5], opened[3], opened[2]};
  // A fresh object with no window alive must find the list, so it cannot come from the window's
  // memory.
  EXPECT_EQ(TRecentFiles().Files(), expected);

  // c0 had dropped out of the list. The menu is still expected to show the same eight files, so a
  // catalogue given at start-up does not enter it here.
  Open(opened[0]);  // the program once more, with a catalogue at start-up
  QStringList texts;
  // The mnemonic digits count from 1, so c4 at index 0 reads "&1" and its path. The path is
  // substituted last, so a percent sign in it is not taken for a placeholder.
  for (int i = 0; i < expected.size(); ++i)
    texts << QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(expected[i]));
  EXPECT_EQ(RecentMenuTexts(*window), texts);
  window->findChild<TRecentFilesMenu*>()->actions()[1]->trigger();
  EXPECT_EQ(window->CurrentFileName(), opened[9]);
}

TEST_F(RecentFiles, AFileThatIsGoneIsNamedAndLeavesTheList) {
  const QString path = WriteCatalogue(dir, QStringLiteral("gone"));
  // Added directly, without a window, so the path is in the list before the file is removed and
  // the failed opening has something to take out.
  TRecentFiles().Add(path);
  QFile::remove(path);
  Open(QString());
  window->OpenFile(path);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].contains(QDir::toNativeSeparators(path)));
  EXPECT_TRUE(TRecentFiles().Files().isEmpty());
}

// A drop of Urls on the window: whether its drag was accepted.
bool Drop(QWidget& Window, const QList<QUrl>& Urls) {
  // The events hold only a pointer to this object. It may live on the stack because sendEvent
  // returns only after the event has been handled.
  QMimeData data;
  data.setUrls(Urls);
  const QPoint centre = Window.rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Window, &enter);
  // Qt sends a drop only to a widget that accepted the drag, so a refused drag ends here and no
  // drop event is made.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Window, &drop);
  // Work that the drop handler posted for later runs here, so the caller can check its outcome as
  // soon as this returns.
  QCoreApplication::sendPostedEvents();
  return drop.isAccepted();
}

TEST_F(RecentFiles, ADroppedCatalogueIsOpenedAfterTheQuestionAboutChanges) {
  Open(WriteCatalogue(dir, QStringLiteral("first")));
  window->btnAddFullOctaveClick();  // an unsaved change
  const QString dropped = WriteCatalogue(dir, QStringLiteral("dropped"));
  // The text file really exists, so its refusal below is not due to a missing file.
  QFile other(dir.filePath(QStringLiteral("notes.txt")));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();

  EXPECT_FALSE(Drop(*window, {QUrl::fromLocalFile(other.fileName())}));
  // Checked between the two drops: the refused file must not raise the question, although the
  // catalogue already has an unsaved change.
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_TRUE(Drop(*window, {QUrl::fromLocalFile(dropped)}));
  EXPECT_EQ(questions.size(), 1);  // "保存当前数据库?", answered No
  EXPECT_EQ(window->CurrentFileName(), dropped);
  EXPECT_EQ(ToQString(window->Catalogue()->GetItems(0)->Name()), QStringLiteral("dropped"));
  // value(0) gives an empty string for an empty list, so the check fails without an index out of
  // range.
  EXPECT_EQ(TRecentFiles().Files().value(0), dropped);
}

}  // namespace

namespace {

// A dropped layout file opens in a layout window of its own; the catalogue
// stays as it was, without a question.
TEST_F(RecentFiles, ADroppedLayoutOpensTheLayoutWindow) {
  Open(WriteCatalogue(dir, QStringLiteral("first")));
  TImmissionLayout layout;
  // One receiver makes the layout distinguishable from an empty one, so the content comparison
  // below would notice a window that loaded nothing.
  layout.InsertReceiver(0, TLayoutReceiver{u"R1", 1, 2, 4, 0, 35.0, {}});
  const QString dropped = dir.filePath(QStringLiteral("farm.wtl"));
  WriteLayoutFile(layout, dropped);
  EXPECT_TRUE(Drop(*window, {QUrl::fromLocalFile(dropped)}));
  const std::vector<TLayoutWindow*> layouts = window->LayoutWindows();
  ASSERT_EQ(layouts.size(), 1u);
  EXPECT_EQ(layouts[0]->FileName(), dropped);
  EXPECT_TRUE(layouts[0]->Layout().SameContent(ReadLayoutFile(dropped)));
  EXPECT_TRUE(layouts[0]->isVisible());
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_EQ(ToQString(window->Catalogue()->GetItems(0)->Name()), QStringLiteral("first"));
}

}  // namespace
