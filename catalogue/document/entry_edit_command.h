#pragma once

#include <QUndoCommand>
#include <functional>
#include <memory>
#include <vector>

#include "catalogue/document/entry_results.h"

class TCatalogueDocument;
class TTurbineInfo;

// The value a change replaces and the value it sets, kept so that a merge
// can tell when a later change of the same thing puts back what the first
// one replaced (typing a letter and erasing it again).
class TChangeValues {
 public:
  virtual ~TChangeValues() = default;
  // This change (a later one) sets what First replaced.
  virtual bool Restores(const TChangeValues& First) const = 0;
};

template <class TValue>
class TValuePair : public TChangeValues {
 public:
  TValuePair(TValue AOld, TValue ANew) : Old(std::move(AOld)), New(std::move(ANew)) {}
  bool Restores(const TChangeValues& First) const override {
    const auto* first = dynamic_cast<const TValuePair*>(&First);
    return first != nullptr && first->Old == New;
  }
  const TValue Old;
  const TValue New;
};

// One change of an entry's data as two functions: Redo makes it, Undo takes
// it back. Both capture only what they change (a value, a cell, a point), so
// an edit of one field of a large entry costs a few bytes. Key says what was
// changed (a field, a cell): further changes of the same thing within one
// visit replace the change instead of adding to it. Values, where known,
// tell a merge that the edit came back to where it began.
struct TEntryChange {
  std::function<void(TTurbineInfo&)> Redo;
  std::function<void(TTurbineInfo&)> Undo;
  int Key = 0;
  std::shared_ptr<const TChangeValues> Values;
  bool Restored = false;  // after a merge: the change now leaves the value as it was
};

// A change that sets one value: New on redo, Old on undo. Set takes the
// entry as TEntry& (the caller knows the entry's kind).
template <class TEntry, class TValue, class TSetter>
TEntryChange ValueChange(int Key, TValue Old, TValue New, TSetter Set) {
  // Shared, so that copies of the change (a merge) do not copy large values.
  auto values = std::make_shared<const TValuePair<TValue>>(std::move(Old), std::move(New));
  return TEntryChange{[values, Set](TTurbineInfo& E) { Set(static_cast<TEntry&>(E), values->New); },
                      [values, Set](TTurbineInfo& E) { Set(static_cast<TEntry&>(E), values->Old); },
                      Key, values};
}

// An undoable edit of one entry, made of one or more changes. Edits of the
// same entry within one visit (one stay of the focus in a field, one paste
// into a grid) merge into one command. When the edit changes data that the
// entry's results follow from, the entry is recalculated after each step,
// and its undo puts back the results it had (TEntryResults). A merge that
// leaves every value as it was makes the command obsolete: the stack drops
// it, and the catalogue is as unmodified as before.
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
