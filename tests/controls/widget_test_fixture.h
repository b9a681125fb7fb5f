#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <ostream>

#include "controls/component_validator.h"
#include "controls/component_visualizer.h"

// Readable QStrings in failure messages.
inline void PrintTo(const QString& Text, std::ostream* Stream) {
  *Stream << '"' << Text.toStdString() << '"';
}

// A shown and active window with the widgets under test in a column, and
// helpers that drive them with real key and mouse events.
class TWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ComponentValidator().SetErrorKeepsFocus(true);
    FWindow = std::make_unique<QWidget>();
    FLayout = new QVBoxLayout(FWindow.get());
  }

  void TearDown() override {
    FWindow.reset();
    ProcessEvents();
  }

  template <class T>
  T* Add(T* Widget) {
    FLayout->addWidget(Widget);
    return Widget;
  }

  // Shows the window and makes it the active one, so that focus changes
  // send their events; the offscreen platform needs activateWindow.
  void Show() {
    FWindow->resize(400, 300);
    FWindow->show();
    FWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    ProcessEvents();
    ASSERT_TRUE(FWindow->isActiveWindow());
  }

  // Runs the queued calls (such as a focus-back request) a few times over.
  static void ProcessEvents() {
    for (int Round = 0; Round < 5; ++Round) QCoreApplication::processEvents();
  }

  static void Focus(QWidget* Widget) {
    Widget->setFocus(Qt::TabFocusReason);
    ProcessEvents();
  }

  // Focuses the field, selects its text and types Keys over it.
  static void TypeOver(QLineEdit* Edit, const QString& Keys) {
    Focus(Edit);
    Edit->selectAll();
    QTest::keyClicks(Edit, Keys);
  }

  // Leaves the focused widget with Tab and runs what was queued.
  static void LeaveWithTab() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ProcessEvents();
  }

  static QColor Background(const QWidget* Widget) {
    return Widget->palette().color(QPalette::Active, QPalette::Base);
  }
  static QColor TextColor(const QWidget* Widget) {
    return Widget->palette().color(QPalette::Active, QPalette::Text);
  }
  static QColor ErrorColor() { return ComponentVisualizer().ErrorColor(); }
  static QColor DifferenceColor() { return ComponentVisualizer().DifferenceColor(); }

  std::unique_ptr<QWidget> FWindow;
  QVBoxLayout* FLayout = nullptr;
};
