/*
 * Offers a context menu with one checkable entry per tool bar action, where toggling an entry
 * shows or hides its action.
 */
#include "controls/vesk_tool_bar.h"

#include <QContextMenuEvent>
#include <QMenu>

TveskToolBar::TveskToolBar(QWidget* AOwner) : TveskToolBar(QString(), AOwner) {}

TveskToolBar::TveskToolBar(const QString& Title, QWidget* AOwner) : QToolBar(Title, AOwner) {
  setMovable(true);
  setFloatable(true);
}

QString TveskToolBar::OptionsText() {
  return tr("选项");
}

QString TveskToolBar::AddRemoveButtonsText() {
  return tr("添加或者移除键");
}

void TveskToolBar::contextMenuEvent(QContextMenuEvent* Event) {
  QMenu Menu(OptionsText(), this);
  QMenu* Buttons = Menu.addMenu(AddRemoveButtonsText());
  // Hidden actions stay in actions(), so they are listed unchecked and can be brought back.
  for (QAction* Action : actions()) {
    if (Action->isSeparator()) continue;
    QAction* Toggle = Buttons->addAction(Action->text());
    Toggle->setCheckable(true);
    // Set before connecting, so that filling the menu does not itself call setVisible.
    Toggle->setChecked(Action->isVisible());
    connect(Toggle, &QAction::toggled, Action, &QAction::setVisible);
  }
  Menu.exec(Event->globalPos());
}
