/*
 * Places dialogs on their first show. showEvent calls the virtual AfterConstruction once, which
 * restores a stored placement or falls back to the default; FPositioned records that a placement
 * is in force.
 */
#include "catalogue/ui/auto_pos_form.h"

#include <QApplication>
#include <QMainWindow>

#include "catalogue/ui/window_placement.h"

namespace {

const QWidget* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (qobject_cast<QMainWindow*>(w) != nullptr) return w;
  }
  return nullptr;
}

}  // namespace

TAutoPosForm::TAutoPosForm(QWidget* AOwner) : QDialog(AOwner) {}

TAutoPosForm::~TAutoPosForm() = default;

void TAutoPosForm::SetDefaultPostion() {
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
  DefaultPlacement(*this, owner != nullptr ? owner : MainWindow());
}

TRegistrySection& TAutoPosForm::Config() {
  if (!FRegistry) FRegistry = std::make_unique<TRegistrySection>(metaObject()->className());
  return *FRegistry;
}

void TAutoPosForm::AfterConstruction() {
  // A RestorePosition that succeeded before the first show is kept.
  if (!FPositioned) SetDefaultPostion();
  FPositioned = true;
}

void TAutoPosForm::showEvent(QShowEvent* Event) {
  if (!FConstructed) {
    FConstructed = true;
    AfterConstruction();
  }
  QDialog::showEvent(Event);
}

TStorePosForm::~TStorePosForm() {
  // A window never shown has no placement worth storing. Otherwise AfterConstruction has already
  // created the section under the final class name, which metaObject() no longer gives here.
  if (FPositioned) StorePlacement(*this, Config());
}

void TStorePosForm::AfterConstruction() {
  FPositioned = RestorePlacement(*this, Config());
  TAutoPosForm::AfterConstruction();
}

void TVeskForm::StorePosition() {
  StorePlacement(*this, Config());
}

void TVeskForm::RestorePosition() {
  FPositioned = RestorePlacement(*this, Config());
}
