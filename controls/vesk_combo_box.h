#pragma once

#include <QColor>
#include <QComboBox>

// Drop-down list with the colours of the validating fields: read-only is
// disabled, and in multi-edit mode the differing choice is hidden in the
// difference colour until the user picks one.
class TveskCustomComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TveskCustomComboBox(QWidget* AOwner = nullptr);
  ~TveskCustomComboBox() override;

  // The index of the selected item (-1 for none).
  int Value() const { return currentIndex(); }
  void SetValue(int Value) { setCurrentIndex(Value); }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool DifferentValues() const { return FDifferentValues; }
  void SetDifferentValues(bool Value);
  bool InMultiEditMode() const { return FUseDifferentValues; }
  // Width of the drop-down list in pixels; 0 for the width of the box.
  int DroppedWidth() const { return FDroppedWidth; }
  void SetDroppedWidth(int Value);
  // The user changed the choice (or accepted it with Enter).
  bool Modified() const { return FModified; }
  void SetModified(bool Value) { FModified = Value; }

  // Saves the current colours as the normal look.
  void BackUpColors();
  // One call per object shown: multi-edit mode on, and the values differ
  // when AValue is not the selected index.
  void AddMultiEditValue(int AValue);

 Q_SIGNALS:
  // The user changed the choice.
  void Change();

 protected:
  void UpdateColors();
  void focusInEvent(QFocusEvent* Event) override;
  void focusOutEvent(QFocusEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void showPopup() override;
  // Disabling the box makes it read-only, enabling it editable.
  void changeEvent(QEvent* Event) override;

 private:
  void SetBoxColors(const QColor& Background, const QColor& Text);
  void UserChanged();

  QColor FNormalColor;
  QColor FNormalFontColor;
  bool FReadOnly = false;
  bool FDifferentValues = false;
  int FDroppedWidth = 0;
  bool FUseDifferentValues = false;
  bool FModified = false;
  bool FDestroying = false;
};

// The drop-down list with its settings as Qt properties.
class TveskComboBox : public TveskCustomComboBox {
  Q_OBJECT
  Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
  Q_PROPERTY(int DroppedWidth READ DroppedWidth WRITE SetDroppedWidth)

 public:
  using TveskCustomComboBox::TveskCustomComboBox;
};
