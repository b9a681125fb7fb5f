#pragma once

#include "catalogue/ui/auto_pos_form.h"

class QLabel;
class QPushButton;

// The about box: program icon, name and version, the maker's logo (a click
// opens the maker's web site) and an OK button. F1 opens its help topic.
class TfrmAboutWT : public TVeskForm {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 1099;

  explicit TfrmAboutWT(QWidget* AOwner);

  QLabel* ProgramLabel() const { return FProgramLabel; }
  QLabel* VersionLabel() const { return FVersionLabel; }
  QPushButton* OkButton() const { return FOkButton; }
  // The address the logo opens: the "WebSite" setting of the program, or
  // the built-in default.
  static QString WebSite();

 Q_SIGNALS:
  // Emitted when the logo was clicked, with the address being opened.
  void WebSiteRequested(const QString& Address);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  QLabel* FProgramLabel = nullptr;
  QLabel* FVersionLabel = nullptr;
  QWidget* FLogoPanel = nullptr;
  QPushButton* FOkButton = nullptr;
};
