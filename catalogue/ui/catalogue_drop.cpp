/*
 * Filters the window's drag and drop events and hands a dropped catalogue or layout file to the
 * matching callback. The same file search decides whether a drag is accepted and what a drop
 * opens, so the two agree.
 */
#include "catalogue/ui/catalogue_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

bool IsLayoutFile(const QString& File) {
  return File.endsWith(QStringLiteral(".wtl"), Qt::CaseInsensitive);
}

// The first local ".wt" or ".wtl" file among what is dragged; empty when
// there is none.
QString DroppedCatalogue(const QMimeData* Data) {
  if (Data == nullptr || !Data->hasUrls()) return {};
  // The first match of either kind wins and the rest is ignored: a layout dropped ahead of a
  // catalogue opens only the layout.
  for (const QUrl& url : Data->urls()) {
    const QString file = url.toLocalFile();
    if (url.isLocalFile() &&
        (file.endsWith(QStringLiteral(".wt"), Qt::CaseInsensitive) || IsLayoutFile(file)))
      return file;
  }
  return {};
}

}  // namespace

TCatalogueDrop::TCatalogueDrop(QWidget& Window, std::function<void(const QString& File)> Open,
                               std::function<void(const QString& File)> OpenLayout)
    : QObject(&Window), FOpen(std::move(Open)), FOpenLayout(std::move(OpenLayout)) {
  Window.setAcceptDrops(true);
  Window.installEventFilter(this);
}

bool TCatalogueDrop::eventFilter(QObject* Watched, QEvent* Event) {
  switch (Event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(Event);
      if (DroppedCatalogue(drag->mimeData()).isEmpty())
        drag->ignore();
      else
        drag->acceptProposedAction();
      // Returning true keeps the event from the window's own handlers, for refused drags too.
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(Event);
      const QString file = DroppedCatalogue(drop->mimeData());
      if (file.isEmpty()) {
        drop->ignore();
        return true;
      }
      drop->acceptProposedAction();
      // The queued call runs from the event loop after this handler has returned. It holds its own
      // copy of the path and is discarded if this object is destroyed first.
      QMetaObject::invokeMethod(
          this, [this, file] { (IsLayoutFile(file) ? FOpenLayout : FOpen)(file); },
          Qt::QueuedConnection);
      return true;
    }
    default:
      return QObject::eventFilter(Watched, Event);
  }
}
