#pragma once

#include "controls/validate_edit.h"

// Text field; invalid only when it must be filled and is empty.
class TveskCustomStringEdit : public TValidateEdit {
  Q_OBJECT

 public:
  explicit TveskCustomStringEdit(QWidget* AOwner = nullptr);

  QString Value() const { return text(); }
  void SetValue(const QString& Value) { setText(Value); }
  bool MustBeFilled() const { return FMustBeFilled; }
  void SetMustBeFilled(bool Value) { FMustBeFilled = Value; }

  bool IsValid() override;
  bool IsValid(const QString& Value) override;
  // One call per object shown: multi-edit mode on, and the values differ
  // when AValue is not the shown text (case-sensitive).
  void AddMultiEditValue(const QString& AValue);

 private:
  bool FMustBeFilled = false;
};

// The text field with its settings as Qt properties (forms and style sheets).
class TveskStringEdit : public TveskCustomStringEdit {
  Q_OBJECT
  Q_PROPERTY(bool MustBeFilled READ MustBeFilled WRITE SetMustBeFilled)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

 public:
  using TveskCustomStringEdit::TveskCustomStringEdit;
};
