#include "catalogue/ui/entry_list.h"

#include <QCollator>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <cmath>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_info.h"
#include "common/qt_text/qt_text.h"

namespace {

const int kEntryRole = Qt::UserRole + 1;  // the TTurbineInfo* of the row
const int kSortRole = Qt::UserRole + 2;   // number or date that a column sorts by

// Columns that sort as text ignoring letter case; the others detect numbers
// and dates.
bool SortsAsText(int Column) {
  return Column >= 1 && Column <= 3;
}

class TEntryItem : public QTableWidgetItem {
 public:
  using QTableWidgetItem::QTableWidgetItem;
  bool operator<(const QTableWidgetItem& Other) const override {
    const int column = this->column();
    if (!SortsAsText(column)) {
      const QVariant a = data(kSortRole);
      const QVariant b = Other.data(kSortRole);
      if (a.isValid() && b.isValid()) return a.toDouble() < b.toDouble();
      if (a.isValid() != b.isValid()) return a.isValid();  // numbers before texts like "--"
    }
    // Manufacturer, type and hub height compare as plain text ignoring case
    // ("100" before "80"); the other columns read digit runs as numbers.
    if (SortsAsText(column)) return text().compare(Other.text(), Qt::CaseInsensitive) < 0;
    static const QCollator collator = [] {
      QCollator c;
      c.setCaseSensitivity(Qt::CaseInsensitive);
      c.setNumericMode(true);
      return c;
    }();
    return collator.compare(text(), Other.text()) < 0;
  }
};

QDate ToQDate(TDateTime Value) {
  const TDateParts d = DecodeDate(Value);
  return QDate(d.Year, d.Month, d.Day);
}

QString LevelText(double Value) {
  return Value == kNoValue ? QStringLiteral("--") : QString::asprintf("%.1f", Value);
}

}  // namespace

TEntryList::TEntryList(QWidget* Parent) : QTableWidget(0, kColumnCount, Parent) {
  setHorizontalHeaderLabels({tr("名称"), tr("制造商"), tr("类型"), tr("高度 [米]"),
                             tr("类型", "kind of entry"), tr("倍频程 风格"), tr("输入日期"),
                             tr("Lw最小[dB(A)]"), tr("Lw最大[dB(A)]")});
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->hide();
  setWordWrap(false);
  // The columns share the width exactly (up to rounding), so the list never
  // needs to scroll sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(kFirstSortColumn, Qt::AscendingOrder);
  horizontalHeader()->setSectionsClickable(true);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TEntryList::SortByColumn);
}

QString TEntryList::ColumnText(const TTurbineInfo& Item, int Column) {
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

void TEntryList::AddEntry(TTurbineInfo* Item) {
  const int row = rowCount();
  insertRow(row);
  for (int c = 0; c < kColumnCount; ++c) setItem(row, c, new TEntryItem);
  item(row, 0)->setData(kEntryRole, QVariant::fromValue(static_cast<void*>(Item)));
  UpdateTexts(row);
  UpdateMinMax(row);
}

void TEntryList::UpdateTexts(int Row) {
  const TTurbineInfo* entry = EntryAt(Row);
  if (entry == nullptr) return;
  for (int c = 0; c <= 6; ++c) {
    QTableWidgetItem* cell = item(Row, c);
    cell->setText(ColumnText(*entry, c));
    const bool right = c == 3;
    cell->setTextAlignment(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
  }
  item(Row, 6)->setData(kSortRole, entry->Modified());
}

void TEntryList::UpdateMinMax(int Row) {
  const TTurbineInfo* entry = EntryAt(Row);
  if (entry == nullptr) return;
  double min = kNoValue;
  double max = kNoValue;
  entry->getMinMaxResults(min, max);
  const double values[2] = {min, max};
  for (int i = 0; i < 2; ++i) {
    QTableWidgetItem* cell = item(Row, 7 + i);
    cell->setText(LevelText(values[i]));
    cell->setTextAlignment(Qt::AlignVCenter | Qt::AlignRight);
    cell->setData(kSortRole, values[i] == kNoValue ? QVariant() : QVariant(values[i]));
  }
}

TTurbineInfo* TEntryList::EntryAt(int Row) const {
  const QTableWidgetItem* cell = item(Row, 0);
  return cell != nullptr ? static_cast<TTurbineInfo*>(cell->data(kEntryRole).value<void*>())
                         : nullptr;
}

int TEntryList::RowOf(const TTurbineInfo* Item) const {
  for (int r = 0; r < rowCount(); ++r)
    if (EntryAt(r) == Item) return r;
  return -1;
}

void TEntryList::Clear() {
  setRowCount(0);
  // The rows to come stand in catalogue order: no column's order is shown.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void TEntryList::SortByColumn(int Column) {
  const Qt::SortOrder order = horizontalHeader()->sortIndicatorOrder();
  sortItems(Column, order);
  emit Sorted();
}

void TEntryList::resizeEvent(QResizeEvent* Event) {
  QTableWidget::resizeEvent(Event);
  // Every column gets an equal share of the list's width.
  const int width = static_cast<int>(std::lround(viewport()->width() / double(kColumnCount)));
  for (int c = 0; c < kColumnCount; ++c) setColumnWidth(c, width);
}

void TEntryList::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Delete) {
    emit DeletePressed();
    return;
  }
  QTableWidget::keyPressEvent(Event);
}
