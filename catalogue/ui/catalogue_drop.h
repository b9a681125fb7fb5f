#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

// Lets catalogue files (".wt", local) and layout files (".wtl") be dropped
// on Window: Open gets the first catalogue, OpenLayout the first layout,
// after the drop has finished (so that questions they ask do not run inside
// the drag and drop). Other drops are refused. Lives as a child of Window.
class TCatalogueDrop : public QObject {
  Q_OBJECT

 public:
  TCatalogueDrop(QWidget& Window, std::function<void(const QString& File)> Open,
                 std::function<void(const QString& File)> OpenLayout);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  std::function<void(const QString& File)> FOpen;
  std::function<void(const QString& File)> FOpenLayout;
};
