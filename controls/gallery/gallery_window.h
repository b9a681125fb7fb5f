#pragma once

#include <QMainWindow>

class QLabel;
class TveskGrid;
class TVeskIntegerEdit;

// Window that shows every control with the ranges the editor pages use, so
// that a person can type into them and see their states.
class TGalleryWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit TGalleryWindow(QWidget* AOwner = nullptr);

  // Types an out-of-range cut-in speed and an out-of-range spectrum level
  // and leaves the field, so that the window shows the error look.
  void ShowErrorStates();

 private:
  QWidget* CreateFieldsPage();
  QWidget* CreateGridsPage();
  void ShowHintOf(QWidget* Widget);

  TVeskIntegerEdit* FCutInSpeed = nullptr;
  TveskGrid* FReferenceGrid = nullptr;
  QLabel* FHintLine = nullptr;
};
