#pragma once

#include <QTableView>
#include <vector>

#include "catalogue/ui/entry_table_model.h"

class TTurbineInfo;

// The main window's read-only list of catalogue entries: one row per entry
// with its nine columns (TEntryTableModel), each row bound to its entry (the
// entry is found from the row, never from the row number, because sorting
// reorders rows but not the catalogue).
class TEntryList : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kColumnCount = TEntryTableModel::kColumnCount;
  static constexpr int kFirstSortColumn = 1;

  explicit TEntryList(QWidget* Parent = nullptr);

  // Replaces every row by one row per entry of Entries, in their order.
  void SetEntries(const std::vector<TTurbineInfo*>& Entries);
  // Appends a row for Item and binds it to Item.
  void AddEntry(TTurbineInfo* Item);
  void RemoveRow(int Row);
  // Rewrites columns 0 to 6 / 7 and 8 of Row from its entry.
  void UpdateTexts(int Row) { FModel->UpdateTexts(Row); }
  void UpdateMinMax(int Row) { FModel->UpdateMinMax(Row); }
  TTurbineInfo* EntryAt(int Row) const { return FModel->EntryAt(Row); }
  int RowOf(const TTurbineInfo* Item) const { return FModel->RowOf(Item); }
  QString CellText(int Row, int Column) const { return FModel->CellText(Row, Column); }
  int RowCount() const { return FModel->rowCount(); }
  // The row of the current index, -1 when there is none.
  int CurrentRow() const { return currentIndex().row(); }
  // Row becomes the current row and the only one selected (-1: none).
  void SetCurrentRow(int Row);
  // The entries of the selected rows, top row first (the current entry
  // when no row is selected).
  std::vector<TTurbineInfo*> SelectedEntries() const;
  // Waits until the collation keys of the names, made in the background
  // since the list was filled, are done (a sort by name waits for them
  // itself).
  void WaitForNameKeys() const { FModel->WaitForNameKeys(); }
  // Removes every row (the header stays) and clears the sort indicator.
  void Clear();
  // The text of a cell when its column is too narrow to show it whole
  // (what its tooltip shows), else empty.
  QString CutText(int Row, int Column) const;

 Q_SIGNALS:
  // The list was sorted by the user (the rows now stand in a new order).
  void Sorted();
  // The user made another row current (a click, a key). Rows the program
  // makes current (SetCurrentRow, rows added, removed or sorted) and the
  // moment a Ctrl- or Shift-click changes the selection are no choice.
  void RowChosen(int Row);
  void DeletePressed();

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  // Tooltips: a cell's full text where the column cuts it off.
  bool viewportEvent(QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  // A row made current by the program (not by a click or a key) becomes
  // the only selected row, whatever keys are held.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& Index,
                                                       const QEvent* Event) const override;

 private:
  void SortByColumn(int Column);

  // Runs Change, a change of the rows or the current row by the program:
  // the current row it moves is no choice of the user.
  template <class TChange>
  void ByProgram(TChange Change) {
    ++FProgramChanges;
    Change();
    --FProgramChanges;
  }

  TEntryTableModel* FModel;
  int FProgramChanges = 0;  // nesting depth of ByProgram (and of a Ctrl/Shift-click)
};
