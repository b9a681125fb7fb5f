#pragma once

// Helpers of the editor pages for their undoable edits through the document.
//
//   Document.EditEntry(*Item, tr("名称"), Visits.Visit(),
//                      ValueChange<TTurbineInfo>(kNameKey, old, typed,
//                                               [](TTurbineInfo& E, const std::u16string& V) {
//                                                 E.SetName(V); }),
//                      false);

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <memory>
#include <utility>

#include "catalogue/document/catalogue_document.h"

// A change that sets one value: New on redo, Old on undo. Set takes the
// entry as TEntry& (the page knows the entry's kind).
template <class TEntry, class TValue, class TSetter>
TEntryChange ValueChange(int Key, TValue Old, TValue New, TSetter Set) {
  // Shared, so that copies of the change (a merge) do not copy large values.
  auto values = std::make_shared<const std::pair<TValue, TValue>>(std::move(Old), std::move(New));
  return TEntryChange{
      [values, Set](TTurbineInfo& E) { Set(static_cast<TEntry&>(E), values->second); },
      [values, Set](TTurbineInfo& E) { Set(static_cast<TEntry&>(E), values->first); }, Key};
}

// Numbers the stays of the focus in a page's fields: edits made during one
// stay merge into one command. An edit without a field in focus is a
// command of its own.
class TFieldVisits : public QObject {
 public:
  explicit TFieldVisits(TCatalogueDocument& Document, QObject* Parent = nullptr)
      : QObject(Parent), FDocument(Document) {}
  // Field starts a new visit each time it takes the focus.
  void Watch(QWidget* Field) { Field->installEventFilter(this); }
  // The visit of the field in focus, or a visit of its own.
  qint64 Visit() { return FVisit != 0 ? FVisit : FDocument.NewVisit(); }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::FocusIn) FVisit = FDocument.NewVisit();
    if (Event->type() == QEvent::FocusOut) FVisit = 0;
    return QObject::eventFilter(Watched, Event);
  }

 private:
  TCatalogueDocument& FDocument;
  qint64 FVisit = 0;
};

// A page observes the document: when the entry it shows changed (an edit,
// its undo or redo), it shows it again.
template <class TPage>
void ShowChangesOf(TCatalogueDocument& Document, TPage* Page) {
  QObject::connect(&Document, &TCatalogueDocument::EntryChanged, Page, [Page](TTurbineInfo* Entry) {
    if (Entry != nullptr && static_cast<const TTurbineInfo*>(Page->Shown()) == Entry)
      Page->DisplayItem(Entry);
  });
}
