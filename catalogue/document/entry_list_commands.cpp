/*
 * Passes an entry back and forth between the catalogue and the command that added or removed it.
 * The object itself is never copied, so the raw FEntry pointer stays good whichever side owns it.
 * Removal is announced while the entry is still in the catalogue, addition once it is in again.
 * redo and undo must alternate, as each moves out what the other put in place.
 */
#include "catalogue/document/entry_list_commands.h"

#include "catalogue/document/catalogue_document.h"
#include "catalogue/model/turbine_database.h"

TAddEntryCommand::TAddEntryCommand(TCatalogueDocument& Document,
                                   std::unique_ptr<TTurbineInfo> Entry, const QString& Name,
                                   QUndoCommand* Parent)
    : QUndoCommand(Name, Parent),
      FDocument(Document),
      FEntry(Entry.get()),
      FHeld(std::move(Entry)) {}

TAddEntryCommand::~TAddEntryCommand() = default;

void TAddEntryCommand::redo() {
  FDocument.EditableCatalogue()->Add(std::move(FHeld));
  FDocument.NotifyEntryAdded(*FEntry);
}

void TAddEntryCommand::undo() {
  TTurbineDatabase& catalogue = *FDocument.EditableCatalogue();
  FDocument.NotifyEntryRemoving(*FEntry);
  FHeld = catalogue.Extract(catalogue.indexOf(FEntry));
}

TAddEntriesCommand::TAddEntriesCommand(TCatalogueDocument& Document,
                                       std::vector<std::unique_ptr<TTurbineInfo>> Entries,
                                       const QString& Name)
    : QUndoCommand(Name) {
  // Passing this as parent hands the child over to this command, whose inherited redo and undo run
  // the children.
  for (auto& entry : Entries) new TAddEntryCommand(Document, std::move(entry), Name, this);
}

TRemoveEntryCommand::TRemoveEntryCommand(TCatalogueDocument& Document, TTurbineInfo& Entry,
                                         const QString& Name)
    : QUndoCommand(Name), FDocument(Document), FEntry(&Entry) {}

TRemoveEntryCommand::~TRemoveEntryCommand() = default;

void TRemoveEntryCommand::redo() {
  TTurbineDatabase& catalogue = *FDocument.EditableCatalogue();
  // The index has to be read before Extract, since undo inserts at it.
  FIndex = catalogue.indexOf(FEntry);
  FDocument.NotifyEntryRemoving(*FEntry);
  FHeld = catalogue.Extract(FIndex);
}

void TRemoveEntryCommand::undo() {
  FDocument.EditableCatalogue()->Insert(FIndex, std::move(FHeld));
  FDocument.NotifyEntryAdded(*FEntry);
}
