#include "controls/vesk_button.h"

#include <algorithm>

TVeskButton::TVeskButton(QWidget* AOwner) : TVeskButton(QString(), AOwner) {}

TVeskButton::TVeskButton(const QString& Caption, QWidget* AOwner) : QPushButton(Caption, AOwner) {
  resize(sizeHint());
}

QSize TVeskButton::sizeHint() const {
  // The caption with a margin at both ends; the style's own minimum width
  // of dialog buttons does not apply.
  constexpr int kCaptionMargin = 8;  // pixels each side
  int Width = fontMetrics().horizontalAdvance(text()) + 2 * kCaptionMargin;
  if (!icon().isNull()) Width += iconSize().width() + kCaptionMargin;
  return QSize(std::max(kDefaultWidth, Width), kDefaultHeight);
}
