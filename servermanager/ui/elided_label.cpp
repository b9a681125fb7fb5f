#include "servermanager/ui/elided_label.h"

#include <QFontMetrics>
#include <QResizeEvent>

void TElidedLabel::SetFullText(const QString& Text) {
  FFullText = Text;
  Elide();
}

void TElidedLabel::resizeEvent(QResizeEvent* Event) {
  QLabel::resizeEvent(Event);
  Elide();
}

void TElidedLabel::Elide() {
  const QString shown = fontMetrics().elidedText(FFullText, Qt::ElideRight, contentsRect().width());
  if (text() != shown) setText(shown);
}
