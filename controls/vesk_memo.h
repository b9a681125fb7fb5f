#pragma once

#include <QColor>
#include <QPlainTextEdit>

// Multi-line text with the read-only colours of the validating fields.
class TveskCustomMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TveskCustomMemo(QWidget* AOwner = nullptr);
  ~TveskCustomMemo() override;

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Saves the current colours as the normal look.
  void BackUpColors();

 private:
  bool FReadOnly = false;
  QColor FNormalColor;
  QColor FNormalFontColor;
  bool FDestroying = false;
};

// The memo with its settings as Qt properties.
class TVeskMemo : public TveskCustomMemo {
  Q_OBJECT
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)

 public:
  using TveskCustomMemo::TveskCustomMemo;
};
