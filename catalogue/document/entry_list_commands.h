#pragma once

#include <QUndoCommand>
#include <memory>
#include <vector>

class TCatalogueDocument;
class TTurbineInfo;

// Adding an entry (a new one or a copy) at the end of the catalogue. While
// undone, the command owns the entry.
class TAddEntryCommand : public QUndoCommand {
 public:
  TAddEntryCommand(TCatalogueDocument& Document, std::unique_ptr<TTurbineInfo> Entry,
                   const QString& Name, QUndoCommand* Parent = nullptr);
  ~TAddEntryCommand() override;
  void undo() override;
  void redo() override;

 private:
  TCatalogueDocument& FDocument;
  TTurbineInfo* FEntry;                 // the entry added
  std::unique_ptr<TTurbineInfo> FHeld;  // set while undone
};

// Appending several entries at the end of the catalogue in one step (the
// entries of another catalogue copied in): one child TAddEntryCommand per
// entry, so that undo removes them again in reverse order.
class TAddEntriesCommand : public QUndoCommand {
 public:
  TAddEntriesCommand(TCatalogueDocument& Document,
                     std::vector<std::unique_ptr<TTurbineInfo>> Entries, const QString& Name);
};

// Removing an entry from the catalogue. While done, the command owns the
// entry, so that undo puts it back at its place in catalogue order.
class TRemoveEntryCommand : public QUndoCommand {
 public:
  TRemoveEntryCommand(TCatalogueDocument& Document, TTurbineInfo& Entry, const QString& Name);
  ~TRemoveEntryCommand() override;
  void undo() override;
  void redo() override;

 private:
  TCatalogueDocument& FDocument;
  TTurbineInfo* FEntry;
  int FIndex = -1;                      // its place in the catalogue
  std::unique_ptr<TTurbineInfo> FHeld;  // set while done
};
