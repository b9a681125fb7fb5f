#pragma once

#include <QAbstractTableModel>
#include <QCollatorSortKey>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TTurbineInfo;

// The rows of the main window's entry list: one row per catalogue entry
// (owned by the catalogue), with the texts of its nine columns kept until
// the entry's row is updated. Sorting reorders the rows, never the catalogue.
// Each column's comparison keys (collation keys, numbers, dates) are made
// once per row and kept, so a sort is one std::stable_sort over them.
class TEntryTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  static constexpr int kColumnCount = 9;

  explicit TEntryTableModel(QObject* Parent = nullptr);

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

  int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& Index, int Role) const override;
  QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
  // Stable: rows that compare equal keep their order (a second click on
  // another column sorts within the first one's order).
  void sort(int Column, Qt::SortOrder Order) override;

 private:
  struct TRow {
    TTurbineInfo* Entry = nullptr;
    std::array<QString, kColumnCount> Texts;
    // The number or date a column sorts by (date, minimum, maximum); none
    // for the texts like "--".
    std::array<std::optional<double>, kColumnCount> Numbers;
    // Collation keys of the columns that read digit runs as numbers, made
    // at the first sort by that column.
    std::array<std::optional<QCollatorSortKey>, kColumnCount> Keys;
    // The columns that sort as text ignoring case: the text in lower case
    // where it is all ASCII (then a byte comparison orders it exactly as
    // the comparison ignoring case does), made at the first sort.
    std::array<std::optional<std::string>, kColumnCount> Folded;
    std::array<bool, kColumnCount> FoldedMade{};
  };

  static std::unique_ptr<TRow> MakeRow(TTurbineInfo* Item);
  static void FillTexts(TRow& Row);
  static void FillMinMax(TRow& Row);
  void MakeKeys(int Column);
  bool Less(int Column, const TRow& A, const TRow& B) const;

  QStringList FTitles;
  // Each row apart, so that a sort moves pointers, not texts and keys.
  std::vector<std::unique_ptr<TRow>> FRows;
};
