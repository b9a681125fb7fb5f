#pragma once

// Helpers of the editor pages for their undoable edits through the document.
//
//   Document.Apply(*Item, SetField(*Item, TEntryField::Name, typed), Visits.Visit());

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <memory>
#include <utility>

#include "catalogue/document/catalogue_document.h"
#include "catalogue/document/entry_edits.h"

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
