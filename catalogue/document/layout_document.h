#pragma once

// One wind-farm layout of the immission check as it is edited: the layout,
// its file name, the undo history of the user's edits and whether it is
// saved. The shape of TCatalogueDocument: windows and item models observe
// its signals and change it only through its edits, each one undoable.
//
//   TLayoutDocument layout;
//   layout.Open(path);                                // ELayoutFileError
//   layout.SetTurbine(1, moved, tr("移动风力发电机"));
//   layout.Undo();
//   layout.Save(path);
//
// The layout counts as modified exactly when the history is not at the state
// last saved, or when it came from a recovery copy and was not saved since.

#include <QObject>
#include <QString>
#include <QUndoStack>

#include "catalogue/calc/immission_layout.h"

// What changed, for the observers; the row of a turbine or receiver change.
enum class TLayoutChangeKind {
  lcTurbineInserted,
  lcTurbineRemoved,
  lcTurbineChanged,
  lcReceiverInserted,
  lcReceiverRemoved,
  lcReceiverChanged,
  lcConditionsChanged,
  lcReset,  // everything (a new layout, one read or restored)
};

struct TLayoutChange {
  TLayoutChangeKind Kind;
  int Index = -1;
};

class TLayoutDocument : public QObject {
  Q_OBJECT

 public:
  explicit TLayoutDocument(QObject* Parent = nullptr);
  ~TLayoutDocument() override;

  const TImmissionLayout& Layout() const { return FLayout; }
  // The layout file, empty while untitled.
  const QString& FileName() const { return FFileName; }

  // An empty layout on CatalogueFile (UTF-8 path); untitled, no history.
  void New(const std::string& CatalogueFile);
  // Reads the layout file; ELayoutFileError (the user's message) leaves the
  // document as it was.
  void Open(const QString& FileName);
  // Writes the layout to FileName, which becomes the document's; the
  // present state counts as saved. ELayoutFileError leaves it unsaved.
  void Save(const QString& FileName);
  // Replaces the layout by Layout, kept elsewhere (a recovery copy) for the
  // file FileName (empty: untitled); no history, and modified until saved.
  void Restore(const TImmissionLayout& Layout, const QString& FileName);

  bool IsModified() const;
  bool CanUndo() const { return FUndoStack.canUndo(); }
  bool CanRedo() const { return FUndoStack.canRedo(); }
  QString UndoText() const { return FUndoStack.undoText(); }
  QString RedoText() const { return FUndoStack.redoText(); }
  // The commands in the history (undone ones included).
  int CommandCount() const { return FUndoStack.count(); }
  void Undo() { FUndoStack.undo(); }
  void Redo() { FUndoStack.redo(); }

  // The edits: one undoable command each, none when the value is the one
  // the layout already holds. Text names the command in the edit menu.
  void SetTurbine(int Row, const TLayoutTurbine& Value, const QString& Text);
  // Inserts before Row (TurbineCount appends).
  void InsertTurbine(int Row, const TLayoutTurbine& Value, const QString& Text);
  void RemoveTurbine(int Row, const QString& Text);
  void SetReceiver(int Row, const TLayoutReceiver& Value, const QString& Text);
  void InsertReceiver(int Row, const TLayoutReceiver& Value, const QString& Text);
  void RemoveReceiver(int Row, const QString& Text);
  void SetConditions(const TImmissionConditions& Value, const QString& Text);
  // The edits between BeginEdits and EndEdits are one command named Text.
  void BeginEdits(const QString& Text) { FUndoStack.beginMacro(Text); }
  void EndEdits() { FUndoStack.endMacro(); }

 Q_SIGNALS:
  // Around every change of the layout (edits, their undo and redo, New,
  // Open, Restore): item models begin and end their row changes on them.
  void AboutToChange(const TLayoutChange& Change);
  void Changed(const TLayoutChange& Change);
  void ModifiedChanged(bool Modified);
  void FileNameChanged(const QString& FileName);
  // Undo or redo became possible or impossible, or their texts changed.
  void HistoryChanged();

 private:
  // The commands change the layout through the Apply functions below.
  friend class TLayoutCommands;

  TLayoutTurbine ApplySetTurbine(int Row, TLayoutTurbine Value);
  void ApplyInsertTurbine(int Row, TLayoutTurbine Value);
  TLayoutTurbine ApplyRemoveTurbine(int Row);
  TLayoutReceiver ApplySetReceiver(int Row, TLayoutReceiver Value);
  void ApplyInsertReceiver(int Row, TLayoutReceiver Value);
  TLayoutReceiver ApplyRemoveReceiver(int Row);
  TImmissionConditions ApplySetConditions(TImmissionConditions Value);

  // Replaces everything; the history goes, Modified as given.
  void Reset(const TImmissionLayout& Layout, const QString& FileName, bool Restored);
  void SetFileName(const QString& FileName);
  void SetRestored(bool Value);

  TImmissionLayout FLayout;
  QString FFileName;
  QUndoStack FUndoStack;
  bool FRestored = false;  // from a recovery copy, not saved since
  bool FLastModified = false;
};
