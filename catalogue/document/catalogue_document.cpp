/*
 * Keeps the open catalogue, the current entry and the undo stack in step and tells observers about
 * changes through signals. An edit becomes a command pushed on the stack, and push runs its redo
 * at once; the commands report back through the Notify methods. The modified state is not stored
 * but derived from the stack's clean state and the incomplete flag, so code that changes the flag
 * has to compare before and after.
 */
#include "catalogue/document/catalogue_document.h"

#include <QCoreApplication>
#include <QTimer>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/document/entry_list_commands.h"
#include "catalogue/document/entry_results.h"
#include "catalogue/model/turbine_database.h"

TCatalogueDocument::TCatalogueDocument(QObject* Parent) : QObject(Parent) {
  // The signal's own argument is not passed on: an incomplete catalogue stays modified even when
  // the stack turns clean.
  connect(&FUndoStack, &QUndoStack::cleanChanged, this,
          [this] { Q_EMIT ModifiedChanged(IsModified()); });
  connect(&FUndoStack, &QUndoStack::indexChanged, this, &TCatalogueDocument::HistoryChanged);
  // A save moves the clean mark but not the index, so indexChanged alone would miss it.
  connect(&FUndoStack, &QUndoStack::cleanChanged, this, &TCatalogueDocument::HistoryChanged);
}

TCatalogueDocument::~TCatalogueDocument() {
  // Commands hold entries that refer to nothing else; they go before the
  // catalogue all the same, as they were made after it.
  FUndoStack.clear();
}

void TCatalogueDocument::SetCatalogue(std::unique_ptr<TTurbineDatabase> Catalogue,
                                      const QString& FileName, bool Incomplete) {
  const bool wasModified = IsModified();
  // The current pointer and the commands can refer to entries of the old catalogue, so both go
  // before the assignment below frees it.
  FCurrent = nullptr;
  FUndoStack.clear();
  FCatalogue = std::move(Catalogue);
  FFileName = FileName;
  FFileNameIsBase = false;
  FIncomplete = Incomplete;
  Q_EMIT CatalogueReplaced();
  Q_EMIT CurrentEntryChanged(nullptr);
  // Going from a complete to an incomplete catalogue with a clean stack changes nothing in the
  // stack, so it is announced here.
  if (IsModified() != wasModified) Q_EMIT ModifiedChanged(IsModified());
}

void TCatalogueDocument::SetFileName(const QString& Name, bool IsBase) {
  FFileName = Name;
  FFileNameIsBase = IsBase;
}

void TCatalogueDocument::SelectEntry(TTurbineInfo* Entry) {
  FCurrent = Entry;
  // Evaluated before the signal, so that receivers read fresh results.
  if (Entry != nullptr) EvaluateEntry(*Entry);
  Q_EMIT CurrentEntryChanged(Entry);
}

bool TCatalogueDocument::IsModified() const {
  return FIncomplete || !FUndoStack.isClean();
}

void TCatalogueDocument::MarkSaved() {
  const bool wasModified = IsModified();
  // Cleared before setClean, whose cleanChanged handler calls IsModified() and would otherwise
  // still get true.
  FIncomplete = false;
  FUndoStack.setClean();
  if (IsModified() != wasModified) Q_EMIT ModifiedChanged(IsModified());
}

bool TCatalogueDocument::Apply(TTurbineInfo& Entry, std::optional<TEntryEdit> Edit, qint64 Visit) {
  if (!Edit) return false;
  EditEntry(Entry, QCoreApplication::translate("TEntryEdits", Edit->UndoText), Visit,
            std::move(Edit->Change), Edit->Recalculates);
  return true;
}

void TCatalogueDocument::EditEntry(TTurbineInfo& Entry, const QString& Name, qint64 Visit,
                                   TEntryChange Change, bool Recalculates) {
  // The stack takes ownership of the command.
  FUndoStack.push(
      new TEntryEditCommand(*this, Entry, Name, Visit, std::move(Change), Recalculates));
}

void TCatalogueDocument::AddEntry(std::unique_ptr<TTurbineInfo> Entry, const QString& Name) {
  if (!FCatalogue || !Entry) return;
  FUndoStack.push(new TAddEntryCommand(*this, std::move(Entry), Name));
}

void TCatalogueDocument::AddEntries(std::vector<std::unique_ptr<TTurbineInfo>> Entries,
                                    const QString& Name) {
  if (!FCatalogue || Entries.empty()) return;
  FUndoStack.push(new TAddEntriesCommand(*this, std::move(Entries), Name));
}

void TCatalogueDocument::RemoveEntry(TTurbineInfo& Entry, const QString& Name) {
  if (!FCatalogue || FCatalogue->indexOf(&Entry) < 0) return;
  FUndoStack.push(new TRemoveEntryCommand(*this, Entry, Name));
}

qint64 TCatalogueDocument::TurnVisit() {
  // NewVisit counts from 1, so 0 is free to mean no number yet. The zero timer fires once control
  // is back in the event loop; calls made before that get the same number.
  if (FTurnVisit == 0) {
    FTurnVisit = NewVisit();
    QTimer::singleShot(0, this, [this] { FTurnVisit = 0; });
  }
  return FTurnVisit;
}

void TCatalogueDocument::NotifyEntryEdited(TTurbineInfo& Entry) {
  // Undoing an edit of another entry shows that entry.
  if (&Entry != FCurrent) SelectEntry(&Entry);
  Q_EMIT EntryChanged(&Entry);
}

void TCatalogueDocument::NotifyEntryAdded(TTurbineInfo& Entry) {
  Q_EMIT EntryAdded(&Entry);
}

void TCatalogueDocument::NotifyEntryRemoving(TTurbineInfo& Entry) {
  // The current entry is dropped first, so receivers of EntryRemoving no longer find it as
  // CurrentEntry().
  if (&Entry == FCurrent) {
    FCurrent = nullptr;
    Q_EMIT CurrentEntryChanged(nullptr);
  }
  Q_EMIT EntryRemoving(&Entry);
}
