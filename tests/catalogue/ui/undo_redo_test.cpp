// Undo and redo on the real main window, driven as a user drives it: after
// a sequence of edits and its undo the catalogue saved is byte for byte the
// one saved before the edits, after redo the one saved after them; every
// kind of edit marks the catalogue modified, undo back to the saved state
// clears the mark.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/ui/entry_list.h"
#include "catalogue/ui/fcatalogue_form.h"
#include "catalogue/ui/pages/general_form.h"
#include "common/qt_text/qt_text.h"
#include "controls/vesk_grid.h"
#include "tests/catalogue/ui/settings_sandbox.h"
#include "tests/hardening/catalogue_fixtures.h"

namespace {

// Rows of the fixture catalogue (hardening::FillCatalogue), from 0.
constexpr int kThirdOctaveProduct = 0;
constexpr int kOctaveMeasurement = 1;

// Tabs of the page sets.
constexpr int kGeneralTab = 0;
constexpr int kProductInputTab = 1;
constexpr int kMeasuredTab = 1;
constexpr int kBackgroundTab = 2;
constexpr int kDirectivityTab = 3;

class UndoRedo : public ::testing::Test {
 public:  // the table of edits drives the window through these
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    TTurbineDatabase db;
    hardening::FillCatalogue(db);
    Open(db);
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  // Db saved and opened in a new window.
  void Open(TTurbineDatabase& Db) {
    window.reset();
    path = dir.filePath(QStringLiteral("cat.wt"));
    Db.SaveToFile(ToFileName(path));
    window = std::make_unique<TFCatalogueForm>(path);
    window->Ask = [](const QString&, QMessageBox::StandardButtons) { return QMessageBox::Ok; };
    window->ShowMessage = [](QMessageBox::Icon, const QString&) {};
    window->resize(1200, 800);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Every entry once selected (and so prepared), as a user who looked at
    // each of them; then saved: the state the edits start from.
    for (int row = 0; row < window->Catalogue()->Count(); ++row) window->SelectRow(row);
    ProcessEvents();
  }

  static void ProcessEvents() {
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
  }

  QByteArray Saved() {
    window->Action("actSave")->trigger();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  bool Modified() const { return window->Document().IsModified(); }

  QWidget* Page(int Tab) {
    window->Pages()->setCurrentIndex(Tab);
    ProcessEvents();
    return window->Pages()->currentWidget();
  }
  template <class T = QWidget>
  T* On(int Tab, const char* Name) {
    T* child = Page(Tab)->findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
  }

  // Focus into the field, replace its text by typing, focus out.
  void Type(int Tab, const char* Name, const QString& Text) {
    auto* edit = On<QLineEdit>(Tab, Name);
    edit->setFocus(Qt::MouseFocusReason);
    ProcessEvents();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, Text);
    window->EntryList()->setFocus(Qt::TabFocusReason);
    ProcessEvents();
  }
  void TypeNotes(const QString& Text) {
    auto* memo = On<QPlainTextEdit>(kGeneralTab, "edtMemo");
    memo->setFocus(Qt::MouseFocusReason);
    ProcessEvents();
    QTest::keyClicks(memo, Text);
    window->EntryList()->setFocus(Qt::TabFocusReason);
    ProcessEvents();
  }
  void TypeCell(int Tab, const char* Grid, int Col, int Row, const QString& Text) {
    auto* grid = On<TveskGrid>(Tab, Grid);
    grid->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(grid->SetCurrentCell(Col, Row));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr) << Grid;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, Text);
    QTest::keyClick(edit, Qt::Key_Return);
    ProcessEvents();
  }
  void Paste(int Tab, const char* Grid, int Col, int Row, const QString& Block) {
    auto* grid = On<TveskGrid>(Tab, Grid);
    grid->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(grid->SetCurrentCell(Col, Row));
    QApplication::clipboard()->setText(Block);
    QTest::keySequence(grid, QKeySequence::Paste);
    ProcessEvents();
  }
  void Choose(int Tab, const char* Name, int Index) {
    auto* box = On<QComboBox>(Tab, Name);
    box->setFocus(Qt::MouseFocusReason);
    while (box->currentIndex() < Index) QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > Index) QTest::keyClick(box, Qt::Key_Up);
    ProcessEvents();
  }
  void Click(int Tab, const char* Name) {
    QTest::mouseClick(On<QAbstractButton>(Tab, Name), Qt::LeftButton);
    ProcessEvents();
  }
  void SelectGridRow(int Tab, const char* Grid, int Row) {
    ASSERT_TRUE(On<TveskGrid>(Tab, Grid)->SetCurrentCell(1, Row));
  }
  void SetPicture(const QString& File) {
    auto* general = qobject_cast<TGeneralForm*>(Page(kGeneralTab));
    ASSERT_NE(general, nullptr);
    general->ChoosePictureFile = [File] { return File; };
    Click(kGeneralTab, "btnAddPicture");
  }
  QString PictureFile() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    image.setPixel(1, 2, qRgb(250, 10, 20));
    const QString file = dir.filePath(QStringLiteral("picture.bmp"));
    EXPECT_TRUE(image.save(file));
    return file;
  }
  void Undo() { window->Action("actUndo")->trigger(); }
  void Redo() { window->Action("actRedo")->trigger(); }

  SettingsSandbox sandbox;
  QTemporaryDir dir;
  QString path;
  std::unique_ptr<TFCatalogueForm> window;
};

struct TEditCase {
  const char* Name;
  int Row;  // the entry edited (1-based list row)
  std::function<void(UndoRedo&)> Edit;
};

// One row per kind of edit of every page, and sequences of several.
std::vector<TEditCase> EditCases() {
  using T = UndoRedo;
  return {
      {"name", kOctaveMeasurement, [](T& t) { t.Type(kGeneralTab, "edtName", "Neu Ost"); }},
      {"manufacturer", kThirdOctaveProduct, [](T& t) { t.Type(kGeneralTab, "edtMan", "Vento"); }},
      {"type", kThirdOctaveProduct, [](T& t) { t.Type(kGeneralTab, "edtTYpe", "V-9"); }},
      {"date", kThirdOctaveProduct,
       [](T& t) {
         t.On<QDateEdit>(kGeneralTab, "edtPubDate")->setDate(QDate(2023, 2, 1));
         T::ProcessEvents();
       }},
      {"roughness", kOctaveMeasurement, [](T& t) { t.Type(kGeneralTab, "edtRoughness", "0.2"); }},
      {"hub height", kThirdOctaveProduct, [](T& t) { t.Type(kGeneralTab, "edtHubHeight", "120"); }},
      {"rotor diameter", kOctaveMeasurement,
       [](T& t) { t.Type(kGeneralTab, "edtRotorDiameter", "101"); }},
      {"cut-in", kThirdOctaveProduct, [](T& t) { t.Type(kGeneralTab, "edtCutInSpeed", "5"); }},
      {"cut-out", kOctaveMeasurement, [](T& t) { t.Type(kGeneralTab, "edtCutOutSpeed", "15"); }},
      {"modes fewer", kThirdOctaveProduct, [](T& t) { t.Choose(kGeneralTab, "cmbNrOfModes", 0); }},
      {"modes more", kThirdOctaveProduct, [](T& t) { t.Choose(kGeneralTab, "cmbNrOfModes", 4); }},
      {"notes", kOctaveMeasurement, [](T& t) { t.TypeNotes(" und Nord"); }},
      {"picture", kOctaveMeasurement, [](T& t) { t.SetPicture(t.PictureFile()); }},
      {"picture removed", kThirdOctaveProduct,
       [](T& t) { t.Click(kGeneralTab, "btnRemovePicture"); }},
      {"spectrum cell", kThirdOctaveProduct,
       [](T& t) { t.TypeCell(kGeneralTab, "ReferenceGrid", 3, 2, "-6.25"); }},
      {"R1", kOctaveMeasurement, [](T& t) { t.Type(kGeneralTab, "edtMainDistance", "130"); }},
      {"temperature", kOctaveMeasurement, [](T& t) { t.Type(kGeneralTab, "edtTemp", "290"); }},
      {"pressure", kOctaveMeasurement, [](T& t) { t.Type(kGeneralTab, "edtP", "100.5"); }},
      {"input type", kThirdOctaveProduct,
       [](T& t) { t.Choose(kProductInputTab, "ResultTypeBox", 0); }},
      {"Lw cell", kThirdOctaveProduct,
       [](T& t) { t.TypeCell(kProductInputTab, "LwGrid", 7, 2, "99.5"); }},
      {"power cell", kThirdOctaveProduct,
       [](T& t) { t.TypeCell(kProductInputTab, "PowerGrid", 9, 1, "1234"); }},
      {"pasted block", kThirdOctaveProduct,
       [](T& t) { t.Paste(kProductInputTab, "LwGrid", 3, 1, "90\t91.5\n92\t--\n"); }},
      {"result type", kOctaveMeasurement, [](T& t) { t.Choose(kMeasuredTab, "cmbResultType", 0); }},
      {"point cell", kOctaveMeasurement,
       [](T& t) { t.TypeCell(kMeasuredTab, "ListGrid", 4, 1, "55.5"); }},
      {"point added and typed", kOctaveMeasurement,
       [](T& t) {
         t.Click(kMeasuredTab, "btnAdd");
         t.TypeCell(kMeasuredTab, "ListGrid", 1, 3, "9");
         t.TypeCell(kMeasuredTab, "ListGrid", 2, 3, "61");
       }},
      {"point removed", kOctaveMeasurement,
       [](T& t) {
         t.SelectGridRow(kMeasuredTab, "ListGrid", 1);
         t.Click(kMeasuredTab, "btnRemove");
       }},
      {"correction", kOctaveMeasurement,
       [](T& t) { t.Choose(kBackgroundTab, "cmbCorrection", 1); }},
      {"background cell", kOctaveMeasurement,
       [](T& t) { t.TypeCell(kBackgroundTab, "BackgroundGrid", 1, 1, "5.5"); }},
      {"background point added and removed", kOctaveMeasurement,
       [](T& t) {
         t.Click(kBackgroundTab, "btnAdd");
         t.SelectGridRow(kBackgroundTab, "BackgroundGrid", 1);
         t.Click(kBackgroundTab, "btnRemove");
       }},
      {"number of samples", kOctaveMeasurement,
       [](T& t) {
         t.Choose(kDirectivityTab, "cmbNrOfPoints", 0);  // drops the second sample
         t.Choose(kDirectivityTab, "cmbNrOfPoints", 3);
       }},
      {"sample cell", kOctaveMeasurement,
       [](T& t) { t.TypeCell(kDirectivityTab, "DeltaLGrid", 2, 2, "47.5"); }},
      {"entry added", kOctaveMeasurement,
       [](T& t) { t.window->Action("actAddMeasurementOctave")->trigger(); }},
      {"entry copied and edited", kThirdOctaveProduct,
       [](T& t) {
         t.window->Action("actCopy")->trigger();
         t.Type(kGeneralTab, "edtName", "Kopie");
       }},
      {"entry removed", kOctaveMeasurement,
       [](T& t) {
         t.window->EntryList()->selectRow(kOctaveMeasurement);
         t.window->Action("actRemove")->trigger();
       }},
      {"several pages and entries", kOctaveMeasurement,
       [](T& t) {
         t.Type(kGeneralTab, "edtHubHeight", "90");
         t.TypeCell(kMeasuredTab, "ListGrid", 3, 2, "44");
         t.Choose(kBackgroundTab, "cmbCorrection", 0);
         t.window->SelectRow(kThirdOctaveProduct);
         t.TypeCell(kProductInputTab, "LwGrid", 5, 1, "97");
         t.window->Action("actAddOctave")->trigger();
         t.Type(kGeneralTab, "edtName", "Neu");
       }},
  };
}

TEST_F(UndoRedo, EveryKindOfEditIsUndoneAndRedoneByteForByte) {
  for (const TEditCase& c : EditCases()) {
    SCOPED_TRACE(c.Name);
    SetUp();
    window->SelectRow(c.Row);
    const QByteArray before = Saved();
    ASSERT_FALSE(Modified());
    const int first = window->Document().UndoStack().index();

    c.Edit(*this);
    EXPECT_TRUE(Modified()) << "an edit the close would lose without a question";
    ASSERT_GT(window->Document().UndoStack().index(), first);
    // The menu names the command to undo.
    EXPECT_TRUE(window->Action("actUndo")->text().startsWith(QString::fromUtf8("撤销 ")))
        << window->Action("actUndo")->text().toStdString();
    const QByteArray after = Saved();
    EXPECT_NE(after, before);
    EXPECT_FALSE(Modified());

    while (window->Document().CanUndo()) Undo();
    EXPECT_TRUE(Modified());  // the file now holds the edits
    EXPECT_EQ(Saved(), before);

    while (window->Document().CanRedo()) Redo();
    EXPECT_TRUE(Modified());
    EXPECT_EQ(Saved(), after);
    window.reset();
  }
}

TEST_F(UndoRedo, UndoBackToTheSavedStateClearsTheModifiedMark) {
  window->SelectRow(kOctaveMeasurement);
  Saved();
  Type(kGeneralTab, "edtHubHeight", "91");
  Type(kGeneralTab, "edtName", "X");
  EXPECT_TRUE(Modified());
  Undo();
  EXPECT_TRUE(Modified());
  EXPECT_EQ(window->Action("actUndo")->text(), QString::fromUtf8("撤销 水平轴的高度"));
  EXPECT_EQ(window->Action("actRedo")->text(), QString::fromUtf8("重做 名称"));
  Undo();
  EXPECT_FALSE(Modified());
  EXPECT_FALSE(window->Action("actUndo")->isEnabled());
  Redo();
  EXPECT_TRUE(Modified());
  // Closing with the edit unsaved asks.
  QStringList questions;
  window->Ask = [&questions](const QString& Question, QMessageBox::StandardButtons) {
    questions << Question;
    return QMessageBox::Cancel;
  };
  window->close();
  EXPECT_EQ(questions, QStringList{QString::fromUtf8("保存当前数据库?")});
}

TEST_F(UndoRedo, ControlZInAFieldUndoesItsOwnTypingFirstThenTheDocument) {
  window->SelectRow(kOctaveMeasurement);
  Type(kGeneralTab, "edtMan", "Nord");
  ASSERT_EQ(window->CurrentEntry()->Manufacturer(), u"Nord");
  auto* name = On<QLineEdit>(kGeneralTab, "edtName");
  const QString before = name->text();
  name->setFocus(Qt::MouseFocusReason);
  ProcessEvents();
  name->end(false);
  QTest::keyClicks(name, "ab");
  // The field's own undo first: the typed letters go.
  QTest::keySequence(name, QKeySequence(Qt::CTRL | Qt::Key_Z));
  ProcessEvents();
  EXPECT_NE(name->text(), before + "ab");
  while (name->isUndoAvailable()) QTest::keySequence(name, QKeySequence(Qt::CTRL | Qt::Key_Z));
  ProcessEvents();
  EXPECT_EQ(name->text(), before);
  // The entry follows the field back, also once the field is left: it never
  // keeps (and saves) typing the field no longer shows.
  EXPECT_EQ(ToQString(window->CurrentEntry()->Name()), before);
  QTest::keyClick(name, Qt::Key_Tab);
  ProcessEvents();
  EXPECT_EQ(ToQString(window->CurrentEntry()->Name()), before);
  name->setFocus(Qt::MouseFocusReason);
  ProcessEvents();
  // Nothing of its own left: Ctrl+Z reaches the document, which takes back
  // this visit of the name field (that came back to where it was), then
  // the manufacturer.
  for (int press = 0; press < 2; ++press) {
    QTest::keySequence(name, QKeySequence(Qt::CTRL | Qt::Key_Z));
    ProcessEvents();
  }
  EXPECT_EQ(window->CurrentEntry()->Manufacturer(), u"Acme");
  EXPECT_EQ(name->text(), before);
  QTest::keySequence(window->EntryList(), QKeySequence(Qt::CTRL | Qt::Key_Y));
  ProcessEvents();
  EXPECT_EQ(window->CurrentEntry()->Manufacturer(), u"Nord");
}

TEST_F(UndoRedo, SelectingEntriesIsNoEdit) {
  Saved();
  for (int row = 0; row < window->Catalogue()->Count(); ++row) window->SelectRow(row);
  EXPECT_FALSE(Modified());
  EXPECT_FALSE(window->Action("actUndo")->isEnabled());
}

// The pages write values into fields that cannot hold them (a date with a
// time of day, speeds beyond the fields' range): what a field shows then
// differs from the entry, and must still never become an edit, whichever
// page is in front and in whichever order entries of both kinds are shown.
TEST_F(UndoRedo, ShowingWhatAFieldCannotHoldIsNoEdit) {
  TTurbineDatabase db;
  hardening::FillCatalogue(db);
  for (int index = 0; index < db.Count(); ++index) {
    TTurbineInfo* entry = db.GetItems(index);
    entry->SetModified(45123.0 + 0.25 * (index + 1));  // days, with hours
    // m/s; the fields hold 0 to 50. The first entry of each kind only, so
    // that the page of its kind shows another text for the second.
    if (index == 0) entry->SetCutInSpeed(60);
    if (index == 1) entry->SetCutOutSpeed(-1);
  }
  Open(db);
  ASSERT_EQ(window->Catalogue()->Count(), 4);
  const QByteArray before = Saved();
  for (int tab = 0; tab < 5; ++tab) {
    SCOPED_TRACE(tab);
    for (const int row : {0, 1, 2, 3, 2, 1, 0, 3, 0, 2}) {
      window->SelectRow(row);
      if (tab < window->Pages()->count()) Page(tab);
    }
    EXPECT_EQ(window->Document().UndoStack().count(), 0);
    EXPECT_FALSE(Modified());
  }
  EXPECT_EQ(Saved(), before);
}

}  // namespace
