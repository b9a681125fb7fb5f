/*
 * The untitled constructor delegates to the titled one, which switches background filling off.
 */
#include "controls/vesk_group_box.h"

TveskGroupBox::TveskGroupBox(QWidget* AOwner) : TveskGroupBox(QString(), AOwner) {}

TveskGroupBox::TveskGroupBox(const QString& Title, QWidget* AOwner) : QGroupBox(Title, AOwner) {
  setAutoFillBackground(false);
}
