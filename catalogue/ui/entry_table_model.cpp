#include "catalogue/ui/entry_table_model.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

QString HubHeightText(double Metres) {
  return QString::number(Metres, 'g', QLocale::FloatingPointShortest);
}

// The lowest and highest level of an entry's results, kNoValue without.
std::pair<double, double> MinMax(const TTurbineInfo& Item) {
  double min = kNoValue;
  double max = kNoValue;
  Item.getMinMaxResults(min, max);
  return {min, max};
}

std::u16string_view View(const QString& Text) {
  return {reinterpret_cast<const char16_t*>(Text.constData()), static_cast<size_t>(Text.size())};
}

// Calls Use with the text column 0, 1, 2, 4 or 5 shows of Item, as a view
// (no QString made).
template <class TUse>
void WithEntryText(const TTurbineInfo& Item, int Column, TUse Use) {
  switch (Column) {
    case 0:
      Use(std::u16string_view(Item.Name()));
      break;
    case 1:
      Use(std::u16string_view(Item.Manufacturer()));
      break;
    case 2:
      Use(std::u16string_view(Item.WTTYpe()));
      break;
    case 4:
      Use(std::u16string_view(Item.getClassType()));
      break;
    case 5:
      Use(std::u16string_view(Item.getSpectrumDescription()));
      break;
    default:
      break;
  }
}

}  // namespace

TEntryTableModel::TEntryTableModel(QObject* Parent) : QAbstractTableModel(Parent) {}

TEntryTableModel::~TEntryTableModel() = default;

const QCollator& TEntryTableModel::NumericCollation() {
  return NumericCollator();
}

QString TEntryTableModel::ColumnText(const TTurbineInfo& Item, int Column) {
  switch (Column) {
    case 3:
      return HubHeightText(Item.HubHeight());
    case 6:
      return QLocale().toString(ToQDate(Item.Modified()), QLocale::ShortFormat);
    default: {
      QString text;
      WithEntryText(Item, Column, [&text](std::u16string_view Text) { text = ToQString(Text); });
      return text;
    }
  }
}

TEntryTableModel::TRow TEntryTableModel::MakeRow(TTurbineInfo* Item, int Slot, int NameKeyIndex) {
  TRow row;
  row.Entry = Item;
  row.Slot = Slot;
  row.NameKeyIndex = NameKeyIndex;
  ReadSortValues(row);
  return row;
}

void TEntryTableModel::ReadSortValues(TRow& Row) {
  const TTurbineInfo& entry = *Row.Entry;
  Row.HubHeight = entry.HubHeight();
  Row.Modified = entry.Modified();
  Row.Kind = entry.Kind();
  Row.Octave = entry.IsOctave();
}

const QString& TEntryTableModel::ShownText(const TRow& Row, int Column) const {
  if (!Row.Shown) Row.Shown = std::make_unique<TShownTexts>();
  TShownTexts& shown = *Row.Shown;
  const auto c = static_cast<size_t>(Column);
  if (shown.Made[c]) return shown.Texts[c];
  if (Column <= 6) {
    shown.Texts[c] = ColumnText(*Row.Entry, Column);
    shown.Made[c] = true;
  } else {
    const auto [min, max] = MinMax(*Row.Entry);
    shown.Texts[7] = LevelText(min);
    shown.Texts[8] = LevelText(max);
    shown.Made[7] = shown.Made[8] = true;
  }
  return shown.Texts[c];
}

void TEntryTableModel::Forget(TRow& Row, int First, int Last) {
  const auto slot = static_cast<size_t>(Row.Slot);
  for (int c = First; c <= Last; ++c) {
    const auto column = static_cast<size_t>(c);
    if (Row.Shown) {
      Row.Shown->Texts[column] = QString();
      Row.Shown->Made[column] = false;
    }
    TColumnKeys& keys = FColumnKeys[column];
    if (slot < keys.Made.size()) keys.Made[slot] = false;
  }
}

void TEntryTableModel::SetEntries(const std::vector<TTurbineInfo*>& Entries) {
  beginResetModel();
  FNameKeys.reset();
  FRows.clear();
  FRows.reserve(Entries.size());
  for (TColumnKeys& keys : FColumnKeys) keys = {};
  for (std::vector<QCollatorSortKey>& keys : FKeys) keys.clear();
  for (std::vector<int>& ranks : FKeyRanks) ranks.clear();
  // The names' keys, while the window goes on to show the rows.
  std::vector<QString> names;
  names.reserve(Entries.size());
  for (TTurbineInfo* entry : Entries) {
    const int slot = static_cast<int>(FRows.size());
    FRows.push_back(MakeRow(entry, slot, slot));
    names.push_back(ToQString(entry->Name()));
  }
  FSlots = static_cast<int>(FRows.size());
  if (!FRows.empty()) FNameKeys = std::make_unique<TSortKeyJob>(std::move(names), NumericCollator());
  endResetModel();
}

void TEntryTableModel::AddEntry(TTurbineInfo* Item) {
  const int row = rowCount();
  beginInsertRows(QModelIndex(), row, row);
  FRows.push_back(MakeRow(Item, FSlots++, -1));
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
  TRow& row = FRows[static_cast<size_t>(Row)];
  row.NameKeyIndex = -1;
  ReadSortValues(row);
  Forget(row, 0, 6);
  Q_EMIT dataChanged(index(Row, 0), index(Row, 6));
}

void TEntryTableModel::UpdateMinMax(int Row) {
  if (Row < 0 || Row >= rowCount()) return;
  Forget(FRows[static_cast<size_t>(Row)], 7, 8);
  Q_EMIT dataChanged(index(Row, 7), index(Row, 8));
}

TTurbineInfo* TEntryTableModel::EntryAt(int Row) const {
  return Row >= 0 && Row < rowCount() ? FRows[static_cast<size_t>(Row)].Entry : nullptr;
}

int TEntryTableModel::RowOf(const TTurbineInfo* Item) const {
  const auto found =
      std::find_if(FRows.begin(), FRows.end(),
                   [Item](const TRow& R) { return R.Entry == Item; });
  return found == FRows.end() ? -1 : static_cast<int>(found - FRows.begin());
}

QString TEntryTableModel::CellText(int Row, int Column) const {
  if (Row < 0 || Row >= rowCount() || Column < 0 || Column >= kColumnCount) return {};
  return ShownText(FRows[static_cast<size_t>(Row)], Column);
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
  TColumnKeys& keys = FColumnKeys[c];
  const auto slots = static_cast<size_t>(FSlots);
  keys.Made.resize(slots, false);
  if (SortsAsText(Column)) {
    keys.Folded.resize(slots);
    keys.Unfolded.resize(slots);
    std::unordered_map<uint64_t, QString> heights;  // the hub heights' texts, by the number's bits
    for (const TRow& row : FRows) {
      const auto slot = static_cast<size_t>(row.Slot);
      if (keys.Made[slot]) continue;
      keys.Made[slot] = true;
      const auto fold = [&](std::u16string_view Text) {
        std::string folded(Text.size(), '\0');
        bool ascii = true;
        for (size_t i = 0; i < Text.size() && ascii; ++i) {
          const char16_t u = Text[i];
          ascii = u < 0x80;
          folded[i] = static_cast<char>(u >= u'A' && u <= u'Z' ? u - u'A' + u'a' : u);
        }
        keys.Folded[slot].reset();
        keys.Unfolded[slot] = QString();
        if (ascii)
          keys.Folded[slot] = std::move(folded);
        else
          keys.Unfolded[slot] = ToQString(Text);
      };
      if (Column == 3) {
        const double metres = row.HubHeight;
        // By the number's bits: -0 and 0 keep texts of their own.
        auto [text, added] = heights.try_emplace(std::bit_cast<uint64_t>(metres));
        if (added) text->second = HubHeightText(metres);
        fold(View(text->second));
      } else {
        WithEntryText(*row.Entry, Column, fold);
      }
    }
    return;
  }
  if (Column == kNameColumn) WaitForNameKeys();
  if (Column >= 6) keys.Numbers.resize(slots);  // the other columns have none
  keys.KeyIndex.resize(slots, -1);
  // A row with a number sorts by it, never by its text. Equal texts share
  // one key: the kind and spectrum columns hold a few texts in all.
  std::unordered_map<std::u16string, int, TTextHash, std::equal_to<>> made;  // where a text's key stands in FKeys[c]
  const auto keyOf = [&](std::u16string_view Text) {
    auto found = made.find(Text);
    if (found == made.end()) {
      found = made.emplace(std::u16string(Text), static_cast<int>(FKeys[c].size())).first;
      FKeys[c].push_back(NumericCollator().sortKey(ToQString(Text)));
    }
    return found->second;
  };
  std::map<int, int> variantKeys;  // the kind -> where its text's key stands in FKeys[c]
  for (const TRow& row : FRows) {
    const auto slot = static_cast<size_t>(row.Slot);
    if (keys.Made[slot]) continue;
    keys.Made[slot] = true;
    if (!keys.Numbers.empty()) keys.Numbers[slot].reset();
    keys.KeyIndex[slot] = -1;
    if (Column == 6) {
      keys.Numbers[slot] = row.Modified;
    } else if (Column == 4 || Column == 5) {
      // The text follows from the kind of entry, or of spectrum.
      const int variant = Column == 4 ? row.Kind : static_cast<int>(row.Octave);
      auto [index, added] = variantKeys.try_emplace(variant, -1);
      if (added)
        WithEntryText(*row.Entry, Column, [&](std::u16string_view Text) { index->second = keyOf(Text); });
      keys.KeyIndex[slot] = index->second;
    } else if (Column >= 7) {
      const auto [min, max] = MinMax(*row.Entry);
      const double level = Column == 7 ? min : max;
      if (level != kNoValue)
        keys.Numbers[slot] = level;
      else
        keys.KeyIndex[slot] = keyOf(View(LevelText(level)));
    } else if (!HasNameKey(Column, row)) {
      WithEntryText(*row.Entry, Column, [&](std::u16string_view Text) { keys.KeyIndex[slot] = keyOf(Text); });
    }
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
  return FKeys[c][static_cast<size_t>(FColumnKeys[c].KeyIndex[static_cast<size_t>(Row.Slot)])];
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
    const QString* Text;        // where it is not
    int From;
    uint32_t Size;  // of Folded
  };
  const TColumnKeys& keys = FColumnKeys[c];
  std::vector<TItem> items;
  items.reserve(FRows.size());
  for (size_t i = 0; i < FRows.size(); ++i) {
    const auto slot = static_cast<size_t>(FRows[i].Slot);
    const std::string* folded = keys.Folded[slot] ? &*keys.Folded[slot] : nullptr;
    uint64_t prefix = 0;
    for (size_t b = 0; b < 8; ++b)
      prefix = prefix << 8 | (folded != nullptr && b < folded->size()
                                  ? static_cast<unsigned char>((*folded)[b])
                                  : 0u);
    items.push_back({prefix, folded, &keys.Unfolded[slot], static_cast<int>(i),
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
  const TColumnKeys& keys = FColumnKeys[c];
  for (size_t i = 0; i < FRows.size(); ++i) {
    const TRow& row = FRows[i];
    const auto slot = static_cast<size_t>(row.Slot);
    const int from = static_cast<int>(i);
    if (!keys.Numbers.empty() && keys.Numbers[slot]) {
      numbered.push_back({*keys.Numbers[slot], from});
      continue;
    }
    const int rank =
        HasNameKey(Column, row) ? -1 : FKeyRanks[c][static_cast<size_t>(keys.KeyIndex[slot])];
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
  std::vector<TRow> sorted;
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
