#include "catalogue/ui/entry_list.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>
#include <cmath>

TEntryList::TEntryList(QWidget* Parent) : QTableView(Parent), FModel(new TEntryTableModel(this)) {
  FModel->SetTitles({tr("名称"), tr("制造商"), tr("类型"), tr("高度 [米]"),
                     tr("类型", "kind of entry"), tr("倍频程 风格"), tr("输入日期"),
                     tr("Lw最小[dB(A)]"), tr("Lw最大[dB(A)]")});
  setModel(FModel);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  // Several rows for the comparison: Ctrl- and Shift-click add to the
  // selection without changing the entry shown.
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  verticalHeader()->hide();
  setWordWrap(false);
  // The columns share the width exactly (up to rounding), so the list never
  // needs to scroll sideways.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  horizontalHeader()->setSortIndicatorShown(true);
  horizontalHeader()->setSortIndicator(kFirstSortColumn, Qt::AscendingOrder);
  horizontalHeader()->setSectionsClickable(true);
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TEntryList::SortByColumn);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& Current, const QModelIndex& Previous) {
            if (FProgramChanges == 0 && Current.row() != Previous.row())
              Q_EMIT RowChosen(Current.row());
          });
}

void TEntryList::SetEntries(const std::vector<TTurbineInfo*>& Entries) {
  ByProgram([&] { FModel->SetEntries(Entries); });
}

void TEntryList::AddEntry(TTurbineInfo* Item) {
  ByProgram([&] { FModel->AddEntry(Item); });
}

void TEntryList::RemoveRow(int Row) {
  ByProgram([&] { FModel->RemoveRow(Row); });
}

void TEntryList::SetCurrentRow(int Row) {
  ByProgram([&] { setCurrentIndex(FModel->index(Row, 0)); });
  if (currentIndex().isValid()) scrollTo(currentIndex());
}

std::vector<TTurbineInfo*> TEntryList::SelectedEntries() const {
  std::vector<TTurbineInfo*> entries;
  for (int r = 0; r < RowCount(); ++r)
    if (selectionModel()->isRowSelected(r, QModelIndex())) entries.push_back(EntryAt(r));
  if (entries.empty() && EntryAt(CurrentRow()) != nullptr) entries.push_back(EntryAt(CurrentRow()));
  return entries;
}

void TEntryList::mousePressEvent(QMouseEvent* Event) {
  const Qt::KeyboardModifiers extend =
      Event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
  if (extend == Qt::NoModifier || !currentIndex().isValid()) {
    QTableView::mousePressEvent(Event);
    return;
  }
  // The click selects as usual; the current row (the entry shown) is put
  // back without touching the selection.
  const QModelIndex current = currentIndex();
  ByProgram([&] {
    QTableView::mousePressEvent(Event);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
  });
}

QItemSelectionModel::SelectionFlags TEntryList::selectionCommand(const QModelIndex& Index,
                                                                 const QEvent* Event) const {
  if (Event == nullptr) return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
  return QTableView::selectionCommand(Index, Event);
}

void TEntryList::Clear() {
  ByProgram([&] { FModel->SetEntries({}); });
  // The rows to come stand in catalogue order: no column's order is shown.
  horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void TEntryList::SortByColumn(int Column) {
  ByProgram([&] { FModel->sort(Column, horizontalHeader()->sortIndicatorOrder()); });
  Q_EMIT Sorted();
}

void TEntryList::resizeEvent(QResizeEvent* Event) {
  QTableView::resizeEvent(Event);
  // Every column gets an equal share of the list's width.
  const int width = static_cast<int>(std::lround(viewport()->width() / double(kColumnCount)));
  for (int c = 0; c < kColumnCount; ++c) setColumnWidth(c, width);
  // The current entry stays in view: a row made current while the list was
  // hidden or smaller (the catalogue opened at start) is scrolled to now.
  if (currentIndex().isValid()) scrollTo(currentIndex());
}

bool TEntryList::viewportEvent(QEvent* Event) {
  if (Event->type() != QEvent::ToolTip) return QTableView::viewportEvent(Event);
  // A text the column cuts off shows in full as the cell's tooltip.
  auto* help = static_cast<QHelpEvent*>(Event);
  const QModelIndex index = indexAt(help->pos());
  const QString cut = index.isValid() ? CutText(index.row(), index.column()) : QString();
  if (!cut.isEmpty())
    QToolTip::showText(help->globalPos(), cut, viewport(), visualRect(index));
  else
    QToolTip::hideText();
  return true;
}

QString TEntryList::CutText(int Row, int Column) const {
  const QModelIndex index = FModel->index(Row, Column);
  const QString text = index.data().toString();
  // The cell's text margins, as the style draws them on either side.
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  return fontMetrics().horizontalAdvance(text) + margin > columnWidth(Column) ? text : QString();
}

void TEntryList::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Delete) {
    Q_EMIT DeletePressed();
    return;
  }
  QTableView::keyPressEvent(Event);
}
