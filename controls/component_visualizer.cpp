#include "controls/component_visualizer.h"

#include <QApplication>
#include <QPalette>

TComponentVisualizer::TComponentVisualizer() {
  const QPalette Palette = QApplication::palette();
  // The face colour of buttons and the text colour of edit fields.
  FReadonlyColor = Palette.color(QPalette::Active, QPalette::Button);
  FReadOnlyFontColor = Palette.color(QPalette::Active, QPalette::Text);
  FDifferenceFontColor = Palette.color(QPalette::Active, QPalette::Text);
  FDifferenceColor = QColor(0x00, 0xff, 0xff);  // aqua
  FErrorColor = QColor(0xff, 0x00, 0x00);       // red
}

TComponentVisualizer& ComponentVisualizer() {
  static TComponentVisualizer Visualizer;
  return Visualizer;
}
