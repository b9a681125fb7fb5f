/*
 * Keeps a layout together with its undo history, file name and modified state. A public edit
 * checks its row or compares the value, then pushes a command; the push runs redo, which calls
 * back into an Apply method, and that changes FLayout between AboutToChange and Changed. Undo
 * takes the same way through the Apply methods, so observers see identical signals in both
 * directions. Replacing the whole layout goes through Reset instead, which drops the history.
 */
#include "catalogue/document/layout_document.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "catalogue/document/layout_commands.h"
#include "catalogue/immission/layout_file.h"

namespace {

// Rows outside a list are refused before any command or signal.
void CheckRow(int Row, int Count) {
  // Removal passes the row count, insertion the count plus one so that appending is allowed: with
  // 3 rows, inserting at 3 is accepted and at 4 throws, while removing accepts 0 to 2.
  if (Row < 0 || Row >= Count) throw std::out_of_range("layout row out of range");
}

}  // namespace

TLayoutDocument::TLayoutDocument(QObject* Parent) : QObject(Parent) {
  // Hands the flag back unchanged, just to have the modified state worked out again after the
  // stack's clean state flips.
  connect(&FUndoStack, &QUndoStack::cleanChanged, this, [this] { SetRestored(FRestored); });
  // Two loops, because the signals in one list must share a type: these carry a bool, the next two
  // a text.
  for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
    connect(&FUndoStack, signal, this, &TLayoutDocument::HistoryChanged);
  for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
    connect(&FUndoStack, signal, this, &TLayoutDocument::HistoryChanged);
}

// The stack goes before the layout its commands refer to.
TLayoutDocument::~TLayoutDocument() = default;

bool TLayoutDocument::IsModified() const {
  // A restored layout starts with an empty and thus clean stack, so the flag alone marks it as
  // modified until it is saved.
  return FRestored || !FUndoStack.isClean();
}

void TLayoutDocument::New(const std::string& CatalogueFile) {
  TImmissionLayout fresh;
  fresh.SetCatalogueFile(CatalogueFile);
  Reset(fresh, QString(), false);
}

void TLayoutDocument::Open(const QString& FileName) {
  // The file is read before Reset starts, so an exception from reading leaves the present layout
  // and history untouched.
  Reset(ReadLayoutFile(FileName), FileName, false);
}

void TLayoutDocument::Save(const QString& FileName) {
  // Writing comes first: if it throws, the file name and modified state stay as they were.
  // setClean alone does not suffice for a restored layout, as FRestored keeps it modified until
  // the last call.
  WriteLayoutFile(FLayout, FileName);
  SetFileName(FileName);
  FUndoStack.setClean();
  SetRestored(false);
}

void TLayoutDocument::Restore(const TImmissionLayout& Layout, const QString& FileName) {
  Reset(Layout, FileName, true);
}

void TLayoutDocument::Reset(const TImmissionLayout& Layout, const QString& FileName,
                            bool Restored) {
  const TLayoutChange change{TLayoutChangeKind::lcReset};
  Q_EMIT AboutToChange(change);
  // The old commands refer to rows of the old layout, so they must go before it is replaced.
  FUndoStack.clear();
  FLayout.Assign(Layout);
  Q_EMIT Changed(change);
  SetFileName(FileName);
  SetRestored(Restored);
}

void TLayoutDocument::SetFileName(const QString& FileName) {
  if (FileName == FFileName) return;
  FFileName = FileName;
  Q_EMIT FileNameChanged(FFileName);
}

void TLayoutDocument::SetRestored(bool Value) {
  FRestored = Value;
  const bool modified = IsModified();
  // Observers hear only of real changes: a second edit after the first leaves the state modified
  // and emits nothing.
  if (modified == FLastModified) return;
  FLastModified = modified;
  Q_EMIT ModifiedChanged(modified);
}

void TLayoutDocument::SetTurbine(int Row, const TLayoutTurbine& Value, const QString& Text) {
  // An equal value pushes nothing, which avoids an empty undo step and keeps the steps available
  // for redo, since a push discards them.
  if (Value != FLayout.Turbine(Row))
    FUndoStack.push(TLayoutCommands::SetTurbine(*this, Row, Value, Text));
}

void TLayoutDocument::InsertTurbine(int Row, const TLayoutTurbine& Value, const QString& Text) {
  CheckRow(Row, FLayout.TurbineCount() + 1);
  FUndoStack.push(TLayoutCommands::InsertTurbine(*this, Row, Value, Text));
}

void TLayoutDocument::RemoveTurbine(int Row, const QString& Text) {
  CheckRow(Row, FLayout.TurbineCount());
  FUndoStack.push(TLayoutCommands::RemoveTurbine(*this, Row, Text));
}

void TLayoutDocument::SetReceiver(int Row, const TLayoutReceiver& Value, const QString& Text) {
  if (Value != FLayout.Receiver(Row))
    FUndoStack.push(TLayoutCommands::SetReceiver(*this, Row, Value, Text));
}

void TLayoutDocument::InsertReceiver(int Row, const TLayoutReceiver& Value, const QString& Text) {
  CheckRow(Row, FLayout.ReceiverCount() + 1);
  FUndoStack.push(TLayoutCommands::InsertReceiver(*this, Row, Value, Text));
}

void TLayoutDocument::RemoveReceiver(int Row, const QString& Text) {
  CheckRow(Row, FLayout.ReceiverCount());
  FUndoStack.push(TLayoutCommands::RemoveReceiver(*this, Row, Text));
}

void TLayoutDocument::SetConditions(const TImmissionConditions& Value, const QString& Text) {
  if (!(Value == FLayout.Conditions()))
    FUndoStack.push(TLayoutCommands::SetConditions(*this, Value, Text));
}

namespace {

// Runs Change between the document's two signals.
template <class Document, class Function>
auto Around(Document& ADocument, TLayoutChange AChange, Function Change) {
  // Observers of this signal can still read the old layout, for instance a row about to be
  // removed.
  Q_EMIT ADocument.AboutToChange(AChange);
  // A void result cannot be held in a variable, so insertions need a branch of their own; the
  // other one keeps the old value until Changed has gone out.
  if constexpr (std::is_void_v<decltype(Change())>) {
    Change();
    Q_EMIT ADocument.Changed(AChange);
  } else {
    auto old = Change();
    Q_EMIT ADocument.Changed(AChange);
    return old;
  }
}

}  // namespace

TLayoutTurbine TLayoutDocument::ApplySetTurbine(int Row, TLayoutTurbine Value) {
  // The lambda returns by value, so the replaced turbine travels back through Around to the
  // command, which stores it for undo.
  return Around(*this, {TLayoutChangeKind::lcTurbineChanged, Row},
                [&] { return FLayout.SetTurbine(Row, std::move(Value)); });
}

void TLayoutDocument::ApplyInsertTurbine(int Row, TLayoutTurbine Value) {
  Around(*this, {TLayoutChangeKind::lcTurbineInserted, Row},
         [&] { FLayout.InsertTurbine(Row, std::move(Value)); });
}

TLayoutTurbine TLayoutDocument::ApplyRemoveTurbine(int Row) {
  return Around(*this, {TLayoutChangeKind::lcTurbineRemoved, Row},
                [&] { return FLayout.RemoveTurbine(Row); });
}

TLayoutReceiver TLayoutDocument::ApplySetReceiver(int Row, TLayoutReceiver Value) {
  return Around(*this, {TLayoutChangeKind::lcReceiverChanged, Row},
                [&] { return FLayout.SetReceiver(Row, std::move(Value)); });
}

void TLayoutDocument::ApplyInsertReceiver(int Row, TLayoutReceiver Value) {
  Around(*this, {TLayoutChangeKind::lcReceiverInserted, Row},
         [&] { FLayout.InsertReceiver(Row, std::move(Value)); });
}

TLayoutReceiver TLayoutDocument::ApplyRemoveReceiver(int Row) {
  return Around(*this, {TLayoutChangeKind::lcReceiverRemoved, Row},
                [&] { return FLayout.RemoveReceiver(Row); });
}

TImmissionConditions TLayoutDocument::ApplySetConditions(TImmissionConditions Value) {
  // Conditions belong to no row, so the change names only its kind.
  return Around(*this, {TLayoutChangeKind::lcConditionsChanged},
                [&] { return FLayout.SetConditions(Value); });
}
