#pragma once

// Shared by the tests of the general page and the product pages: a small
// catalogue state holding a real catalogue, a shown window for the page,
// key helpers and a record of the callbacks in their order.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"
#include "catalogue/model/turbine_measurement_information.h"
#include "catalogue/model/turbine_product_information.h"
#include "catalogue/ui/pages/display_form.h"
#include "controls/component_validator.h"
#include "controls/validate_edit.h"
#include "controls/vesk_grid.h"

inline void PrintTo(const QString& Text, std::ostream* Stream) {
  *Stream << '"' << Text.toStdString() << '"';
}

// The session the pages work in.
class TFakeCatalogueState {
 public:
  // The fixture fills the catalogue it gives the document (no edit): the
  // document itself offers it read-only.
  TFakeCatalogueState() {
    auto catalogue = std::make_unique<TTurbineDatabase>();
    FCatalogue = catalogue.get();
    FDocument.SetCatalogue(std::move(catalogue), {});
  }
  operator TCatalogueDocument&() { return FDocument; }
  TCatalogueDocument& Document() { return FDocument; }
  TTurbineDatabase* Catalogue() const { return FCatalogue; }
  TTurbineInfo* CurrentEntry() const { return FDocument.CurrentEntry(); }

  template <class T>
  T* Add(std::unique_ptr<T> Entry) {
    T* added = Entry.get();
    FCatalogue->Add(std::move(Entry));
    FDocument.SelectEntry(added);
    return added;
  }
  // Selecting prepares the entry (recalculates it): only when it changes, so
  // that values a test set after adding the entry stay.
  void SetCurrent(TTurbineInfo* Entry) {
    if (FDocument.CurrentEntry() != Entry) FDocument.SelectEntry(Entry);
  }

 private:
  TCatalogueDocument FDocument;
  TTurbineDatabase* FCatalogue;  // owned by FDocument
};

class TProductPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Numbers are typed with "." as the decimal separator.
    QLocale::setDefault(QLocale::c());
    ComponentValidator().SetErrorKeepsFocus(true);
  }
  bool CatalogueModified() { return State.Document().IsModified(); }
  void SetCatalogueModified(bool) { State.Document().MarkSaved(); }

  TTurbineProductInformation* AddProduct(int SpectrumSize = kOctaveBandCount, int Modes = 3) {
    return State.Add(std::make_unique<TTurbineProductInformation>(SpectrumSize, Modes));
  }
  TTurbineMeasurementInformation* AddMeasurement(int SpectrumSize = kOctaveBandCount) {
    return State.Add(std::make_unique<TTurbineMeasurementInformation>(SpectrumSize));
  }

  // Shows Page as an active window, so that focus changes send events;
  // nothing is unsaved.
  void Show(QWidget& Page) {
    Page.resize(1000, 320);
    Page.show();
    Page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Page));
    ProcessEvents();
    ASSERT_TRUE(Page.isActiveWindow());
    State.Document().MarkSaved();
  }

  static void ProcessEvents() {
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
  }

  template <class T = QWidget>
  static T* Child(QWidget& Page, const char* Name) {
    T* child = Page.findChild<T*>(QString::fromLatin1(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
  }

  // Replaces the text of Edit by typing Text, as the user does.
  static void TypeInto(QLineEdit* Edit, const QString& Text) {
    Edit->setFocus(Qt::MouseFocusReason);
    Edit->selectAll();
    QTest::keyClick(Edit, Qt::Key_Delete);
    QTest::keyClicks(Edit, Text);
  }
  // Moves the focus from the field to Other, so that the field is left.
  static void Leave(QWidget* Other) {
    Other->setFocus(Qt::TabFocusReason);
    ProcessEvents();
  }

  // Types Text into the data cell (Col, Row) of Grid and presses Enter.
  static void TypeIntoCell(TveskGrid* Grid, int Col, int Row, const QString& Text) {
    Grid->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Grid->SetCurrentCell(Col, Row));
    QTest::keyClick(Grid, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    auto* edit = qobject_cast<QLineEdit*>(editor);
    ASSERT_NE(edit, nullptr) << "no cell editor opened";
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, Text);
    QTest::keyClick(edit, Qt::Key_Return);
    ProcessEvents();
  }

  // Records each command made while Page lives by its name (further edits
  // merged into a command are no new command).
  void Record(QObject* Page) {
    const QUndoStack& stack = State.Document().UndoStack();
    auto count = std::make_shared<int>(stack.count());
    QObject::connect(&stack, &QUndoStack::indexChanged, Page, [this, &stack, count] {
      if (stack.count() > *count) Calls.push_back(stack.undoText().toStdString());
      *count = stack.count();
    });
  }

  // The commands, by their names, in the order they were made.
  std::vector<std::string> Calls;
  TFakeCatalogueState State;
};

// Tolerance of values that went through a text with a few decimals.
inline void ExpectNear(double Expected, double Actual) {
  EXPECT_NEAR(Expected, Actual, 1e-9);
}
