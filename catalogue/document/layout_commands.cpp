/*
 * Builds undo commands out of pairs of closures that call the document's Apply methods. The two
 * closures of a command share one heap-held value: whatever an Apply method hands back on one run
 * is stored there for the opposite run. Nothing is applied while a command is being built; the
 * change happens when the stack pushes it. Rows are kept as plain indexes, which hold because the
 * stack replays commands strictly in order.
 */
#include "catalogue/document/layout_commands.h"

#include <functional>
#include <memory>
#include <utility>

#include "catalogue/document/layout_document.h"

namespace {

// One layout operation and its inverse; the first redo is the operation
// itself (QUndoStack::push runs it).
class TLayoutCommand : public QUndoCommand {
 public:
  TLayoutCommand(const QString& Text, std::function<void()> Redo, std::function<void()> Undo)
      : QUndoCommand(Text), FRedo(std::move(Redo)), FUndo(std::move(Undo)) {}
  void redo() override { FRedo(); }
  void undo() override { FUndo(); }

 private:
  std::function<void()> FRedo;
  std::function<void()> FUndo;
};

// Set: the new value in, the replaced one kept for undo.
template <class T, class Setter>
QUndoCommand* NewSetCommand(const QString& Text, T Value, Setter Set) {
  // The closures live in std::function, which copies them, so the state sits behind a shared
  // pointer for both to see. Changing A to B starts as (B, default); redo applies B and stores the
  // returned A, giving (B, A); undo applies A and drops the B it gets back. T must be default
  // constructible for the placeholder.
  auto values = std::make_shared<std::pair<T, T>>(std::move(Value), T{});  // new, old
  return new TLayoutCommand(
      Text, [values, Set] { values->second = Set(values->first); },
      [values, Set] { Set(values->second); });
}

}  // namespace

QUndoCommand* TLayoutCommands::SetTurbine(TLayoutDocument& Document, int Row,
                                          TLayoutTurbine Value, const QString& Text) {
  return NewSetCommand(Text, std::move(Value), [&Document, Row](const TLayoutTurbine& AValue) {
    return Document.ApplySetTurbine(Row, AValue);
  });
}

QUndoCommand* TLayoutCommands::SetReceiver(TLayoutDocument& Document, int Row,
                                           TLayoutReceiver Value, const QString& Text) {
  return NewSetCommand(Text, std::move(Value), [&Document, Row](const TLayoutReceiver& AValue) {
    return Document.ApplySetReceiver(Row, AValue);
  });
}

QUndoCommand* TLayoutCommands::SetConditions(TLayoutDocument& Document,
                                             TImmissionConditions Value, const QString& Text) {
  return NewSetCommand(Text, Value, [&Document](const TImmissionConditions& AValue) {
    return Document.ApplySetConditions(AValue);
  });
}

QUndoCommand* TLayoutCommands::InsertTurbine(TLayoutDocument& Document, int Row,
                                             TLayoutTurbine Value, const QString& Text) {
  // Redo inserts a copy, so the value remains for the next redo. Undo stores the turbine it takes
  // out, and that one goes in again.
  auto value = std::make_shared<TLayoutTurbine>(std::move(Value));
  return new TLayoutCommand(
      Text, [&Document, Row, value] { Document.ApplyInsertTurbine(Row, *value); },
      [&Document, Row, value] { *value = Document.ApplyRemoveTurbine(Row); });
}

QUndoCommand* TLayoutCommands::InsertReceiver(TLayoutDocument& Document, int Row,
                                              TLayoutReceiver Value, const QString& Text) {
  auto value = std::make_shared<TLayoutReceiver>(std::move(Value));
  return new TLayoutCommand(
      Text, [&Document, Row, value] { Document.ApplyInsertReceiver(Row, *value); },
      [&Document, Row, value] { *value = Document.ApplyRemoveReceiver(Row); });
}

QUndoCommand* TLayoutCommands::RemoveTurbine(TLayoutDocument& Document, int Row,
                                             const QString& Text) {
  // A placeholder until the first redo fills it with the removed turbine; undo relies on redo
  // having run before.
  auto value = std::make_shared<TLayoutTurbine>();
  return new TLayoutCommand(
      Text, [&Document, Row, value] { *value = Document.ApplyRemoveTurbine(Row); },
      [&Document, Row, value] { Document.ApplyInsertTurbine(Row, *value); });
}

QUndoCommand* TLayoutCommands::RemoveReceiver(TLayoutDocument& Document, int Row,
                                              const QString& Text) {
  // Each redo fills this anew with the receiver it takes out, so undo reinserts the latest state
  // of the row.
  auto value = std::make_shared<TLayoutReceiver>();
  return new TLayoutCommand(
      Text, [&Document, Row, value] { *value = Document.ApplyRemoveReceiver(Row); },
      [&Document, Row, value] { Document.ApplyInsertReceiver(Row, *value); });
}
