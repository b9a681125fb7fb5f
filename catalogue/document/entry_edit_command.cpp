#include "catalogue/document/entry_edit_command.h"

#include <algorithm>

#include "catalogue/calc/entry_evaluation.h"
#include "catalogue/document/catalogue_document.h"

namespace {
constexpr int kEntryEditId = 1;  // every entry edit; mergeWith decides
}  // namespace

TEntryEditCommand::TEntryEditCommand(TCatalogueDocument& Document, TTurbineInfo& Entry,
                                     const QString& Name, qint64 Visit, TEntryChange Change,
                                     bool Recalculates)
    : QUndoCommand(Name),
      FDocument(Document),
      FEntry(&Entry),
      FVisit(Visit),
      FRecalculates(Recalculates) {
  if (Recalculates) FResults = std::make_unique<TEntryResults>(Entry);
  FChanges.push_back(std::move(Change));
}

void TEntryEditCommand::redo() {
  for (const TEntryChange& change : FChanges) change.Redo(*FEntry);
  if (FRecalculates) EvaluateEntry(*FEntry);
  FDocument.NotifyEntryEdited(*FEntry);
}

void TEntryEditCommand::undo() {
  for (auto change = FChanges.rbegin(); change != FChanges.rend(); ++change) change->Undo(*FEntry);
  if (FResults) FResults->Restore(*FEntry);
  FDocument.NotifyEntryEdited(*FEntry);
}

int TEntryEditCommand::id() const {
  return kEntryEditId;
}

bool TEntryEditCommand::mergeWith(const QUndoCommand* Other) {
  const auto* other = dynamic_cast<const TEntryEditCommand*>(Other);
  if (other == nullptr || FVisit == 0 || other->FVisit != FVisit || other->FEntry != FEntry)
    return false;
  // The first command's results are those before the whole visit.
  if (other->FRecalculates && !FRecalculates) {
    FResults = std::make_unique<TEntryResults>(*other->FResults);
    FRecalculates = true;
  }
  for (const TEntryChange& change : other->FChanges) {
    TEntryChange& last = FChanges.back();
    if (change.Key != 0 && last.Key == change.Key) {
      last.Redo = change.Redo;  // the same field again: its last value counts
      last.Restored = last.Values && change.Values && change.Values->Restores(*last.Values);
    } else {
      FChanges.push_back(change);
    }
  }
  if (std::all_of(FChanges.begin(), FChanges.end(),
                  [](const TEntryChange& C) { return C.Restored; })) {
    // Nothing changed after all: the results go back to those before the
    // visit, bit for bit, and the command leaves the stack.
    if (FResults) FResults->Restore(*FEntry);
    setObsolete(true);
    FDocument.NotifyEntryEdited(*FEntry);
  }
  return true;
}
