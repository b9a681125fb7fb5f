#pragma once

#include <QTableWidget>
#include <vector>

class TTurbineInfo;

// The main window's read-only list of catalogue entries: one row per entry
// with its nine columns, each row bound to its entry (the entry is found
// from the row, never from the row number, because sorting reorders rows
// but not the catalogue).
class TEntryList : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnCount = 9;
  static constexpr int kFirstSortColumn = 1;

  explicit TEntryList(QWidget* Parent = nullptr);

  // Appends a row for Item (columns 0 to 8) and binds it to Item.
  void AddEntry(TTurbineInfo* Item);
  // Rewrites columns 0 to 6 / 7 and 8 of Row from its entry.
  void UpdateTexts(int Row);
  void UpdateMinMax(int Row);
  TTurbineInfo* EntryAt(int Row) const;
  int RowOf(const TTurbineInfo* Item) const;
  // The entries of the selected rows, top row first (the current entry
  // when no row is selected).
  std::vector<TTurbineInfo*> SelectedEntries() const;
  // A Ctrl- or Shift-click is changing the selection: the current row
  // changes for a moment only and is no choice of an entry.
  bool ExtendingSelection() const { return FExtending; }
  // Removes every row (the header stays) and clears the sort indicator.
  void Clear();

  // The texts of columns 0 to 6 of an entry, as the list shows them (the
  // result levels of columns 7 and 8 are written by UpdateMinMax).
  static QString ColumnText(const TTurbineInfo& Item, int Column);

 signals:
  // The list was sorted by the user (the rows now stand in a new order).
  void Sorted();

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mousePressEvent(QMouseEvent* Event) override;
  // A row made current by the program (not by a click or a key) becomes
  // the only selected row, whatever keys are held.
  QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& Index,
                                                       const QEvent* Event) const override;

 signals:
  void DeletePressed();

 private:
  void SortByColumn(int Column);

  bool FExtending = false;
};
