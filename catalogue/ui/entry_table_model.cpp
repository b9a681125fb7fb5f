#include "catalogue/ui/entry_table_model.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <algorithm>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_info.h"
#include "common/qt_text/qt_text.h"

namespace {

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

QString LevelText(double Value) {
  return Value == kNoValue ? QStringLiteral("--") : QString::asprintf("%.1f", Value);
}

}  // namespace

TEntryTableModel::TEntryTableModel(QObject* Parent) : QAbstractTableModel(Parent) {}

std::unique_ptr<TEntryTableModel::TRow> TEntryTableModel::MakeRow(TTurbineInfo* Item) {
  auto row = std::make_unique<TRow>();
  row->Entry = Item;
  FillTexts(*row);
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

void TEntryTableModel::FillTexts(TRow& Row) {
  for (int c = 0; c <= 6; ++c) {
    Row.Texts[c] = ColumnText(*Row.Entry, c);
    Row.Keys[c].reset();
    Row.Folded[c].reset();
    Row.FoldedMade[c] = false;
  }
  Row.Numbers[6] = Row.Entry->Modified();
}

void TEntryTableModel::FillMinMax(TRow& Row) {
  double min = kNoValue;
  double max = kNoValue;
  Row.Entry->getMinMaxResults(min, max);
  const double values[2] = {min, max};
  for (int i = 0; i < 2; ++i) {
    Row.Texts[7 + i] = LevelText(values[i]);
    Row.Keys[7 + i].reset();
    Row.Numbers[7 + i] = values[i] == kNoValue ? std::nullopt : std::optional<double>(values[i]);
  }
}

void TEntryTableModel::SetEntries(const std::vector<TTurbineInfo*>& Entries) {
  beginResetModel();
  FRows.clear();
  FRows.reserve(Entries.size());
  for (TTurbineInfo* entry : Entries) FRows.push_back(MakeRow(entry));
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
  for (const std::unique_ptr<TRow>& row : FRows)
    if (!row->Keys[c]) row->Keys[c] = NumericCollator().sortKey(row->Texts[c]);
}

bool TEntryTableModel::Less(int Column, const TRow& A, const TRow& B) const {
  const auto c = static_cast<size_t>(Column);
  if (SortsAsText(Column)) {
    if (A.Folded[c] && B.Folded[c]) return *A.Folded[c] < *B.Folded[c];
    return A.Texts[c].compare(B.Texts[c], Qt::CaseInsensitive) < 0;
  }
  const std::optional<double>& a = A.Numbers[c];
  const std::optional<double>& b = B.Numbers[c];
  if (a && b) return *a < *b;
  if (a.has_value() != b.has_value()) return a.has_value();  // numbers before texts like "--"
  return A.Keys[c]->compare(*B.Keys[c]) < 0;
}

void TEntryTableModel::sort(int Column, Qt::SortOrder Order) {
  if (Column < 0 || Column >= kColumnCount) return;
  Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  MakeKeys(Column);
  // The rows in their present order with where each stood.
  struct TPlace {
    const TRow* Row;
    int From;
  };
  std::vector<TPlace> places;
  places.reserve(FRows.size());
  for (size_t i = 0; i < FRows.size(); ++i) places.push_back({FRows[i].get(), static_cast<int>(i)});
  const auto less = [this, Column](const TPlace& A, const TPlace& B) {
    return Less(Column, *A.Row, *B.Row);
  };
  if (Order == Qt::AscendingOrder)
    std::stable_sort(places.begin(), places.end(), less);
  else
    std::stable_sort(places.begin(), places.end(),
                     [&less](const TPlace& A, const TPlace& B) { return less(B, A); });

  std::vector<std::unique_ptr<TRow>> sorted;
  sorted.reserve(FRows.size());
  std::vector<int> newRowOf(FRows.size());
  for (size_t i = 0; i < places.size(); ++i) {
    const auto from = static_cast<size_t>(places[i].From);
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
  Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
