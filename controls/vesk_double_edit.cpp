#include "controls/vesk_double_edit.h"

#include <QKeyEvent>
#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kParseError = 1;
// Decimals a field can show (the count is stored in a byte).
constexpr int kMaxDecimals = 15;
const char* const kNotAValueText = QT_TRANSLATE_NOOP("TVeskCustomDoubleEdit", "非有效值");
const char* const kMinimumText = QT_TRANSLATE_NOOP("TVeskCustomDoubleEdit", "最小值是%s");
const char* const kMaximumText = QT_TRANSLATE_NOOP("TVeskCustomDoubleEdit", "最大值是%s");

}  // namespace

TVeskCustomDoubleEdit::TVeskCustomDoubleEdit(QWidget* AOwner) : TValidateEdit(AOwner) {
  SetAlignment(taRightJustify);
  ShowValue();
}

TDoubleRange TVeskCustomDoubleEdit::Range() const {
  return TDoubleRange{FMinValue,         FMaxValue,     FEmptyValue,      FEmptyString,
                      FNumberOfDecimals, FMinExclusive, FEmptyAlwaysValid};
}

double TVeskCustomDoubleEdit::Value() {
  ReadValue();
  return FValue;
}

void TVeskCustomDoubleEdit::SetValue(double Value) {
  if (Value == FEmptyValue || Range().InRange(Value)) FValue = Value;
  ShowValue();
}

void TVeskCustomDoubleEdit::SetText(const QString& Value) {
  const bool WasDifferent = FDifferentValues;
  if (Value == FEmptyString) {
    FValue = FEmptyValue;
  } else {
    double Number = 0;
    FValue = ParseDouble(Value, &Number) ? Number : 0.0;
  }
  FErrorCode = 0;
  ShowValue();
  FDifferentValues = WasDifferent;
  UpdateColors();
}

void TVeskCustomDoubleEdit::SetEmptyValue(double Value) {
  FEmptyValue = Value;
  ShowValue();
}

void TVeskCustomDoubleEdit::SetEmptyString(const QString& Value) {
  FEmptyString = Value;
  if (FValue == FEmptyValue) ShowValue();
}

void TVeskCustomDoubleEdit::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  setAlignment((Value == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

void TVeskCustomDoubleEdit::SetNumberOfDecimals(int Value) {
  FNumberOfDecimals = static_cast<uint8_t>(std::clamp(Value, 0, kMaxDecimals));
  ShowValue();
}

void TVeskCustomDoubleEdit::ReadValue() {
  FErrorCode = 0;
  if (FReadOnly) return;
  const QString Current = text();
  double Candidate = FEmptyValue;
  if (Current != FEmptyString && !ParseDouble(Current, &Candidate)) FErrorCode = kParseError;
  if (FErrorCode == 0 && isModified()) FValue = Candidate;
}

bool TVeskCustomDoubleEdit::IsValid() {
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
  // The value counts as shown, with its decimals.
  FValue = RoundToDecimals(FValue, FNumberOfDecimals);
  const TDoubleRange Limits = Range();
  if (!Limits.AboveMinimum(FValue)) {
    FErrorstring = tr(kMinimumText)
                       .replace(QStringLiteral("%s"),
                                FormatFixed(Limits.SmallestAccepted(), FNumberOfDecimals));
    return false;
  }
  if (!Limits.BelowMaximum(FValue)) {
    FErrorstring =
        tr(kMaximumText).replace(QStringLiteral("%s"), FormatFixed(FMaxValue, FNumberOfDecimals));
    return false;
  }
  return true;
}

bool TVeskCustomDoubleEdit::IsValid(const QString& Value) {
  return Range().IsValid(Value);
}

void TVeskCustomDoubleEdit::ShowValue() {
  if (FErrorCode != 0) return;
  // The empty value shows the empty text, also when that is empty.
  if (FValue == FEmptyValue) {
    SetTextKeepingModified(FEmptyString);
  } else {
    SetTextKeepingModified(FormatFixed(FValue, FNumberOfDecimals));
  }
}

void TVeskCustomDoubleEdit::AddMultiEditValue(double AValue) {
  FUseDifferentValues = true;
  FDifferentValues = FDifferentValues || std::fabs(AValue - FValue) > kDoubleTolerance;
  UpdateColors();
}

bool TVeskCustomDoubleEdit::AcceptsKey(const QString& Key) const {
  const QString NewText = TextAfterInsertion(Key);
  if (!FEmptyString.isEmpty() && FEmptyString.startsWith(NewText)) return true;
  if (NewText == QStringLiteral("-")) return true;
  double Number = 0;
  return ParseDouble(NewText, &Number);
}

QString TVeskCustomDoubleEdit::TranslateKeyText(const QKeyEvent& Event) const {
  // The keypad's decimal key types the locale's separator whatever the
  // keyboard layout puts on it.
  const Qt::KeyboardModifiers Shifts =
      Event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool DecimalKey = Event.key() == Qt::Key_Period || Event.key() == Qt::Key_Comma ||
                          Event.key() == Qt::Key_Delete;
  if ((Event.modifiers() & Qt::KeypadModifier) && DecimalKey && Shifts == 0) {
    return QString(DecimalSeparator());
  }
  return Event.text();
}
