#include "controls/vesk_grid_edit_link.h"

#include "controls/vesk_grid.h"
#include "controls/vesk_string_edit.h"

namespace {

// The text the string link compares with to put its edit into the
// differing state; any text that differs from the cell serves.
const char* const kDifferentText = "qwerty";

}  // namespace

TveskGridEditLink::TveskGridEditLink(TveskGrid* AGrid) : QObject(AGrid), FGrid(AGrid) {}

QString TveskGridEditLink::GetEditorValue() {
  if (FEdit.isNull()) return QString();
  if (FGrid->InMultiEditMode() && FEdit->isModified()) {
    FGrid->SetDifferentValues(FGrid->Col(), FGrid->Row(), false);
  }
  return FEdit->text();
}

void TveskGridEditLink::TakeOverDifference() {
  if (FEdit.isNull() || !FGrid->InMultiEditMode()) return;
  if (!FGrid->DifferentValues(FGrid->Col(), FGrid->Row())) return;
  MarkEditDifferent();
  // Degenerate ranges compare equal: the cell's objects still differ.
  if (!FEdit->DifferentValues()) FEdit->SetDifferentValues(true);
}

TveskStringEdit* TveskGridStringEdit::Edit() const {
  return static_cast<TveskStringEdit*>(FEdit.data());
}

QWidget* TveskGridStringEdit::CreateEditor(QWidget* aParent) {
  auto* Editor = new TveskStringEdit(aParent);
  Editor->setFrame(false);
  FEdit = Editor;
  return Editor;
}

void TveskGridStringEdit::SetProperties() {
  if (Edit() != nullptr) Edit()->SetMustBeFilled(FMustBeFilled);
}

void TveskGridStringEdit::SetEditorValue(const QString& s) {
  if (Edit() == nullptr) return;
  Edit()->setText(s);
  Edit()->setModified(false);
  TakeOverDifference();
}

void TveskGridStringEdit::MarkEditDifferent() {
  Edit()->AddMultiEditValue(QString::fromUtf8(kDifferentText));
}
