#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>

// Validation of whole windows and the focus kept on invalid fields, one
// object for the whole program.
class TComponentValidator {
 public:
  // When true (the default) an invalid field or grid takes the focus back
  // when it is left.
  bool ErrorKeepsFocus() const { return FErrorKeepsFocus; }
  void SetErrorKeepsFocus(bool Value) { FErrorKeepsFocus = Value; }

  // The first invalid field found by the last ValidateControls, or null.
  QWidget* FirstInvalidControl() const { return FFirstInvalidControl; }

  // Walks the child widgets of Control in order: editable, visible and
  // enabled validating edits that are invalid show their error, and an
  // invalid TveskGrid fails the walk; containers are walked while all is
  // valid. The first invalid field gets the focus. True when all is valid.
  bool ValidateControls(QWidget* Control);
  // A dialog that closes with ModalResult QDialog::Rejected (cancel) skips
  // validation; otherwise ValidateControls(Form). Call it from the dialog's
  // done(int) before closing.
  bool ValidateForm(QWidget* Form, int ModalResult);

  // Gives Control the focus back once the focus change in progress is over
  // (a queued call on the window's event loop). Only the latest request
  // runs, and requests that arise while one moves the focus are dropped, so
  // two invalid fields never pass the focus back and forth.
  void RequestFocusBack(QWidget* Control);
  // True while a focus-back request moves the focus.
  bool RestoringFocus() const { return FRestoringFocus; }

 private:
  bool FErrorKeepsFocus = true;
  bool FRestoringFocus = false;
  // Counts the requests; a queued request runs only if it is the latest.
  uint64_t FRequestGeneration = 0;
  QPointer<QWidget> FFirstInvalidControl;
};

// The program's validator.
TComponentValidator& ComponentValidator();

// True when a focus change with this reason means that the user left the
// field: a popup menu opening or the whole window losing activation does not.
bool IsLeavingFocusReason(Qt::FocusReason Reason);
