#pragma once

#include <QTableWidget>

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

 signals:
  void DeletePressed();

 private:
  void SortByColumn(int Column);
};
