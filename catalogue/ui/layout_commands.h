#pragma once

#include <QUndoCommand>

#include "catalogue/calc/immission_layout.h"

// The undo commands of the layout window: each holds the old and the new
// value of one layout operation and applies either. The layout outlives the
// undo stack that holds the commands.

// Replaces a turbine (an edit in its table, a drag on the plan).
QUndoCommand* NewSetTurbineCommand(TImmissionLayout& Layout, int Row, TLayoutTurbine Value,
                                   const QString& Text);
QUndoCommand* NewSetReceiverCommand(TImmissionLayout& Layout, int Row, TLayoutReceiver Value,
                                    const QString& Text);
// Inserts before Row; undo removes it again.
QUndoCommand* NewInsertTurbineCommand(TImmissionLayout& Layout, int Row, TLayoutTurbine Value,
                                      const QString& Text);
QUndoCommand* NewInsertReceiverCommand(TImmissionLayout& Layout, int Row, TLayoutReceiver Value,
                                       const QString& Text);
// Removes the row; undo puts it back where it was.
QUndoCommand* NewRemoveTurbineCommand(TImmissionLayout& Layout, int Row, const QString& Text);
QUndoCommand* NewRemoveReceiverCommand(TImmissionLayout& Layout, int Row, const QString& Text);
QUndoCommand* NewSetConditionsCommand(TImmissionLayout& Layout, TImmissionConditions Value,
                                      const QString& Text);
