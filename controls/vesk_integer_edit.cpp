#include "controls/vesk_integer_edit.h"

namespace {

constexpr int32_t kParseError = 1;
const char* const kNotAValueText = QT_TRANSLATE_NOOP("TVeskCustomIntegerEdit", "非有效值");
const char* const kMinimumText = QT_TRANSLATE_NOOP("TVeskCustomIntegerEdit", "最小值是 %1");
const char* const kMaximumText = QT_TRANSLATE_NOOP("TVeskCustomIntegerEdit", "最大值是 %1");

}  // namespace

TVeskCustomIntegerEdit::TVeskCustomIntegerEdit(QWidget* AOwner) : TValidateEdit(AOwner) {
  SetAlignment(taRightJustify);
  ShowValue();
}

TIntegerRange TVeskCustomIntegerEdit::Range() const {
  return TIntegerRange{FMinValue,    FMaxValue,     FEmptyValue,
                       FEmptyString, FMinExclusive, FEmptyAlwaysValid};
}

int32_t TVeskCustomIntegerEdit::Value() {
  ReadValue();
  return FValue;
}

void TVeskCustomIntegerEdit::SetValue(int32_t Value) {
  if (Value == FEmptyValue || Range().InRange(Value)) FValue = Value;
  ShowValue();
}

void TVeskCustomIntegerEdit::SetText(const QString& Value) {
  const bool WasDifferent = FDifferentValues;
  if (Value == FEmptyString) {
    FValue = FEmptyValue;
  } else {
    int32_t Number = 0;
    FValue = ParseInteger(Value, &Number) ? Number : 0;
  }
  FErrorCode = 0;
  ShowValue();
  FDifferentValues = WasDifferent;
  UpdateColors();
}

void TVeskCustomIntegerEdit::SetEmptyValue(int32_t Value) {
  FEmptyValue = Value;
  ShowValue();
}

void TVeskCustomIntegerEdit::SetEmptyString(const QString& Value) {
  FEmptyString = Value;
  if (FValue == FEmptyValue) ShowValue();
}

void TVeskCustomIntegerEdit::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  setAlignment((Value == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TVeskCustomIntegerEdit::ReadValue() {
  FErrorCode = 0;
  if (FReadOnly) return;
  const QString Current = text();
  int32_t Candidate = FEmptyValue;
  if (Current != FEmptyString && !Current.isEmpty() && !ParseInteger(Current, &Candidate)) {
    FErrorCode = kParseError;
  }
  if (FErrorCode == 0 && isModified()) FValue = Candidate;
}

bool TVeskCustomIntegerEdit::IsValid() {
  FErrorstring.clear();
  if (FReadOnly) {
    FErrorCode = 0;
    return true;
  }
  ReadValue();
  if (FErrorCode != 0) {
    FErrorstring = tr(kNotAValueText);
    return false;
  }
  if (FValue == FEmptyValue && FEmptyAlwaysValid) return true;
  const TIntegerRange Limits = Range();
  if (!Limits.AboveMinimum(FValue)) {
    FErrorstring = tr(kMinimumText).arg(Limits.SmallestAccepted());
    return false;
  }
  if (!Limits.BelowMaximum(FValue)) {
    FErrorstring = tr(kMaximumText).arg(FMaxValue);
    return false;
  }
  return true;
}

bool TVeskCustomIntegerEdit::IsValid(const QString& Value) {
  return Range().IsValid(Value);
}

void TVeskCustomIntegerEdit::ShowValue() {
  if (FErrorCode != 0) return;
  // The empty value shows the empty text, also when that is empty.
  if (FValue == FEmptyValue) {
    SetTextKeepingModified(FEmptyString);
  } else {
    SetTextKeepingModified(QString::number(FValue));
  }
}

void TVeskCustomIntegerEdit::AddMultiEditValue(int32_t AValue) {
  FUseDifferentValues = true;
  FDifferentValues = FDifferentValues || AValue != FValue;
  UpdateColors();
}

bool TVeskCustomIntegerEdit::AcceptsKey(const QString& Key) const {
  const QString NewText = TextAfterInsertion(Key);
  if (!FEmptyString.isEmpty() && FEmptyString.startsWith(NewText)) return true;
  if (NewText == QStringLiteral("-")) return true;
  int32_t Number = 0;
  return ParseInteger(NewText, &Number);
}
