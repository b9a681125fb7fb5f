#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QVBoxLayout;

// Transparent group box holding one radio button per item, one below the
// other; ItemIndex is the checked item (-1 for none).
class TveskRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit TveskRadioGroup(QWidget* AOwner = nullptr);
  explicit TveskRadioGroup(const QString& Title, QWidget* AOwner = nullptr);

  QStringList Items() const { return FItems; }
  // Replaces the buttons; no item is checked afterwards.
  void SetItems(const QStringList& Value);
  int ItemIndex() const;
  // Checks the item without firing Click; -1 unchecks all.
  void SetItemIndex(int Value);

 Q_SIGNALS:
  // The user checked another item.
  void Click();

 private:
  QStringList FItems;
  QButtonGroup* FButtons;  // owned by this group box
  QVBoxLayout* FLayout;    // owned by this group box
};
