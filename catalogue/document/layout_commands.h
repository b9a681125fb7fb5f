#pragma once

#include <QUndoCommand>

#include "catalogue/calc/immission_layout.h"

class TLayoutDocument;

// The undo commands of a layout document: each holds the old and the new
// value of one layout operation and applies either through the document,
// which tells its observers. The document outlives its undo stack.
class TLayoutCommands {
 public:
  // Replaces a turbine (an edit in its table, a drag on the plan).
  static QUndoCommand* SetTurbine(TLayoutDocument& Document, int Row, TLayoutTurbine Value,
                                  const QString& Text);
  static QUndoCommand* SetReceiver(TLayoutDocument& Document, int Row, TLayoutReceiver Value,
                                   const QString& Text);
  // Inserts before Row; undo removes it again.
  static QUndoCommand* InsertTurbine(TLayoutDocument& Document, int Row, TLayoutTurbine Value,
                                     const QString& Text);
  static QUndoCommand* InsertReceiver(TLayoutDocument& Document, int Row, TLayoutReceiver Value,
                                      const QString& Text);
  // Removes the row; undo puts it back where it was.
  static QUndoCommand* RemoveTurbine(TLayoutDocument& Document, int Row, const QString& Text);
  static QUndoCommand* RemoveReceiver(TLayoutDocument& Document, int Row, const QString& Text);
  static QUndoCommand* SetConditions(TLayoutDocument& Document, TImmissionConditions Value,
                                     const QString& Text);
};
