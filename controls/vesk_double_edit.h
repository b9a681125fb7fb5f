#pragma once

#include "controls/number_text.h"
#include "controls/validate_edit.h"

// Real-number field with a range, an empty value and a number of decimals.
// Numbers are typed and shown with the locale's decimal separator; the
// keypad's decimal key always types that separator.
class TVeskCustomDoubleEdit : public TValidateEdit {
  Q_OBJECT

 public:
  explicit TVeskCustomDoubleEdit(QWidget* AOwner = nullptr);

  // Reads the typed text first; the value changes only with user input.
  double Value();
  // EmptyValue and values in range are taken, others ignored; then shown.
  void SetValue(double Value);
  QString Text() const { return text(); }
  // Keeps the modified flag and DifferentValues: EmptyString gives the
  // empty value, other text is converted (0 when it is no number) and
  // shown fixed-point.
  void SetText(const QString& Value);

  double MinValue() const { return FMinValue; }
  void SetMinValue(double Value) { FMinValue = Value; }
  double MaxValue() const { return FMaxValue; }
  void SetMaxValue(double Value) { FMaxValue = Value; }
  double EmptyValue() const { return FEmptyValue; }
  void SetEmptyValue(double Value);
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
  int NumberOfDecimals() const { return FNumberOfDecimals; }
  void SetNumberOfDecimals(int Value);

  bool IsValid() override;
  bool IsValid(const QString& Value) override;
  double StringToDouble(const QString& Value) const { return Range().StringToDouble(Value); }
  QString DoubleToString(double Value) const { return Range().DoubleToString(Value); }
  QString ReformatString(const QString& Value) const { return Range().ReformatString(Value); }
  // One call per object shown: multi-edit mode on, and the values differ
  // when AValue is more than 1e-10 away from the current value.
  void AddMultiEditValue(double AValue);

  // Whether typing the text Key over the selection is allowed: a prefix of
  // EmptyString, a lone "-", or a number in the locale's format.
  bool AcceptsKey(const QString& Key) const;

 protected:
  void ReadValue();
  void ShowValue();
  bool AcceptsInsertion(const QString& Inserted) override { return AcceptsKey(Inserted); }
  void AfterValidExit() override { ShowValue(); }
  QString TranslateKeyText(const QKeyEvent& Event) const override;

 private:
  TDoubleRange Range() const;

  double FMinValue = 0;
  double FEmptyValue = 0;
  double FMaxValue = 0;
  QString FEmptyString;
  double FValue = 0;
  TAlignment FAlignment = taRightJustify;
  bool FMinExclusive = false;
  bool FEmptyAlwaysValid = true;
  uint8_t FNumberOfDecimals = 2;
};

// The real-number field with its settings as Qt properties.
class TVeskDoubleEdit : public TVeskCustomDoubleEdit {
  Q_OBJECT
  Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
  Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
  Q_PROPERTY(double EmptyValue READ EmptyValue WRITE SetEmptyValue)
  Q_PROPERTY(QString EmptyString READ EmptyString WRITE SetEmptyString)
  Q_PROPERTY(int NumberOfDecimals READ NumberOfDecimals WRITE SetNumberOfDecimals)
  Q_PROPERTY(bool MinExclusive READ MinExclusive WRITE SetMinExclusive)
  Q_PROPERTY(bool EmptyAlwaysValid READ EmptyAlwaysValid WRITE SetEmptyAlwaysValid)
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

 public:
  using TVeskCustomDoubleEdit::TVeskCustomDoubleEdit;
};
