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
// (owned by the catalogue), with the texts of its nine columns kept until
// the entry's row is updated. Sorting reorders the rows, never the catalogue.
// Each column's comparison keys (collation keys, numbers, dates) are made
// once per row and kept, so a sort is one stable sort over them: a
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
  // Rewrites columns 0 to 6 / 7 and 8 of Row from its entry.
  void UpdateTexts(int Row);
  void UpdateMinMax(int Row);

  TTurbineInfo* EntryAt(int Row) const;
  int RowOf(const TTurbineInfo* Item) const;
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
  static constexpr std::array<int, kColumnCount> NoKeys() {
    std::array<int, kColumnCount> none{};
    none.fill(-1);
    return none;
  }
  struct TRow {
    TTurbineInfo* Entry = nullptr;
    std::array<QString, kColumnCount> Texts;
    // The number or date a column sorts by (date, minimum, maximum); none
    // for the texts like "--".
    std::array<std::optional<double>, kColumnCount> Numbers;
    // Where the collation key of a column that reads digit runs as numbers
    // stands in FKeys, made at the first sort by that column (the name's:
    // see NameKeyIndex); -1 when it is not made.
    std::array<int, kColumnCount> KeyIndex = NoKeys();
    // The columns that sort as text ignoring case: the text in lower case
    // where it is all ASCII (then a byte comparison orders it exactly as
    // the comparison ignoring case does), made at the first sort.
    std::array<std::optional<std::string>, kColumnCount> Folded;
    std::array<bool, kColumnCount> FoldedMade{};
    // Where the key of the name stands in FNameKeys, -1 when it is not made
    // there (the row was added or its texts rewritten after the fill; its
    // key is then in FKeys).
    int NameKeyIndex = -1;
  };

  // Texts made while the rows are filled, shared by the rows that show them.
  class TTextMemo;
  // Memo: null outside a fill (a row added, rewritten).
  static std::unique_ptr<TRow> MakeRow(TTurbineInfo* Item, TTextMemo* Memo = nullptr);
  static void FillTexts(TRow& Row, TTextMemo* Memo = nullptr);
  static void FillMinMax(TRow& Row);
  static QString MemoText(TTextMemo& Memo, const TTurbineInfo& Item, int Column);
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
  // Each row apart, so that a sort moves pointers, not texts and keys.
  std::vector<std::unique_ptr<TRow>> FRows;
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
