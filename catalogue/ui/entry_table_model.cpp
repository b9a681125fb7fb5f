#include "catalogue/ui/entry_table_model.h"

#include <QCollator>
#include <QDate>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <cstdint>
#include <numeric>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_info.h"
#include "common/qt_text/qt_text.h"

namespace {

constexpr int kNameColumn = 0;

// Columns that sort as text ignoring letter case ("100" before "80"); the
// others sort by their number or date where they have one, and else as
// text that reads digit runs as numbers.
bool SortsAsText(int Column) {
  return Column >= 1 && Column <= 3;
}

const QCollator& NumericCollator() {
  static const QCollator collator = [] {
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    c.setNumericMode(true);
    return c;
  }();
  return collator;
}

// The Froms of Items (rows with what they sort by) in the order Less puts
// them in, or its reverse; rows that compare equal keep their order.
template <class TItem, class TLess>
std::vector<int> StableOrder(std::vector<TItem> Items, TLess Less, Qt::SortOrder Order) {
  if (Order == Qt::AscendingOrder)
    std::stable_sort(Items.begin(), Items.end(), Less);
  else
    std::stable_sort(Items.begin(), Items.end(),
                     [&Less](const TItem& A, const TItem& B) { return Less(B, A); });
  std::vector<int> order;
  order.reserve(Items.size());
  for (const TItem& item : Items) order.push_back(item.From);
  return order;
}

// The Froms of Items (rows with the rank of what they sort by, 0 and up)
// by rank, up or down, rows of one rank in their order: a counting sort,
// linear in the rows and the ranks.
template <class TItem>
std::vector<int> RankOrder(const std::vector<TItem>& Items, Qt::SortOrder Order) {
  int ranks = 0;
  for (const TItem& item : Items) ranks = std::max(ranks, item.Rank + 1);
  const auto bucket = [&](const TItem& Item) {
    return static_cast<size_t>(Order == Qt::AscendingOrder ? Item.Rank : ranks - 1 - Item.Rank);
  };
  std::vector<size_t> start(static_cast<size_t>(ranks) + 1, 0);  // where each bucket begins
  for (const TItem& item : Items) ++start[bucket(item) + 1];
  std::partial_sum(start.begin(), start.end(), start.begin());
  std::vector<int> order(Items.size());
  for (const TItem& item : Items) order[start[bucket(item)]++] = item.From;
  return order;
}

// Hashes of texts, also of their views (lookups without a copy).
struct TTextHash {
  using is_transparent = void;
  size_t operator()(std::u16string_view Text) const { return std::hash<std::u16string_view>{}(Text); }
};

QString LevelText(double Value) {
  return Value == kNoValue ? QStringLiteral("--") : QString::asprintf("%.1f", Value);
}

}  // namespace

// Rows that show the same text share one QString: made once (a date
// formatted once), one allocation, freed once. The columns whose texts
// repeat (makers, types, kinds, spectra, hub heights, dates) go through it;
// names and levels, mostly each their own, do not.
class TEntryTableModel::TTextMemo {
 public:
  const QString& Text(int Column, std::u16string_view Value) {
    auto& texts = FTexts[static_cast<size_t>(Column)];
    auto found = texts.find(Value);
    if (found == texts.end()) found = texts.emplace(std::u16string(Value), ToQString(Value)).first;
    return found->second;
  }
  // The text made by Make of what Key stands for (the same key, the same
  // text).
  template <class TMake>
  const QString& Keyed(int Column, uint64_t Key, TMake Make) {
    auto [place, added] = FKeyed[static_cast<size_t>(Column)].try_emplace(Key);
    if (added) place->second = Make();
    return place->second;
  }

 private:
  std::array<std::unordered_map<std::u16string, QString, TTextHash, std::equal_to<>>,
             kColumnCount>
      FTexts;
  std::array<std::unordered_map<uint64_t, QString>, kColumnCount> FKeyed;
};

TEntryTableModel::TEntryTableModel(QObject* Parent) : QAbstractTableModel(Parent) {}

TEntryTableModel::~TEntryTableModel() = default;

const QCollator& TEntryTableModel::NumericCollation() {
  return NumericCollator();
}

std::unique_ptr<TEntryTableModel::TRow> TEntryTableModel::MakeRow(TTurbineInfo* Item,
                                                                   TTextMemo* Memo) {
  auto row = std::make_unique<TRow>();
  row->Entry = Item;
  FillTexts(*row, Memo);
  FillMinMax(*row);
  return row;
}

QString TEntryTableModel::ColumnText(const TTurbineInfo& Item, int Column) {
  switch (Column) {
    case 0:
      return ToQString(Item.Name());
    case 1:
      return ToQString(Item.Manufacturer());
    case 2:
      return ToQString(Item.WTTYpe());
    case 3:
      return QString::number(Item.HubHeight(), 'g', QLocale::FloatingPointShortest);
    case 4:
      return ToQString(Item.getClassType());
    case 5:
      return ToQString(Item.getSpectrumDescription());
    case 6:
      return QLocale().toString(ToQDate(Item.Modified()), QLocale::ShortFormat);
    default:
      return {};
  }
}

QString TEntryTableModel::MemoText(TTextMemo& Memo, const TTurbineInfo& Item, int Column) {
  switch (Column) {
    case 1:
      return Memo.Text(Column, Item.Manufacturer());
    case 2:
      return Memo.Text(Column, Item.WTTYpe());
    case 3:
      // By the number's bits: -0 and 0 keep texts of their own.
      return Memo.Keyed(Column, std::bit_cast<uint64_t>(Item.HubHeight()),
                        [&] { return ColumnText(Item, Column); });
    case 4:
      return Memo.Text(Column, Item.getClassType());
    case 5:
      return Memo.Text(Column, Item.getSpectrumDescription());
    case 6:
      // By the day: the text shows the date, not the time.
      return Memo.Keyed(Column, static_cast<uint64_t>(ToQDate(Item.Modified()).toJulianDay()),
                        [&] { return ColumnText(Item, Column); });
    default:
      return ColumnText(Item, Column);  // names: mostly each its own
  }
}

void TEntryTableModel::FillTexts(TRow& Row, TTextMemo* Memo) {
  for (int c = 0; c <= 6; ++c) {
    Row.Texts[c] = Memo != nullptr ? MemoText(*Memo, *Row.Entry, c) : ColumnText(*Row.Entry, c);
    Row.KeyIndex[c] = -1;
    Row.Folded[c].reset();
    Row.FoldedMade[c] = false;
  }
  Row.NameKeyIndex = -1;
  Row.Numbers[6] = Row.Entry->Modified();
}

void TEntryTableModel::FillMinMax(TRow& Row) {
  double min = kNoValue;
  double max = kNoValue;
  Row.Entry->getMinMaxResults(min, max);
  const double values[2] = {min, max};
  for (int i = 0; i < 2; ++i) {
    Row.Texts[7 + i] = LevelText(values[i]);
    Row.KeyIndex[7 + i] = -1;
    Row.Numbers[7 + i] = values[i] == kNoValue ? std::nullopt : std::optional<double>(values[i]);
  }
}

void TEntryTableModel::SetEntries(const std::vector<TTurbineInfo*>& Entries) {
  beginResetModel();
  FRows.clear();
  FRows.reserve(Entries.size());
  TTextMemo memo;
  for (TTurbineInfo* entry : Entries) FRows.push_back(MakeRow(entry, &memo));
  // The names' keys, while the window goes on to show the rows.
  FNameKeys.reset();
  for (std::vector<QCollatorSortKey>& keys : FKeys) keys.clear();
  for (std::vector<int>& ranks : FKeyRanks) ranks.clear();
  if (!FRows.empty()) {
    std::vector<QString> names;
    names.reserve(FRows.size());
    for (size_t i = 0; i < FRows.size(); ++i) {
      names.push_back(FRows[i]->Texts[kNameColumn]);
      FRows[i]->NameKeyIndex = static_cast<int>(i);
    }
    FNameKeys = std::make_unique<TSortKeyJob>(std::move(names), NumericCollator());
  }
  endResetModel();
}

void TEntryTableModel::AddEntry(TTurbineInfo* Item) {
  const int row = rowCount();
  beginInsertRows(QModelIndex(), row, row);
  FRows.push_back(MakeRow(Item));
  endInsertRows();
}

void TEntryTableModel::RemoveRow(int Row) {
  if (Row < 0 || Row >= rowCount()) return;
  beginRemoveRows(QModelIndex(), Row, Row);
  FRows.erase(FRows.begin() + Row);
  endRemoveRows();
}

void TEntryTableModel::UpdateTexts(int Row) {
  if (Row < 0 || Row >= rowCount()) return;
  FillTexts(*FRows[static_cast<size_t>(Row)]);
  Q_EMIT dataChanged(index(Row, 0), index(Row, 6));
}

void TEntryTableModel::UpdateMinMax(int Row) {
  if (Row < 0 || Row >= rowCount()) return;
  FillMinMax(*FRows[static_cast<size_t>(Row)]);
  Q_EMIT dataChanged(index(Row, 7), index(Row, 8));
}

TTurbineInfo* TEntryTableModel::EntryAt(int Row) const {
  return Row >= 0 && Row < rowCount() ? FRows[static_cast<size_t>(Row)]->Entry : nullptr;
}

int TEntryTableModel::RowOf(const TTurbineInfo* Item) const {
  const auto found =
      std::find_if(FRows.begin(), FRows.end(),
                   [Item](const std::unique_ptr<TRow>& R) { return R->Entry == Item; });
  return found == FRows.end() ? -1 : static_cast<int>(found - FRows.begin());
}

QString TEntryTableModel::CellText(int Row, int Column) const {
  if (Row < 0 || Row >= rowCount() || Column < 0 || Column >= kColumnCount) return {};
  return FRows[static_cast<size_t>(Row)]->Texts[static_cast<size_t>(Column)];
}

int TEntryTableModel::rowCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TEntryTableModel::columnCount(const QModelIndex& Parent) const {
  return Parent.isValid() ? 0 : kColumnCount;
}

QVariant TEntryTableModel::data(const QModelIndex& Index, int Role) const {
  if (!Index.isValid()) return {};
  if (Role == Qt::DisplayRole) return CellText(Index.row(), Index.column());
  if (Role == Qt::TextAlignmentRole) {
    const bool right = Index.column() == 3 || Index.column() >= 7;
    return QVariant::fromValue(
        Qt::Alignment(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft)));
  }
  return {};
}

QVariant TEntryTableModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
  if (Orientation == Qt::Horizontal && Role == Qt::DisplayRole && Section >= 0 &&
      Section < FTitles.size())
    return FTitles[Section];
  return QAbstractTableModel::headerData(Section, Orientation, Role);
}

void TEntryTableModel::MakeKeys(int Column) {
  const auto c = static_cast<size_t>(Column);
  if (SortsAsText(Column)) {
    for (const std::unique_ptr<TRow>& row : FRows) {
      if (row->FoldedMade[c]) continue;
      row->FoldedMade[c] = true;
      const QString& text = row->Texts[c];
      std::string folded(static_cast<size_t>(text.size()), '\0');
      bool ascii = true;
      for (qsizetype i = 0; i < text.size() && ascii; ++i) {
        const char16_t u = text[i].unicode();
        ascii = u < 0x80;
        folded[static_cast<size_t>(i)] =
            static_cast<char>(u >= u'A' && u <= u'Z' ? u - u'A' + u'a' : u);
      }
      if (ascii) row->Folded[c] = std::move(folded);
    }
    return;
  }
  if (Column == kNameColumn) WaitForNameKeys();
  // A row with a number sorts by it, never by its text. Equal texts share
  // one key: the kind and spectrum columns hold a few texts in all.
  QHash<QString, int> made;  // text -> where its key stands in FKeys[c]
  for (const std::unique_ptr<TRow>& row : FRows) {
    if (row->Numbers[c] || row->KeyIndex[c] >= 0 || HasNameKey(Column, *row)) continue;
    const QString& text = row->Texts[c];
    auto index = made.constFind(text);
    if (index == made.constEnd()) {
      index = made.insert(text, static_cast<int>(FKeys[c].size()));
      FKeys[c].push_back(NumericCollator().sortKey(text));
    }
    row->KeyIndex[c] = *index;
  }
  RankKeys(Column);
}

void TEntryTableModel::RankKeys(int Column) {
  const auto c = static_cast<size_t>(Column);
  const std::vector<QCollatorSortKey>& keys = FKeys[c];
  std::vector<int>& ranks = FKeyRanks[c];
  if (ranks.size() == keys.size()) return;
  std::vector<int> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  const auto less = [&keys](int A, int B) {
    return keys[static_cast<size_t>(A)].compare(keys[static_cast<size_t>(B)]) < 0;
  };
  std::sort(order.begin(), order.end(), less);
  ranks.assign(keys.size(), 0);
  int rank = 0;
  for (size_t i = 0; i < order.size(); ++i) {
    if (i > 0 && less(order[i - 1], order[i])) ++rank;
    ranks[static_cast<size_t>(order[i])] = rank;
  }
}

bool TEntryTableModel::HasNameKey(int Column, const TRow& Row) const {
  return Column == kNameColumn && Row.NameKeyIndex >= 0;
}

const QCollatorSortKey& TEntryTableModel::Key(int Column, const TRow& Row) const {
  if (HasNameKey(Column, Row)) return FNameKeys->Keys()[static_cast<size_t>(Row.NameKeyIndex)];
  const auto c = static_cast<size_t>(Column);
  return FKeys[c][static_cast<size_t>(Row.KeyIndex[c])];
}

std::vector<int> TEntryTableModel::TextOrder(int Column, Qt::SortOrder Order) const {
  const auto c = static_cast<size_t>(Column);
  // What a comparison reads, side by side, so that the sort does not reach
  // into the rows.
  struct TItem {
    // The first 8 bytes of Folded, the first in the highest byte, padded
    // with zeros: two prefixes that differ order their texts as the texts do.
    uint64_t Prefix;
    const std::string* Folded;  // null where the text is not all ASCII
    const QString* Text;
    int From;
    uint32_t Size;  // of Folded
  };
  std::vector<TItem> items;
  items.reserve(FRows.size());
  for (size_t i = 0; i < FRows.size(); ++i) {
    const TRow& row = *FRows[i];
    const std::string* folded = row.Folded[c] ? &*row.Folded[c] : nullptr;
    uint64_t prefix = 0;
    for (size_t b = 0; b < 8; ++b)
      prefix = prefix << 8 | (folded != nullptr && b < folded->size()
                                  ? static_cast<unsigned char>((*folded)[b])
                                  : 0u);
    items.push_back({prefix, folded, &row.Texts[c], static_cast<int>(i),
                     folded != nullptr ? static_cast<uint32_t>(folded->size()) : 0u});
  }
  const auto less = [](const TItem& A, const TItem& B) {
    if (A.Folded != nullptr && B.Folded != nullptr) {
      if (A.Prefix != B.Prefix) return A.Prefix < B.Prefix;
      // Equal prefixes of texts no longer than 8: the shorter is the
      // start of the longer.
      if (A.Size <= 8 && B.Size <= 8) return A.Size < B.Size;
      return *A.Folded < *B.Folded;
    }
    return A.Text->compare(*B.Text, Qt::CaseInsensitive) < 0;
  };
  return StableOrder(std::move(items), less, Order);
}

std::vector<int> TEntryTableModel::KeyOrder(int Column, Qt::SortOrder Order) const {
  const auto c = static_cast<size_t>(Column);
  struct TNumbered {
    double Number;
    int From;
  };
  struct TKeyed {
    const QCollatorSortKey* Key;
    int Rank;  // of Key among FKeys[c], -1 for a name's key made in the background
    int From;
  };
  std::vector<TNumbered> numbered;
  std::vector<TKeyed> keyed;
  bool ranked = true;  // every keyed row has a rank
  for (size_t i = 0; i < FRows.size(); ++i) {
    const TRow& row = *FRows[i];
    const int from = static_cast<int>(i);
    if (const std::optional<double>& number = row.Numbers[c]) {
      numbered.push_back({*number, from});
      continue;
    }
    const int rank =
        HasNameKey(Column, row) ? -1 : FKeyRanks[c][static_cast<size_t>(row.KeyIndex[c])];
    ranked = ranked && rank >= 0;
    keyed.push_back({&Key(Column, row), rank, from});
  }
  const std::vector<int> numbers = StableOrder(
      std::move(numbered), [](const TNumbered& A, const TNumbered& B) { return A.Number < B.Number; },
      Order);
  const std::vector<int> texts =
      ranked ? RankOrder(keyed, Order)
             : StableOrder(std::move(keyed),
                           [](const TKeyed& A, const TKeyed& B) {
                             if (A.Rank >= 0 && B.Rank >= 0) return A.Rank < B.Rank;
                             return A.Key->compare(*B.Key) < 0;
                           },
                           Order);
  // Numbers before the texts like "--" (after them when descending).
  const std::vector<int>& first = Order == Qt::AscendingOrder ? numbers : texts;
  const std::vector<int>& second = Order == Qt::AscendingOrder ? texts : numbers;
  std::vector<int> order;
  order.reserve(FRows.size());
  order.insert(order.end(), first.begin(), first.end());
  order.insert(order.end(), second.begin(), second.end());
  return order;
}

void TEntryTableModel::sort(int Column, Qt::SortOrder Order) {
  if (Column < 0 || Column >= kColumnCount) return;
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  MakeKeys(Column);
  Reorder(SortsAsText(Column) ? TextOrder(Column, Order) : KeyOrder(Column, Order));
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void TEntryTableModel::Reorder(const std::vector<int>& Order) {
  std::vector<std::unique_ptr<TRow>> sorted;
  sorted.reserve(FRows.size());
  std::vector<int> newRowOf(FRows.size());
  for (size_t i = 0; i < Order.size(); ++i) {
    const auto from = static_cast<size_t>(Order[i]);
    newRowOf[from] = static_cast<int>(i);
    sorted.push_back(std::move(FRows[from]));
  }
  FRows = std::move(sorted);

  // The selection and the current index follow their entries.
  const QModelIndexList from = persistentIndexList();
  QModelIndexList to;
  to.reserve(from.size());
  for (const QModelIndex& index : from)
    to << this->index(newRowOf[static_cast<size_t>(index.row())], index.column());
  changePersistentIndexList(from, to);
}
