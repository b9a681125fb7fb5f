#pragma once

#include <QGroupBox>

// Group box that paints no background of its own, so the page shows through.
class TveskGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit TveskGroupBox(QWidget* AOwner = nullptr);
  explicit TveskGroupBox(const QString& Title, QWidget* AOwner = nullptr);
};
