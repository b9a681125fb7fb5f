#pragma once

#include <QToolBar>

// Tool bar that can be dragged off and floated and docks again when put
// back; its context menu "选项" lets the user show and hide the buttons
// ("添加或者移除键").
class TveskToolBar : public QToolBar {
  Q_OBJECT

 public:
  explicit TveskToolBar(QWidget* AOwner = nullptr);
  explicit TveskToolBar(const QString& Title, QWidget* AOwner = nullptr);

  static QString OptionsText();
  static QString AddRemoveButtonsText();

 protected:
  void contextMenuEvent(QContextMenuEvent* Event) override;
};
