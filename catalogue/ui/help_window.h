#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;

// The program's help: the HTML user guide in a window of its own, with no
// dependence on a desktop browser. Back and forward go through the pages
// and anchors visited, the contents list the guide's headings (a click
// goes there), the search field finds a text (Enter: next, Shift+Enter:
// previous). Links to other places than the guide open outside.
class THelpWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* Parent = nullptr);

  // Shows GuideFile at Anchor ("" for its top); false when the file does
  // not exist (the window then stays as it was).
  bool ShowGuide(const QString& GuideFile, const QString& Anchor);
  // Finds Text from the cursor on, backwards when Backward is set, and
  // wraps around once; false when the guide does not contain it.
  bool Find(const QString& Text, bool Backward = false);

  QTextBrowser* Browser() const { return FBrowser; }
  QTreeWidget* Contents() const { return FContents; }
  QLineEdit* SearchField() const { return FSearch; }
  QAction* BackAction() const { return FBack; }
  QAction* ForwardAction() const { return FForward; }

 private:
  void FillContents();

  QTextBrowser* FBrowser = nullptr;
  QTreeWidget* FContents = nullptr;
  QLineEdit* FSearch = nullptr;
  QAction* FBack = nullptr;
  QAction* FForward = nullptr;
};
