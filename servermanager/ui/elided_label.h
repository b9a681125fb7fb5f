#pragma once

#include <QLabel>
#include <QString>

// A one-line label that cuts its text short with "…" to the width it is
// given, so that a long text never changes the height of the row it sits
// in. FullText is the text as set.
class TElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;

  void SetFullText(const QString& Text);
  const QString& FullText() const { return FFullText; }

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Elide();

  QString FFullText;
};
