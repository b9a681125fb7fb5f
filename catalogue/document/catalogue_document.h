#pragma once

// The open catalogue of a Velmora session and everything that goes with it:
// its file name, the entry the user works on, and the undo stack of the
// user's edits. Windows observe it through its signals; every change of
// catalogue data goes through it as an undoable command.
//
//   TCatalogueDocument document;
//   document.SetCatalogue(std::move(loaded), path);
//   document.SelectEntry(entry);                       // no edit
//   document.Apply(*entry, SetField(*entry, TEntryField::Name, u"E-82"), visit);
//   document.Undo();
//
// The catalogue counts as modified exactly when the undo stack is not at the
// state last saved, or when it was loaded incomplete (damaged or refused),
// so that closing still asks before it is lost. Selecting an entry runs its
// recalculation and never marks the catalogue modified.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <optional>
#include <vector>

#include "catalogue/document/entry_edit_command.h"
#include "catalogue/document/entry_edits.h"

class TTurbineDatabase;
class TTurbineInfo;

class TCatalogueDocument : public QObject {
  Q_OBJECT

 public:
  explicit TCatalogueDocument(QObject* Parent = nullptr);
  ~TCatalogueDocument() override;

  // Null only before the first catalogue is set. Read-only: the catalogue
  // changes only through the document's edits.
  const TTurbineDatabase* Catalogue() const { return FCatalogue.get(); }
  // Replaces the catalogue (the old one and its entries are freed); the undo
  // history is cleared and no entry is current. Incomplete: the file was
  // read only in part or refused, so the catalogue counts as modified.
  void SetCatalogue(std::unique_ptr<TTurbineDatabase> Catalogue, const QString& FileName,
                    bool Incomplete = false);

  // Full path of the catalogue file, empty while untitled. After Save As it
  // is the chosen path without its extension (FileNameIsBase).
  const QString& FileName() const { return FFileName; }
  bool FileNameIsBase() const { return FFileNameIsBase; }
  void SetFileName(const QString& Name, bool IsBase);

  // The entry the pages show (owned by the catalogue), or null.
  TTurbineInfo* CurrentEntry() const { return FCurrent; }
  // Makes Entry current and prepares it (sample count, recalculation): no
  // edit. Null leaves no entry current.
  void SelectEntry(TTurbineInfo* Entry);

  // The history of edits, to read (texts, count); it changes only through
  // the edits below and Undo / Redo.
  const QUndoStack& UndoStack() const { return FUndoStack; }
  bool CanUndo() const { return FUndoStack.canUndo(); }
  bool CanRedo() const { return FUndoStack.canRedo(); }
  QString UndoText() const { return FUndoStack.undoText(); }
  QString RedoText() const { return FUndoStack.redoText(); }
  void Undo() { FUndoStack.undo(); }
  void Redo() { FUndoStack.redo(); }

  bool IsModified() const;
  // The catalogue was written to its file: the present state is the saved one.
  void MarkSaved();

  // The undoable edits. Apply pushes an edit made by the operations of
  // entry_edits.h under its own name; none (the edit changed nothing or was
  // refused): no command, and false.
  bool Apply(TTurbineInfo& Entry, std::optional<TEntryEdit> Edit, qint64 Visit);
  void EditEntry(TTurbineInfo& Entry, const QString& Name, qint64 Visit, TEntryChange Change,
                 bool Recalculates);
  void AddEntry(std::unique_ptr<TTurbineInfo> Entry, const QString& Name);
  // Appends Entries in their order as one command; none: no command.
  void AddEntries(std::vector<std::unique_ptr<TTurbineInfo>> Entries, const QString& Name);
  void RemoveEntry(TTurbineInfo& Entry, const QString& Name);

  // Numbers that group edits into one command: NewVisit for each stay of the
  // focus in a field; TurnVisit is the same for every edit made before the
  // event loop runs again (a pasted block of grid cells).
  qint64 NewVisit() { return ++FLastVisit; }
  qint64 TurnVisit();

  // For the commands: they changed the catalogue.
  void NotifyEntryEdited(TTurbineInfo& Entry);
  void NotifyEntryAdded(TTurbineInfo& Entry);
  void NotifyEntryRemoving(TTurbineInfo& Entry);

 Q_SIGNALS:
  void CatalogueReplaced();
  // After Entry went into the catalogue (added, copied, or its removal undone).
  void EntryAdded(TTurbineInfo* Entry);
  // Before Entry leaves the catalogue; it stays alive in the undo stack.
  void EntryRemoving(TTurbineInfo* Entry);
  // Entry's data (and its results) changed.
  void EntryChanged(TTurbineInfo* Entry);
  void CurrentEntryChanged(TTurbineInfo* Entry);
  void ModifiedChanged(bool Modified);
  // The history moved (an edit, an undo or redo, a save): what can be undone
  // and redone, and their names, may have changed.
  void HistoryChanged();

 private:
  // The commands change the catalogue they were pushed on.
  friend class TAddEntryCommand;
  friend class TAddEntriesCommand;
  friend class TRemoveEntryCommand;
  TTurbineDatabase* EditableCatalogue() { return FCatalogue.get(); }
  void SetIncomplete(bool Value);

  std::unique_ptr<TTurbineDatabase> FCatalogue;
  QString FFileName;
  bool FFileNameIsBase = false;
  TTurbineInfo* FCurrent = nullptr;
  bool FIncomplete = false;
  QUndoStack FUndoStack;
  qint64 FLastVisit = 0;
  qint64 FTurnVisit = 0;  // 0: no edit in this turn of the event loop yet
};
