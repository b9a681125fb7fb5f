#pragma once

#include <QUndoCommand>
#include <functional>
#include <memory>
#include <vector>

#include "catalogue/document/entry_results.h"

class TCatalogueDocument;
class TTurbineInfo;

// One change of an entry's data as two functions: Redo makes it, Undo takes
// it back. Both capture only what they change (a value, a cell, a point), so
// an edit of one field of a large entry costs a few bytes. Key says what was
// changed (a field, a cell): further changes of the same thing within one
// visit replace the change instead of adding to it.
struct TEntryChange {
  std::function<void(TTurbineInfo&)> Redo;
  std::function<void(TTurbineInfo&)> Undo;
  int Key = 0;
};

// An undoable edit of one entry, made of one or more changes. Edits of the
// same entry within one visit (one stay of the focus in a field, one paste
// into a grid) merge into one command. When the edit changes data that the
// entry's results follow from, the entry is recalculated after each step,
// and its undo puts back the results it had (TEntryResults).
class TEntryEditCommand : public QUndoCommand {
 public:
  // Visit 0 never merges.
  TEntryEditCommand(TCatalogueDocument& Document, TTurbineInfo& Entry, const QString& Name,
                    qint64 Visit, TEntryChange Change, bool Recalculates);

  void undo() override;
  void redo() override;
  int id() const override;
  bool mergeWith(const QUndoCommand* Other) override;

  TTurbineInfo& Entry() const { return *FEntry; }

 private:
  TCatalogueDocument& FDocument;
  TTurbineInfo* FEntry;  // owned by the catalogue, or by a command that removed it
  qint64 FVisit;
  bool FRecalculates;
  std::vector<TEntryChange> FChanges;       // in the order they were made
  std::unique_ptr<TEntryResults> FResults;  // before the first change; only when recalculating
};
