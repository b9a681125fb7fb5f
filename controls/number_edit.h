#pragma once

#include <QString>

#include "controls/number_text.h"
#include "controls/validate_edit.h"

// What the integer and the real-number field share: a range with an empty
// value, the value read from the typed text, the check when the field is
// left and the keys it takes. TRange (TIntegerRange or TDoubleRange) says
// how its numbers are read, written, rounded and compared.
//
// Not a Qt object of its own (a template cannot be one): the two fields
// derive from it with Q_OBJECT and give it their texts, so that each keeps
// its translation context.
template <class TRange>
class TNumberEdit : public TValidateEdit {
 public:
  using TNumberRange = TRange;
  using TNumber = typename TRange::TNumber;

  // Reads the typed text first; the value changes only with user input.
  TNumber Value() {
    ReadValue();
    return FValue;
  }
  // EmptyValue and values in range are taken, others ignored; then shown.
  void SetValue(TNumber Value) {
    if (Value == FRange.EmptyValue || FRange.InRange(Value)) FValue = Value;
    ShowValue();
  }
  QString Text() const { return text(); }
  // Keeps the modified flag and DifferentValues: EmptyString gives the
  // empty value, other text is converted (0 when it is no number) and
  // shown in canonical form.
  void SetText(const QString& Value) {
    const bool WasDifferent = FDifferentValues;
    if (Value == FRange.EmptyString) {
      FValue = FRange.EmptyValue;
    } else {
      TNumber Number{};
      FValue = TRange::Parse(Value, &Number) ? Number : TNumber{};
    }
    FErrorCode = 0;
    ShowValue();
    FDifferentValues = WasDifferent;
    UpdateColors();
  }

  TNumber MinValue() const { return FRange.MinValue; }
  void SetMinValue(TNumber Value) { FRange.MinValue = Value; }
  TNumber MaxValue() const { return FRange.MaxValue; }
  void SetMaxValue(TNumber Value) { FRange.MaxValue = Value; }
  TNumber EmptyValue() const { return FRange.EmptyValue; }
  void SetEmptyValue(TNumber Value) {
    FRange.EmptyValue = Value;
    ShowValue();
  }
  QString EmptyString() const { return FRange.EmptyString; }
  void SetEmptyString(const QString& Value) {
    FRange.EmptyString = Value;
    if (FValue == FRange.EmptyValue) ShowValue();
  }
  // All settings of the range at once (a grid cell's rules), then shown.
  void SetRange(const TRange& Value) {
    FRange = Value;
    ShowValue();
  }
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value) {
    FAlignment = Value;
    setAlignment((Value == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
  }
  // MinValue itself refused; the smallest value accepted, which the hint
  // names, is one step above it (for a value the edited object cannot take,
  // such as a roughness of 0).
  bool MinExclusive() const { return FRange.MinExclusive; }
  void SetMinExclusive(bool Value) { FRange.MinExclusive = Value; }
  // Off: the empty value (and the emptied field) is checked against the
  // range like any value instead of being valid whatever the range.
  bool EmptyAlwaysValid() const { return FRange.EmptyAlwaysValid; }
  void SetEmptyAlwaysValid(bool Value) { FRange.EmptyAlwaysValid = Value; }

  bool IsValid() override {
    FErrorstring.clear();
    if (FReadOnly) {
      FErrorCode = 0;
      return true;
    }
    ReadValue();
    if (FErrorCode != 0) {
      FErrorstring = ErrorText(TNumberError::NotANumber, QString());
      return false;
    }
    if (FValue == FRange.EmptyValue && FRange.EmptyAlwaysValid) return true;
    // The value counts as shown, with its decimals.
    FValue = FRange.Rounded(FValue);
    if (!FRange.AboveMinimum(FValue)) {
      FErrorstring =
          ErrorText(TNumberError::BelowMinimum, FRange.Format(FRange.SmallestAccepted()));
      return false;
    }
    if (!FRange.BelowMaximum(FValue)) {
      FErrorstring = ErrorText(TNumberError::AboveMaximum, FRange.Format(FRange.MaxValue));
      return false;
    }
    return true;
  }
  bool IsValid(const QString& Value) override { return FRange.IsValid(Value); }
  QString ReformatString(const QString& Value) const { return FRange.ReformatString(Value); }
  // One call per object shown: multi-edit mode on, and the values differ
  // when AValue is not the current value (within the range's tolerance).
  void AddMultiEditValue(TNumber AValue) {
    FUseDifferentValues = true;
    FDifferentValues = FDifferentValues || !TRange::Same(AValue, FValue);
    UpdateColors();
  }

  // Whether typing the text Key over the selection is allowed: a prefix of
  // EmptyString, a lone "-", or a number in the locale's format.
  bool AcceptsKey(const QString& Key) const {
    const QString NewText = TextAfterInsertion(Key);
    if (!FRange.EmptyString.isEmpty() && FRange.EmptyString.startsWith(NewText)) return true;
    if (NewText == QStringLiteral("-")) return true;
    TNumber Number{};
    return TRange::Parse(NewText, &Number);
  }

 protected:
  // How a field reads a text the user has emptied while its empty text is
  // not empty ("--"): as the empty value, or as a text that is no number.
  enum class TEmptiedText { IsEmptyValue, IsNoNumber };
  enum class TNumberError { NotANumber, BelowMinimum, AboveMaximum };

  TNumberEdit(QWidget* AOwner, TEmptiedText Emptied) : TValidateEdit(AOwner), FEmptied(Emptied) {
    SetAlignment(taRightJustify);
    ShowValue();
  }

  // The hint of a failed check; Limit is the limit passed, as shown.
  virtual QString ErrorText(TNumberError Error, const QString& Limit) const = 0;

  void ReadValue() {
    FErrorCode = 0;
    if (FReadOnly) return;
    const QString Current = text();
    TNumber Candidate = FRange.EmptyValue;
    const bool Empty = Current == FRange.EmptyString ||
                       (Current.isEmpty() && FEmptied == TEmptiedText::IsEmptyValue);
    if (!Empty && !TRange::Parse(Current, &Candidate)) FErrorCode = kParseError;
    if (FErrorCode == 0 && isModified()) FValue = Candidate;
  }
  void ShowValue() {
    if (FErrorCode != 0) return;
    // The empty value shows the empty text, also when that is empty.
    SetTextKeepingModified(FValue == FRange.EmptyValue ? FRange.EmptyString
                                                       : FRange.Format(FValue));
  }
  bool AcceptsInsertion(const QString& Inserted) override { return AcceptsKey(Inserted); }
  void AfterValidExit() override { ShowValue(); }

  TRange FRange;

 private:
  static constexpr int32_t kParseError = 1;

  TNumber FValue{};
  TAlignment FAlignment = taRightJustify;
  TEmptiedText FEmptied;
};
