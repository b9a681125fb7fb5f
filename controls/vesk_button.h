#pragma once

#include <QPushButton>

// Push button of the standard size of the program's dialogs; a longer
// caption makes it wider.
class TVeskButton : public QPushButton {
  Q_OBJECT

 public:
  static constexpr int kDefaultWidth = 69;   // pixels
  static constexpr int kDefaultHeight = 22;  // pixels

  explicit TVeskButton(QWidget* AOwner = nullptr);
  explicit TVeskButton(const QString& Caption, QWidget* AOwner = nullptr);

  QSize sizeHint() const override;
};
