/*
 * Supplies what a real-number field needs beyond the common number field: the number of decimals,
 * the error texts and the keypad's decimal key. ErrorText turns the kind of error and the limit
 * into the message, and TranslateKeyText replaces a key's text before it is checked and typed.
 */
#include "controls/vesk_double_edit.h"

#include <QKeyEvent>
#include <algorithm>

namespace {

// Decimals a field can show.
constexpr int kMaxDecimals = 15;
// The macro only marks the texts for translation; tr looks them up when an error is shown. The
// limit is put in after that, so a translation has to keep the "%s".
const char* const kNotAValueText = QT_TRANSLATE_NOOP("TVeskCustomDoubleEdit", "非有效值");
const char* const kMinimumText = QT_TRANSLATE_NOOP("TVeskCustomDoubleEdit", "最小值是%s");
const char* const kMaximumText = QT_TRANSLATE_NOOP("TVeskCustomDoubleEdit", "最大值是%s");

}  // namespace

TVeskCustomDoubleEdit::TVeskCustomDoubleEdit(QWidget* AOwner)
    : TNumberEdit(AOwner, TEmptiedText::IsNoNumber) {}

void TVeskCustomDoubleEdit::SetNumberOfDecimals(int Value) {
  // Out-of-range requests are cut to the nearest limit: -1 gives 0 and 20 gives 15. The shown text
  // is then written again with the new decimals.
  FRange.NumberOfDecimals = std::clamp(Value, 0, kMaxDecimals);
  ShowValue();
}

QString TVeskCustomDoubleEdit::ErrorText(TNumberError Error, const QString& Limit) const {
  switch (Error) {
    case TNumberError::NotANumber:
      return tr(kNotAValueText);
    case TNumberError::BelowMinimum:
      return tr(kMinimumText).replace(QStringLiteral("%s"), Limit);
    case TNumberError::AboveMaximum:
      return tr(kMaximumText).replace(QStringLiteral("%s"), Limit);
  }
  return {};
}

QString TVeskCustomDoubleEdit::TranslateKeyText(const QKeyEvent& Event) const {
  // The keypad's decimal key types the locale's separator whatever the
  // keyboard layout puts on it.
  const Qt::KeyboardModifiers Shifts =
      Event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  // Key_Delete is here because the keypad's decimal key can be reported as Delete. A press that
  // really deletes has no printable text, and keyPressEvent passes it on before asking for a
  // translation.
  const bool DecimalKey = Event.key() == Qt::Key_Period || Event.key() == Qt::Key_Comma ||
                          Event.key() == Qt::Key_Delete;
  if ((Event.modifiers() & Qt::KeypadModifier) && DecimalKey && Shifts == 0) {
    return QString(DecimalSeparator());
  }
  return Event.text();
}
