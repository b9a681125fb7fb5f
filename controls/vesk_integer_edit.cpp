/*
 * Supplies the integer field's error messages and makes an emptied text read as the empty value.
 */
#include "controls/vesk_integer_edit.h"

namespace {

const char* const kNotAValueText = QT_TRANSLATE_NOOP("TVeskCustomIntegerEdit", "非有效值");
const char* const kMinimumText = QT_TRANSLATE_NOOP("TVeskCustomIntegerEdit", "最小值是 %1");
const char* const kMaximumText = QT_TRANSLATE_NOOP("TVeskCustomIntegerEdit", "最大值是 %1");

}  // namespace

TVeskCustomIntegerEdit::TVeskCustomIntegerEdit(QWidget* AOwner)
    : TNumberEdit(AOwner, TEmptiedText::IsEmptyValue) {}

// The constants hold source text, so tr looks up the translation at each call. A Limit of "5"
// turns the minimum message into "最小值是 5".
QString TVeskCustomIntegerEdit::ErrorText(TNumberError Error, const QString& Limit) const {
  switch (Error) {
    case TNumberError::NotANumber:
      return tr(kNotAValueText);
    case TNumberError::BelowMinimum:
      return tr(kMinimumText).arg(Limit);
    case TNumberError::AboveMaximum:
      return tr(kMaximumText).arg(Limit);
  }
  return {};
}
