// Quitting Velmora with open layouts: every open layout is asked, then the
// catalogue; the answers take effect only when the whole quit goes ahead.
// Then no window is left and the catalogue's lock is free; else every
// window stays open and nothing has changed. A termination signal keeps the
// unsaved layouts as recovery copies, offered at the next start.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/catalogue_recovery.h"
#include "catalogue/document/layout_document.h"
#include "catalogue/immission/layout_file.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/layout_window.h"
#include "common/qt_text/qt_text.h"
#include "lib/lock_file.h"
#include "tests/catalogue/ui/settings_sandbox.h"
#include "tests/support/catalogue_fixtures.h"
#include "tests/support/test_processes.h"

namespace {

TLayoutTurbine Turbine(const char16_t* Name) {
  TLayoutTurbine turbine;
  turbine.Name = Name;
  turbine.Entry = {u"P", u""};
  return turbine;
}

// The main window on a catalogue of "P", "Q", "R" with "P" removed, and a
// layout window on a saved layout with a turbine added: both unsaved.
class QuitSequence : public testing::Test {
 protected:
  void SetUp() override {
    catalogue = WriteCatalogue(dir.filePath(QStringLiteral("farm.wt")));
    layoutFile = dir.filePath(QStringLiteral("farm.wtl"));
    TImmissionLayout layout;
    layout.SetCatalogueFile(catalogue.toStdString());
    layout.InsertTurbine(0, Turbine(u"T1"));
    WriteLayoutFile(layout, layoutFile);

    window = std::make_unique<TFCatalogueForm>(catalogue);
    window->Ask = [this](const QString& Question, QMessageBox::StandardButtons) {
      questions << Question;
      return catalogueAnswer;
    };
    window->ShowMessage = [this](QMessageBox::Icon, const QString& Text) { questions << Text; };
    window->show();
    ASSERT_TRUE(QFileInfo::exists(Lock()));
    window->Document().RemoveEntry(*window->Catalogue()->GetItems(0), QStringLiteral("删除"));

    layoutWindow = window->OpenLayoutWindow();
    ASSERT_TRUE(layoutWindow->OpenFile(layoutFile, true));
    layoutWindow->AskSaveQuestion = [this] {
      questions << QStringLiteral("layout");
      return layoutAnswer;
    };
    layoutWindow->Document().InsertTurbine(1, Turbine(u"T2"), QStringLiteral("增加"));
    guard = layoutWindow;
  }

  QString Lock() const {
    return QString::fromStdString(TLockFile::LockFileName(ToFileName(catalogue)));
  }
  // Lets the closed windows go (they delete themselves later).
  static void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  static bool AnyWindowShown() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) return true;
    return false;
  }

  SettingsSandbox sandbox;  // settings and recovery copies
  QTemporaryDir dir;
  QString catalogue;
  QString layoutFile;
  std::unique_ptr<TFCatalogueForm> window;
  TLayoutWindow* layoutWindow = nullptr;
  QPointer<TLayoutWindow> guard;
  QStringList questions;
  QMessageBox::StandardButton catalogueAnswer = QMessageBox::Cancel;
  QMessageBox::StandardButton layoutAnswer = QMessageBox::Cancel;
};

// Every pair of answers, through the quit action (Ctrl+Q) of the main
// window or of the layout window.
TEST_F(QuitSequence, EveryAnswerEndsWithEverythingClosedOrEverythingAsItWas) {
  struct TCase {
    QMessageBox::StandardButton Layout, Catalogue;
  };
  const QMessageBox::StandardButton answers[] = {QMessageBox::Save, QMessageBox::Discard,
                                                 QMessageBox::Cancel};
  const QMessageBox::StandardButton catalogueAnswers[] = {QMessageBox::Yes, QMessageBox::No,
                                                          QMessageBox::Cancel};
  bool first = true;
  for (QMessageBox::StandardButton layout : answers)
    for (QMessageBox::StandardButton cat : catalogueAnswers) {
      SCOPED_TRACE(std::to_string(layout) + " " + std::to_string(cat));
      if (!first) {
        TearDown();
        window.reset();
        Settle();
        questions.clear();
        SetUp();
      }
      first = false;
      layoutAnswer = layout;
      catalogueAnswer = cat;
      // Ctrl+Q in the main window, or in the layout window: the same quit.
      QAction* quit = layout == QMessageBox::Discard
                          ? layoutWindow->findChild<QAction*>(QStringLiteral("actLayoutQuit"))
                          : window->Action("actQuit");
      ASSERT_NE(quit, nullptr);
      quit->trigger();
      Settle();
      // The layout is asked first; the catalogue only when the layout was not cancelled.
      ASSERT_GE(questions.size(), 1);
      EXPECT_EQ(questions[0], QStringLiteral("layout"));
      EXPECT_EQ(questions.size(), layout == QMessageBox::Cancel ? 1 : 2);
      const bool quits = layout != QMessageBox::Cancel && cat != QMessageBox::Cancel;
      if (quits) {
        EXPECT_FALSE(AnyWindowShown());
        EXPECT_TRUE(guard.isNull());  // the layout window went
        EXPECT_FALSE(QFileInfo::exists(Lock()));
        EXPECT_EQ(ReadLayoutFile(layoutFile).TurbineCount(), layout == QMessageBox::Save ? 2 : 1);
        EXPECT_EQ(NamesIn(catalogue), cat == QMessageBox::Yes ? (QStringList{"Q", "R"})
                                                              : (QStringList{"P", "Q", "R"}));
        // Nothing of what was let go is kept as a copy, now or at a signal.
        EXPECT_EQ(window->EndBySignal(), 0);
        EXPECT_TRUE(QDir(window->Recovery().Directory())
                        .entryList({QStringLiteral("recovery-*")}, QDir::Files)
                        .isEmpty());
      } else {
        // Every window open, nothing changed: the answers before the
        // cancel had no effect.
        ASSERT_FALSE(guard.isNull());
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(layoutWindow->isVisible());
        EXPECT_TRUE(QFileInfo::exists(Lock()));
        EXPECT_TRUE(layoutWindow->Document().IsModified());
        EXPECT_EQ(layoutWindow->Layout().TurbineCount(), 2);
        EXPECT_TRUE(window->Document().IsModified());
        EXPECT_EQ(window->Catalogue()->Count(), 2);
        EXPECT_EQ(ReadLayoutFile(layoutFile).TurbineCount(), 1);
        EXPECT_EQ(NamesIn(catalogue), (QStringList{"P", "Q", "R"}));
      }
    }
}

// An untitled layout answered Save is saved as the file the user chooses;
// choosing none cancels the whole quit.
TEST_F(QuitSequence, AnUntitledLayoutIsSavedAsTheChosenFileOrTheQuitStops) {
  TLayoutWindow* untitled = window->OpenLayoutWindow();
  untitled->AskSaveQuestion = [] { return QMessageBox::Save; };
  untitled->Document().InsertTurbine(0, Turbine(u"U1"), QStringLiteral("增加"));
  QString chosen;
  untitled->ChooseSaveFile = [&chosen](const QString&) { return chosen; };
  layoutAnswer = QMessageBox::Discard;
  catalogueAnswer = QMessageBox::No;
  window->close();
  Settle();
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(untitled->isVisible());
  EXPECT_TRUE(QFileInfo::exists(Lock()));
  EXPECT_EQ(layoutWindow->Layout().TurbineCount(), 2);  // its Discard had no effect

  chosen = dir.filePath(QStringLiteral("new.wtl"));
  window->close();
  Settle();
  EXPECT_FALSE(AnyWindowShown());
  EXPECT_EQ(ReadLayoutFile(chosen).TurbineCount(), 1);
  EXPECT_FALSE(QFileInfo::exists(Lock()));
}

// A termination signal asks nothing: each unsaved layout goes to a copy,
// which the next start offers and opens in a layout window, unsaved.
TEST_F(QuitSequence, ASignalKeepsUnsavedLayoutsAsCopiesOfferedAtTheNextStart) {
  EXPECT_EQ(window->EndBySignal(), 0);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Lock()));
  const QString directory = window->Recovery().Directory();
  const QStringList sidecars =
      QDir(directory).entryList({QStringLiteral("recovery-*-layout-*.json")}, QDir::Files);
  ASSERT_EQ(sidecars.size(), 1);
  // The copy is of this process, which runs: as if it had ended, it is offered.
  const QString sidecar = QDir(directory).filePath(sidecars.front());
  QFile file(sidecar);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
  file.close();
  json.insert(QStringLiteral("pid"), EndedProcess());
  json.remove(QStringLiteral("started"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(QJsonDocument(json).toJson());
  file.close();
  guard = nullptr;
  window.reset();
  Settle();

  TFCatalogueForm next(catalogue);
  QStringList offered;
  next.Choose = [&offered](const QString& Text, const QStringList&) {
    offered << Text;
    return 0;  // "恢复"
  };
  next.OfferRecoveryCopies();
  // The catalogue's copy is still this running process's own: the layout's alone.
  ASSERT_EQ(offered.size(), 1);
  EXPECT_TRUE(offered[0].contains(QDir::toNativeSeparators(layoutFile))) << offered[0].toStdString();
  const std::vector<TLayoutWindow*> layouts = next.LayoutWindows();
  ASSERT_EQ(layouts.size(), 1u);
  EXPECT_EQ(layouts[0]->FileName(), layoutFile);
  EXPECT_EQ(layouts[0]->Layout().TurbineCount(), 2);
  EXPECT_TRUE(layouts[0]->Document().IsModified());
  EXPECT_FALSE(QFileInfo::exists(sidecar));
  layouts[0]->Document().Save(layoutFile);
  EXPECT_EQ(ReadLayoutFile(layoutFile).TurbineCount(), 2);
}

}  // namespace
