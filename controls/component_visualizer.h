#pragma once

#include <QColor>

// The colours of all validating controls, one object for the whole program.
// The defaults follow the application palette at the first use, so the
// object is created lazily after the QApplication.
class TComponentVisualizer {
 public:
  TComponentVisualizer();

  // Background of read-only fields; also the text colour that hides a
  // read-only multi-edit value that differs between the objects shown.
  QColor ReadOnlyColor() const { return FReadonlyColor; }
  void SetReadOnlyColor(const QColor& Value) { FReadonlyColor = Value; }
  // Text of read-only fields.
  QColor ReadOnlyFontColor() const { return FReadOnlyFontColor; }
  void SetReadOnlyFontColor(const QColor& Value) { FReadOnlyFontColor = Value; }
  // Text of an editable multi-edit field after the user typed.
  QColor DifferenceFontColor() const { return FDifferenceFontColor; }
  void SetDifferenceFontColor(const QColor& Value) { FDifferenceFontColor = Value; }
  // Background of editable multi-edit fields; also the text colour that
  // hides a differing value.
  QColor DifferenceColor() const { return FDifferenceColor; }
  void SetDifferenceColor(const QColor& Value) { FDifferenceColor = Value; }
  // Background of an invalid field or cell.
  QColor ErrorColor() const { return FErrorColor; }
  void SetErrorColor(const QColor& Value) { FErrorColor = Value; }

 private:
  QColor FReadonlyColor;
  QColor FReadOnlyFontColor;
  QColor FDifferenceFontColor;
  QColor FDifferenceColor;
  QColor FErrorColor;
};

// The program's visualizer, created at the first call (needs a QApplication).
TComponentVisualizer& ComponentVisualizer();
