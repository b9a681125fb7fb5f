/*
 * Shows a fixed list of choices in read-only, differing or normal colours. Each change of state
 * sets a flag and then calls UpdateColors, which passes the matching pair to SetBoxColors. A pick
 * by the user arrives through activated, which Qt does not emit for setCurrentIndex, so only a
 * pick emits Change. Read-only and disabled are one state: SetReadOnly disables the box, and
 * changeEvent carries an outside setEnabled back into FReadOnly.
 */
#include "controls/vesk_combo_box.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <algorithm>

#include "controls/component_validator.h"
#include "controls/component_visualizer.h"

TveskCustomComboBox::TveskCustomComboBox(QWidget* AOwner) : QComboBox(AOwner) {
  setEditable(false);
  connect(this, &QComboBox::activated, this, &TveskCustomComboBox::UserChanged);
  BackUpColors();
}

TveskCustomComboBox::~TveskCustomComboBox() {
  FDestroying = true;
}

// Call it only while the box has its normal look, since it saves whatever colours the palette
// holds at that moment.
void TveskCustomComboBox::BackUpColors() {
  FNormalColor = palette().color(QPalette::Active, QPalette::Button);
  FNormalFontColor = palette().color(QPalette::Active, QPalette::ButtonText);
}

void TveskCustomComboBox::SetReadOnly(bool Value) {
  // A list has no read-only state of its own: read-only disables it.
  FReadOnly = Value;
  // Sends changeEvent at once; FReadOnly already has the new value by then, so changeEvent finds
  // nothing to do.
  setEnabled(!Value);
  UpdateColors();
}

void TveskCustomComboBox::SetDifferentValues(bool Value) {
  FDifferentValues = Value;
  UpdateColors();
}

void TveskCustomComboBox::SetDroppedWidth(int Value) {
  FDroppedWidth = Value;
}

void TveskCustomComboBox::showPopup() {
  // A width of 0 sets no minimum, and a negative one is treated as 0.
  view()->setMinimumWidth(std::max(FDroppedWidth, 0));
  QComboBox::showPopup();
}

void TveskCustomComboBox::changeEvent(QEvent* Event) {
  QComboBox::changeEvent(Event);
  if (Event->type() != QEvent::EnabledChange || FDestroying) return;
  // This attribute is set when the box itself is disabled, not when a parent is, so disabling a
  // whole dialog does not make the box read-only.
  const bool Disabled = testAttribute(Qt::WA_ForceDisabled);
  if (Disabled != FReadOnly) {
    FReadOnly = Disabled;
    UpdateColors();
  }
}

void TveskCustomComboBox::AddMultiEditValue(int AValue) {
  FUseDifferentValues = true;
  // Once set, the flag survives later equal values: with index 2 selected, the values 2, 3, 2
  // leave it on.
  FDifferentValues = FDifferentValues || AValue != currentIndex();
  UpdateColors();
}

void TveskCustomComboBox::SetBoxColors(const QColor& Background, const QColor& Text) {
  // The closed box paints with the button roles, the open list with the
  // base roles; both get the state's colours. A read-only box is disabled
  // and paints with the disabled group, which must hide a differing choice
  // as well.
  QPalette Palette = palette();
  for (const QPalette::ColorGroup Group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    Palette.setColor(Group, QPalette::Button, Background);
    Palette.setColor(Group, QPalette::ButtonText, Text);
  }
  setPalette(Palette);
}

void TveskCustomComboBox::UpdateColors() {
  if (FDestroying) return;
  const TComponentVisualizer& Visualizer = ComponentVisualizer();
  const bool Hidden = FUseDifferentValues && FDifferentValues;
  if (FReadOnly) {
    SetBoxColors(Visualizer.ReadOnlyColor(),
                 Hidden ? Visualizer.ReadOnlyColor() : Visualizer.ReadOnlyFontColor());
  } else if (FUseDifferentValues) {
    SetBoxColors(Visualizer.DifferenceColor(),
                 Hidden ? Visualizer.DifferenceColor() : Visualizer.DifferenceFontColor());
  } else {
    SetBoxColors(FNormalColor, FNormalFontColor);
  }
}

// Qt also emits activated when the user picks the item already selected; that accepts the shown
// choice for all objects.
void TveskCustomComboBox::UserChanged() {
  FDifferentValues = false;
  FModified = true;
  UpdateColors();
  Q_EMIT Change();
}

void TveskCustomComboBox::focusInEvent(QFocusEvent* Event) {
  QComboBox::focusInEvent(Event);
  // Makes a differing choice readable while the box has the focus. The flag stays, so
  // focusOutEvent hides the choice again if none was picked.
  if (!FReadOnly) SetBoxColors(FNormalColor, FNormalFontColor);
}

void TveskCustomComboBox::focusOutEvent(QFocusEvent* Event) {
  if (IsLeavingFocusReason(Event->reason())) UpdateColors();
  QComboBox::focusOutEvent(Event);
}

void TveskCustomComboBox::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
    // Enter accepts the shown choice for all objects and goes no further.
    if (FDifferentValues) {
      // Accepting emits no Change, because the index stays the same; Modified tells the caller
      // about it.
      FDifferentValues = false;
      FModified = true;
    }
    Event->accept();
    return;
  }
  QComboBox::keyPressEvent(Event);
}
