/*
 * Checks a text field against its must-be-filled rule and tracks whether several edited objects
 * differ.
 */
#include "controls/vesk_string_edit.h"

namespace {

constexpr int32_t kEmptyTextError = 1;
const char* const kInvalidValueText = QT_TRANSLATE_NOOP("TveskCustomStringEdit", "值无效");

}  // namespace

TveskCustomStringEdit::TveskCustomStringEdit(QWidget* AOwner) : TValidateEdit(AOwner) {}

// Stores the outcome in the error fields, clearing any earlier error first; the overload taking a
// Value leaves them alone.
bool TveskCustomStringEdit::IsValid() {
  FErrorCode = 0;
  FErrorstring.clear();
  if (FMustBeFilled && text().isEmpty()) {
    FErrorCode = kEmptyTextError;
    FErrorstring = tr(kInvalidValueText);
    return false;
  }
  return true;
}

bool TveskCustomStringEdit::IsValid(const QString& Value) {
  return !FMustBeFilled || !Value.isEmpty();
}

void TveskCustomStringEdit::AddMultiEditValue(const QString& AValue) {
  FUseDifferentValues = true;
  // Once one value has differed, later equal ones do not reset this.
  FDifferentValues = FDifferentValues || AValue != text();
  UpdateColors();
}
