/*
 * Keeps one radio button per item, with the item's index as its id in the button group. Clicks
 * pass from the group to Click, while selection from code goes through SetItemIndex.
 */
#include "controls/vesk_radio_group.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TveskRadioGroup::TveskRadioGroup(QWidget* AOwner) : TveskRadioGroup(QString(), AOwner) {}

TveskRadioGroup::TveskRadioGroup(const QString& Title, QWidget* AOwner)
    : QGroupBox(Title, AOwner), FButtons(new QButtonGroup(this)), FLayout(new QVBoxLayout(this)) {
  setAutoFillBackground(false);
  connect(FButtons, &QButtonGroup::idClicked, this, [this] { Q_EMIT Click(); });
}

void TveskRadioGroup::SetItems(const QStringList& Value) {
  // buttons() returns a separate list, so removing and deleting buttons inside the loop does not
  // disturb it.
  for (QAbstractButton* Button : FButtons->buttons()) {
    FButtons->removeButton(Button);
    delete Button;
  }
  FItems = Value;
  for (int Index = 0; Index < FItems.size(); ++Index) {
    auto* Button = new QRadioButton(FItems[Index], this);
    FButtons->addButton(Button, Index);
    FLayout->addWidget(Button);
  }
}

int TveskRadioGroup::ItemIndex() const {
  // The group gives -1 when no button is checked.
  return FButtons->checkedId();
}

void TveskRadioGroup::SetItemIndex(int Value) {
  const QSignalBlocker Blocker(FButtons);
  // An index without a button, such as -1 or 3 with three items, falls through and unchecks all.
  if (QAbstractButton* Button = FButtons->button(Value)) {
    Button->setChecked(true);
    return;
  }
  // Unchecking needs the exclusive group switched off for a moment.
  FButtons->setExclusive(false);
  for (QAbstractButton* Button : FButtons->buttons()) Button->setChecked(false);
  FButtons->setExclusive(true);
}
