/*
 * Builds undo commands for a TImmissionLayout out of two closures, one for redo and one for undo.
 * Both closures of a command share one heap value, which carries the replaced or removed data from
 * one to the other. The first redo captures the old data, so it must run before any undo. Each
 * factory returns a raw pointer, which QUndoStack::push takes over.
 */
#include "catalogue/ui/layout_commands.h"

#include <functional>
#include <memory>
#include <utility>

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
  // Set returns the value it replaced. Replacing A by B starts with (B, empty); redo stores B and
  // keeps A, giving (B, A); undo stores A again and ignores the returned B, so a later redo still
  // has B.
  auto values = std::make_shared<std::pair<T, T>>(std::move(Value), T{});  // new, old
  return new TLayoutCommand(
      Text, [values, Set] { values->second = Set(values->first); },
      [values, Set] { Set(values->second); });
}

}  // namespace

QUndoCommand* NewSetTurbineCommand(TImmissionLayout& Layout, int Row, TLayoutTurbine Value,
                                   const QString& Text) {
  // Layout is captured by reference and Row by value. The row number stays right because an undo
  // stack replays its commands in strict order, so each one finds the rows as they were when it
  // first ran.
  return NewSetCommand(Text, std::move(Value), [&Layout, Row](const TLayoutTurbine& AValue) {
    return Layout.SetTurbine(Row, AValue);
  });
}

QUndoCommand* NewSetReceiverCommand(TImmissionLayout& Layout, int Row, TLayoutReceiver Value,
                                    const QString& Text) {
  return NewSetCommand(Text, std::move(Value), [&Layout, Row](const TLayoutReceiver& AValue) {
    return Layout.SetReceiver(Row, AValue);
  });
}

QUndoCommand* NewSetConditionsCommand(TImmissionLayout& Layout, TImmissionConditions Value,
                                      const QString& Text) {
  return NewSetCommand(Text, std::move(Value), [&Layout](const TImmissionConditions& AValue) {
    return Layout.SetConditions(AValue);
  });
}

QUndoCommand* NewInsertTurbineCommand(TImmissionLayout& Layout, int Row, TLayoutTurbine Value,
                                      const QString& Text) {
  // Held by shared_ptr because std::function copies its closures; separate copies would not see
  // each other's changes.
  auto value = std::make_shared<TLayoutTurbine>(std::move(Value));
  return new TLayoutCommand(
      Text, [&Layout, Row, value] { Layout.InsertTurbine(Row, *value); },
      [&Layout, Row, value] { *value = Layout.RemoveTurbine(Row); });
}

QUndoCommand* NewInsertReceiverCommand(TImmissionLayout& Layout, int Row, TLayoutReceiver Value,
                                       const QString& Text) {
  auto value = std::make_shared<TLayoutReceiver>(std::move(Value));
  return new TLayoutCommand(
      Text, [&Layout, Row, value] { Layout.InsertReceiver(Row, *value); },
      [&Layout, Row, value] { *value = Layout.RemoveReceiver(Row); });
}

QUndoCommand* NewRemoveTurbineCommand(TImmissionLayout& Layout, int Row, const QString& Text) {
  // Empty until the first redo fills it with the removed turbine, which undo then inserts at the
  // same row.
  auto value = std::make_shared<TLayoutTurbine>();
  return new TLayoutCommand(
      Text, [&Layout, Row, value] { *value = Layout.RemoveTurbine(Row); },
      [&Layout, Row, value] { Layout.InsertTurbine(Row, *value); });
}

QUndoCommand* NewRemoveReceiverCommand(TImmissionLayout& Layout, int Row, const QString& Text) {
  // Follows the turbine version: redo fills the shared receiver, undo puts it back.
  auto value = std::make_shared<TLayoutReceiver>();
  return new TLayoutCommand(
      Text, [&Layout, Row, value] { *value = Layout.RemoveReceiver(Row); },
      [&Layout, Row, value] { Layout.InsertReceiver(Row, *value); });
}
