#pragma once

#include "controls/number_text.h"
#include "controls/validate_edit.h"

// Integer field with a range and an empty value. Keys that cannot lead to a
// valid text are refused; the value is shown right-aligned by default.
class TVeskCustomIntegerEdit : public TValidateEdit {
  Q_OBJECT

 public:
  explicit TVeskCustomIntegerEdit(QWidget* AOwner = nullptr);

  // Reads the typed text first; the value changes only with user input.
  int32_t Value();
  // EmptyValue and values in range are taken, others ignored; then shown.
  void SetValue(int32_t Value);
  QString Text() const { return text(); }
  // Keeps the modified flag and DifferentValues: EmptyString gives the
  // empty value, other text is converted (0 when it is no integer) and
  // shown in canonical form.
  void SetText(const QString& Value);

  int32_t MinValue() const { return FMinValue; }
  void SetMinValue(int32_t Value) { FMinValue = Value; }
  int32_t MaxValue() const { return FMaxValue; }
  void SetMaxValue(int32_t Value) { FMaxValue = Value; }
  int32_t EmptyValue() const { return FEmptyValue; }
  void SetEmptyValue(int32_t Value);
  QString EmptyString() const { return FEmptyString; }
  void SetEmptyString(const QString& Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // MinValue itself refused; the smallest value accepted, which the hint
  // names, is one step above it (for a value the edited object cannot take,
  // such as a roughness of 0).
  bool MinExclusive() const { return FMinExclusive; }
  void SetMinExclusive(bool Value) { FMinExclusive = Value; }
  // Off: the empty value (and the emptied field) is checked against the
  // range like any value instead of being valid whatever the range.
  bool EmptyAlwaysValid() const { return FEmptyAlwaysValid; }
  void SetEmptyAlwaysValid(bool Value) { FEmptyAlwaysValid = Value; }

  bool IsValid() override;
  bool IsValid(const QString& Value) override;
  int32_t StringToInteger(const QString& Value) const { return Range().StringToInteger(Value); }
  QString IntegerToString(int32_t Value) const { return Range().IntegerToString(Value); }
  QString ReformatString(const QString& Value) const { return Range().ReformatString(Value); }
  // One call per object shown: multi-edit mode on, and the values differ
  // when AValue is not the current value.
  void AddMultiEditValue(int32_t AValue);

  // Whether typing the text Key over the selection is allowed: a prefix of
  // EmptyString, a lone "-", or an integer.
  bool AcceptsKey(const QString& Key) const;

 protected:
  void ReadValue();
  void ShowValue();
  bool AcceptsInsertion(const QString& Inserted) override { return AcceptsKey(Inserted); }
  void AfterValidExit() override { ShowValue(); }

 private:
  TIntegerRange Range() const;

  int32_t FMinValue = 0;
  int32_t FEmptyValue = 0;
  int32_t FMaxValue = 0;
  QString FEmptyString;
  int32_t FValue = 0;
  TAlignment FAlignment = taRightJustify;
  bool FMinExclusive = false;
  bool FEmptyAlwaysValid = true;
};

// The integer field with its settings as Qt properties.
class TVeskIntegerEdit : public TVeskCustomIntegerEdit {
  Q_OBJECT
  Q_PROPERTY(int MinValue READ MinValue WRITE SetMinValue)
  Q_PROPERTY(int MaxValue READ MaxValue WRITE SetMaxValue)
  Q_PROPERTY(int EmptyValue READ EmptyValue WRITE SetEmptyValue)
  Q_PROPERTY(QString EmptyString READ EmptyString WRITE SetEmptyString)
  Q_PROPERTY(bool MinExclusive READ MinExclusive WRITE SetMinExclusive)
  Q_PROPERTY(bool EmptyAlwaysValid READ EmptyAlwaysValid WRITE SetEmptyAlwaysValid)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

 public:
  using TVeskCustomIntegerEdit::TVeskCustomIntegerEdit;
};
