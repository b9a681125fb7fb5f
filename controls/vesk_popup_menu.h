#pragma once

#include <QMenu>

// The program's context menu; nothing beyond the toolkit's menu.
class TveskPopupMenu : public QMenu {
  Q_OBJECT

 public:
  using QMenu::QMenu;
};
