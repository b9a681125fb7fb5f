#include "controls/component_validator.h"

#include <QDialog>
#include <QMetaObject>

#include "controls/validate_edit.h"
#include "controls/vesk_grid.h"

namespace {

// The walk of ValidateControls below Control; Result is the running result.
bool WalkChildren(TComponentValidator& Validator, QWidget* Control, QPointer<QWidget>& First) {
  bool Result = true;
  for (QObject* Child : Control->children()) {
    auto* Widget = qobject_cast<QWidget*>(Child);
    if (Widget == nullptr) continue;
    auto* Grid = qobject_cast<TveskGrid*>(Widget);
    if (Grid == nullptr && Result) {
      if (!WalkChildren(Validator, Widget, First)) Result = false;
    }
    if (auto* Edit = qobject_cast<TValidateEdit*>(Widget)) {
      if (!Edit->isHidden() && Edit->isEnabled() && !Edit->ReadOnly() && !Edit->IsValid()) {
        if (First.isNull()) First = Edit;
        Edit->ShowError();
        Result = false;
      }
    }
    if (Grid != nullptr && !Grid->IsValid()) Result = false;
  }
  return Result;
}

}  // namespace

bool TComponentValidator::ValidateControls(QWidget* Control) {
  FFirstInvalidControl = nullptr;
  if (Control == nullptr) return true;
  const bool Result = WalkChildren(*this, Control, FFirstInvalidControl);
  if (!FFirstInvalidControl.isNull()) {
    // This focus wins over focus-back requests still queued, and the field
    // it leaves does not ask for the focus again.
    ++FRequestGeneration;
    FRestoringFocus = true;
    FFirstInvalidControl->setFocus(Qt::OtherFocusReason);
    FRestoringFocus = false;
  }
  return Result;
}

bool TComponentValidator::ValidateForm(QWidget* Form, int ModalResult) {
  if (ModalResult == QDialog::Rejected) return true;
  return ValidateControls(Form);
}

void TComponentValidator::RequestFocusBack(QWidget* Control) {
  if (Control == nullptr || FRestoringFocus) return;
  QPointer<QWidget> Target = Control;
  const uint64_t Generation = ++FRequestGeneration;
  // Queued on the outermost window, so it runs after the focus change that
  // is in progress now; dropped when that window is gone.
  QMetaObject::invokeMethod(
      Control->window(),
      [this, Target, Generation] {
        if (Generation != FRequestGeneration) return;
        if (Target.isNull() || !Target->isVisible() || !Target->isEnabled()) return;
        FRestoringFocus = true;
        Target->setFocus(Qt::OtherFocusReason);
        FRestoringFocus = false;
      },
      Qt::QueuedConnection);
}

TComponentValidator& ComponentValidator() {
  static TComponentValidator Validator;
  return Validator;
}

bool IsLeavingFocusReason(Qt::FocusReason Reason) {
  return Reason != Qt::PopupFocusReason && Reason != Qt::ActiveWindowFocusReason;
}
