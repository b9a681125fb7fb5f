#pragma once

#include <QColor>
#include <QItemSelection>
#include <QList>
#include <QTableWidget>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/vesk_grid_edit_link.h"

// The user actions that store cell texts without the program asking.
enum class TCellsAction {
  caEdit,   // a cell editor was confirmed (one cell)
  caPaste,  // tab-separated text pasted at the current cell (Ctrl+V)
  caClear,  // the selected cells cleared to their empty text (Delete, Backspace)
};

// One cell an action stored: where, and its text before and after.
struct TCellChange {
  int Col = 0;
  int Row = 0;
  QString OldText;
  QString NewText;
  bool operator==(const TCellChange&) const = default;
};

// Raised by the grid on a call it is not prepared for.
class EVeskGridException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The table of the program's pages. Cells are addressed (column, row) and
// include the fixed header rows and columns (FixedRows, FixedCols, 1 each by
// default), which are painted like read-only cells and cannot be selected
// or edited; the view's own headers are hidden.
//
// Cells governed by an edit link (OnGetEditLink) are validated: an invalid
// cell is painted in the error colour, its reason becomes the grid's tool
// tip when it is selected, and the selection stays on invalid cells while
// there are any. Numbers written through Cells, Floats and Ints are stored
// in the link's canonical form. A multi-edit table marks cells whose
// objects differ (their text is hidden), and a snapshot of the texts taken
// by StartRegisteringModifications tells modified cells.
//
// Keyboard and mouse: a click selects a cell, shift-click, shift-arrows and
// Ctrl+A select a block (never the fixed cells, and no block while a cell
// is invalid); Ctrl+C copies the block as tab-separated lines, Ctrl+V pastes
// such lines at the current cell, Delete and Backspace clear the selected
// editable cells to their link's empty text ("--" for the point cells).
//
// Undo hook: every user action that stores texts (CommitCellText,
// PasteText, ClearSelectedCells) first runs OnCellValidate and OnEditCellDone
// for each cell, as a typed value does, and then emits CellsChanged once,
// with every cell it stored and the texts before and after: what one undo
// command of the action needs (undo puts the old values back, redo the new).
class TveskGrid : public QTableWidget {
  Q_OBJECT

 public:
  explicit TveskGrid(QWidget* AOwner = nullptr);
  ~TveskGrid() override;

  // Size, including the fixed rows and columns.
  int ColCount() const { return columnCount(); }
  void SetColCount(int Value);
  int RowCount() const { return rowCount(); }
  void SetRowCount(int Value);
  int FixedCols() const { return FFixedCols; }
  void SetFixedCols(int Value);
  int FixedRows() const { return FFixedRows; }
  void SetFixedRows(int Value);
  bool IsFixedCell(int ACol, int ARow) const { return ACol < FFixedCols || ARow < FFixedRows; }
  int ColWidths(int ACol) const { return columnWidth(ACol); }
  void SetColWidths(int ACol, int Value) { setColumnWidth(ACol, Value); }
  // Height of every row in pixels.
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int Value);
  // The current cell (-1 when there is none).
  int Col() const { return currentColumn(); }
  int Row() const { return currentRow(); }
  // Moves the current cell through the selection rules; false if refused.
  bool SetCurrentCell(int ACol, int ARow);

  // Whether the user may edit cells at all (off by default); single cells
  // are ruled by OnCanEditCell.
  bool Editing() const { return FEditing; }
  void SetEditing(bool Value) { FEditing = Value; }
  // Editable: not fixed, editing on and OnCanEditCell agrees.
  bool CanEditCell(int ACol, int ARow) const;

  // The link that governs a cell, or null for free text.
  TveskGridEditLink* GetCellEditLink(int ACol, int ARow) const;

  bool IsValid();
  bool IsCellValid(int ACol, int ARow);
  bool IsCellValid(int ACol, int ARow, QString& ErrorStr);

  // Cell texts. Writing a number cell stores the link's canonical form and
  // ignores a text the link does not accept.
  QString Cells(int ACol, int ARow) const;
  void SetCells(int ACol, int ARow, const QString& Value);
  // Numbers through the cell's link (values outside the range are written
  // as its EmptyString); other cells convert with the general number form.
  double Floats(int ACol, int ARow) const;
  void SetFloats(int ACol, int ARow, double Value);
  int32_t Ints(int ACol, int ARow) const;
  void SetInts(int ACol, int ARow, int32_t Value);

  // Multi-edit table.
  bool DifferentValues(int ACol, int ARow) const;
  void SetDifferentValues(int ACol, int ARow, bool Value);
  bool InMultiEditMode() const { return FMultiEditMode; }
  void AddMultiEditValue(int ACol, int ARow, const QString& AValue);
  void AddMultiEditValue(int ACol, int ARow, int32_t AValue);
  void AddMultiEditValue(int ACol, int ARow, double AValue);
  void ResetDifferentValues();

  // Modification tracking.
  void StartRegisteringModifications();
  // Throws EVeskGridException outside the registered area.
  bool CellModified(int ACol, int ARow) const;

  QColor ReadOnlyColor() const { return FReadOnlyColor; }
  void SetReadOnlyColor(const QColor& Value);
  // The grid's hint (its tool tip over every cell).
  QString Hint() const { return toolTip(); }

  // Chooses the link of a cell; unset or null means free text.
  std::function<TveskGridEditLink*(int ACol, int ARow)> OnGetEditLink;
  // Whether a single cell may be edited; unset means yes.
  std::function<bool(int ACol, int ARow)> OnCanEditCell;
  // An edited or pasted text is about to be stored; the handler may change
  // Value or refuse it (Valid false keeps the old text).
  std::function<void(int ACol, int ARow, QString& Value, bool& Valid)> OnCellValidate;
  // An edited or pasted text has been stored.
  std::function<void(int ACol, int ARow)> OnEditCellDone;
  // Column widths changed.
  std::function<void()> OnColWidthsChanged;

 Q_SIGNALS:
  // One user action stored cell texts: Changes holds each cell stored, in
  // order, with its text before and after (a cell OnCellValidate refused is
  // not in it). Not emitted when the action stored nothing, nor for texts
  // the program writes (SetCells, Floats, Ints).
  void CellsChanged(TCellsAction Action, const QList<TCellChange>& Changes);

 public:
  // The cell selection rules; true when the cell may become current.
  bool SelectCell(int ACol, int ARow);
  // Stores the text of an editing session or a paste (no canonical form
  // beyond what the editor did), with OnCellValidate and OnEditCellDone.
  void CommitCellText(int ACol, int ARow, const QString& Value);
  // Pastes tab-separated lines at the current cell into the editable cells
  // that exist; valid numbers take the canonical form.
  void PasteText(const QString& Text);
  // Delete: every selected editable cell gets its empty text (the link's
  // EmptyText, empty for free text), stored as by CommitCellText.
  void ClearSelectedCells();
  // The selected block as tab-separated lines ("\n" between rows), empty
  // texts for cells of the block that are not selected and for cells whose
  // objects differ (their text is hidden); empty without a selection.
  QString SelectedText() const;
  // Ctrl+C: SelectedText to the clipboard, when there is a selection.
  void CopySelectedCells();
  // Whether the block of cells may be selected: no fixed cell in it and no
  // invalid cell in the grid (the hint and selection colour follow, as with
  // SelectCell).
  bool SelectBlock(const QItemSelection& Block);
  // Block without its fixed cells (they lie above and left of the others).
  QItemSelection WithoutFixedCells(const QItemSelection& Block) const;

  // Colours and alignment of a cell as painted.
  QColor CellBackground(int ACol, int ARow);
  QColor CellTextColor(int ACol, int ARow);
  Qt::Alignment CellAlignment(int ACol, int ARow) const;

 protected:
  bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  // Tab in a cell editor moves on only when the selection rules allow it.
  void closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) override;
  // Typing on a cell that cannot be edited does not jump to other cells.
  void keyboardSearch(const QString&) override {}

 private:
  void SetBaseCell(int ACol, int ARow, const QString& Value);
  // CommitCellText without the signal and the hint update; appends the
  // stored cell to Changes.
  void StoreCellText(int ACol, int ARow, const QString& Value, QList<TCellChange>& Changes);
  // The signal, and the current cell's hint and selection colour after
  // its new text.
  void FinishAction(TCellsAction Action, const QList<TCellChange>& Changes);
  void SetSelectionColor(const QColor& Value);
  bool FirstInvalidCell(int& ACol, int& ARow, QString& ErrorStr);
  // True when every cell is valid, with the normal selection colour and no
  // hint; otherwise the first invalid cell's error as hint, in the error
  // colour.
  bool NoInvalidCell();
  void FocusChanged(QWidget* Old, QWidget* Now);

  QColor FReadOnlyColor;
  QColor FOrgSelectionColor;
  int FDifRows = 0;
  int FDifCols = 0;
  std::vector<std::vector<bool>> FDifferentValues;  // [column][row]
  bool FMultiEditMode = false;
  int FOrigCols = 0;
  int FOrigRows = 0;
  std::vector<QString> FOriginalValues;  // column * FOrigRows + row
  int FFixedCols = 1;
  int FFixedRows = 1;
  bool FEditing = false;
  bool FDestroying = false;
};
