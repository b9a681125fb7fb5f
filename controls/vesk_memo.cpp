/*
 * Switches a memo between its normal and read-only look, using the normal colours saved at
 * construction.
 */
#include "controls/vesk_memo.h"

#include "controls/component_visualizer.h"

TveskCustomMemo::TveskCustomMemo(QWidget* AOwner) : QPlainTextEdit(AOwner) {
  BackUpColors();
}

TveskCustomMemo::~TveskCustomMemo() {
  FDestroying = true;
}

// Call this only while the normal colours are showing; otherwise the read-only ones would be
// restored later as normal.
void TveskCustomMemo::BackUpColors() {
  FNormalColor = palette().color(QPalette::Active, QPalette::Base);
  FNormalFontColor = palette().color(QPalette::Active, QPalette::Text);
}

void TveskCustomMemo::SetReadOnly(bool Value) {
  FReadOnly = Value;
  setReadOnly(Value);
  // Click focus takes a read-only memo out of the Tab order but still lets the mouse select text.
  setFocusPolicy(Value ? Qt::ClickFocus : Qt::StrongFocus);
  if (FDestroying) return;
  const TComponentVisualizer& Visualizer = ComponentVisualizer();
  QPalette Palette = palette();
  for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
    Palette.setColor(Group, QPalette::Base, Value ? Visualizer.ReadOnlyColor() : FNormalColor);
    Palette.setColor(Group, QPalette::Text,
                     Value ? Visualizer.ReadOnlyFontColor() : FNormalFontColor);
  }
  setPalette(Palette);
}
