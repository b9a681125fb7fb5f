#pragma once

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ui/sort_key_job.h"

class TTurbineInfo;

// The rows of the main window's entry list: one row per catalogue entry
// (owned by the catalogue). Filling the rows makes nothing but the row
// itself: a cell's text is made when it is first asked for (shown) and kept
// until the entry's row is updated, and what a column sorts by (collation
// keys, numbers, dates) is made from the entries at the first sort by that
// column and kept, so that a sort is one stable sort over them: a
// std::stable_sort, or a counting sort where every row's key is one of the
// column's own ranked keys (equal texts share one: the kind and spectrum
// columns hold a few texts in all). The names' collation keys, the dearest,
// are made on a thread of their own as soon as the rows are filled; a sort
// by name waits for the rest of them.
class TEntryTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kColumnCount = 9;

  explicit TEntryTableModel(QObject* Parent = nullptr);
  ~TEntryTableModel() override;

  void SetTitles(const QStringList& Titles) { FTitles = Titles; }

  // Replaces every row by one row per entry of Entries, in their order.
  void SetEntries(const std::vector<TTurbineInfo*>& Entries);
  void AddEntry(TTurbineInfo* Item);
  void RemoveRow(int Row);
  // Row's entry changed: its texts and what it sorts by in columns 0 to 6
  // / 7 and 8 are made again from it when next needed.
  void UpdateTexts(int Row);
  void UpdateMinMax(int Row);

  TTurbineInfo* EntryAt(int Row) const;
  int RowOf(const TTurbineInfo* Item) const;
  // The text of a cell, made at the first call and kept.
  QString CellText(int Row, int Column) const;
  // The text of column 0 to 6 of an entry as the list shows it.
  static QString ColumnText(const TTurbineInfo& Item, int Column);
  // The collation of the columns that read digit runs as numbers (made with
  // the default locale at its first use).
  static const QCollator& NumericCollation();

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  // Stable: rows that compare equal keep their order (a second click on
  // another column sorts within the first one's order).
  void sort(int Column, Qt::SortOrder Order) override;

  // Waits until the names' keys made since the rows were filled are done.
  void WaitForNameKeys() const {
    if (FNameKeys) FNameKeys->Wait();
  }

 private:
  // The texts of a row's cells made so far.
  struct TShownTexts {
    std::array<QString, kColumnCount> Texts;
    std::array<bool, kColumnCount> Made{};
  };
  struct TRow {
    TTurbineInfo* Entry = nullptr;
    // Where the row's sort data stands in each of FColumnKeys (the same
    // for the row's whole life; a new fill starts again at 0).
    int Slot = 0;
    // Where the key of the name stands in FNameKeys, -1 when it is not made
    // there (the row was added or its texts rewritten after the fill; its
    // key is then in FKeys).
    int NameKeyIndex = -1;
    // Null until a cell of the row is asked for.
    mutable std::unique_ptr<TShownTexts> Shown;
    // What columns 3 to 6 sort by, read from the entry with its name when
    // the row is filled or its texts are rewritten: the entry is at hand
    // then, while a first sort reading 50,000 entries spread over the heap
    // would wait for memory at every one.
    double HubHeight = 0.0;  // metres
    double Modified = 0.0;  // TDateTime
    int Kind = 0;           // TEntryKind
    bool Octave = false;
  };
  static TRow MakeRow(TTurbineInfo* Item, int Slot, int NameKeyIndex);
  static void ReadSortValues(TRow& Row);
  // What a column sorts by, per row slot; empty until the first sort by
  // the column, made for the rows that lack it at each sort after.
  struct TColumnKeys {
    std::vector<bool> Made;
    // The date, minimum or maximum (columns 6 to 8); none for "--".
    std::vector<std::optional<double>> Numbers;
    // Where the collation key of a column that reads digit runs as numbers
    // stands in FKeys (the name's: see TRow::NameKeyIndex); -1 when none.
    std::vector<int> KeyIndex;
    // The columns that sort as text ignoring case: the text in lower case
    // where it is all ASCII (then a byte comparison orders it exactly as
    // the comparison ignoring case does), else the text itself.
    std::vector<std::optional<std::string>> Folded;
    std::vector<QString> Unfolded;
  };

  const QString& ShownText(const TRow& Row, int Column) const;
  // Drops Row's texts and sort data of columns First to Last (made again
  // when next needed).
  void Forget(TRow& Row, int First, int Last);
  void MakeKeys(int Column);
  void RankKeys(int Column);
  // Whether Row's key of Column is among the names' keys made in the
  // background, and the key (once MakeKeys made the column's keys).
  bool HasNameKey(int Column, const TRow& Row) const;
  const QCollatorSortKey& Key(int Column, const TRow& Row) const;
  // The rows in their new order (the present row of each), stable.
  std::vector<int> TextOrder(int Column, Qt::SortOrder Order) const;
  std::vector<int> KeyOrder(int Column, Qt::SortOrder Order) const;
  // Puts the rows in Order (the present row of each new row); the
  // selection and the current index follow their entries.
  void Reorder(const std::vector<int>& Order);

  QStringList FTitles;
  // A few words each (texts and keys stand elsewhere), so that filling,
  // sorting and freeing 50,000 rows moves little memory.
  std::vector<TRow> FRows;
  int FSlots = 0;  // slots handed out since the fill
  std::array<TColumnKeys, kColumnCount> FColumnKeys;
  // The keys of the names the rows had when they were filled, made in the
  // background; kept here, side by side, so that a sort by name reads them
  // from one block of memory. Empty when the rows are empty.
  std::unique_ptr<TSortKeyJob> FNameKeys;
  // The other collation keys of each column, one per text (rows with equal
  // texts share one, so that a sort compares them without reading them);
  // emptied when the rows are replaced.
  std::array<std::vector<QCollatorSortKey>, kColumnCount> FKeys;
  // The place of each of FKeys[c] in their order (equal keys share one), so
  // that a sort compares two of them as two numbers; made again when FKeys
  // grew since.
  std::array<std::vector<int>, kColumnCount> FKeyRanks;
};
