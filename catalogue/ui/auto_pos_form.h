#pragma once

#include <QDialog>
#include <memory>

#include "catalogue/ui/registry_section.h"

// A window that places itself sensibly when it is first shown: centred over
// its owner form (or the main window) and within that screen's work area.
class TAutoPosForm : public QDialog {
  Q_OBJECT

 public:
  explicit TAutoPosForm(QWidget* AOwner);
  ~TAutoPosForm() override;

  // Default placement on request.
  void SetDefaultPostion();
  // The window's own settings section, named after its class; created on
  // first use and owned by the window.
  TRegistrySection& Config();

 protected:
  // Runs once, before the window is first shown (Qt has no step after
  // construction in which the final class is known, so showing stands in).
  virtual void AfterConstruction();
  void showEvent(QShowEvent* Event) override;

  bool FPositioned = false;

 private:
  std::unique_ptr<TRegistrySection> FRegistry;
  bool FConstructed = false;
};

// A window that restores its stored placement when it first shows and
// stores it when it is destroyed.
class TStorePosForm : public TAutoPosForm {
  Q_OBJECT

 public:
  using TAutoPosForm::TAutoPosForm;
  ~TStorePosForm() override;

 protected:
  void AfterConstruction() override;
};

// A window that can store and restore its placement on request.
class TVeskForm : public TAutoPosForm {
  Q_OBJECT

 public:
  using TAutoPosForm::TAutoPosForm;

  void StorePosition();
  void RestorePosition();
};
