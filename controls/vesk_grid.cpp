/*
 * Runs a table whose cells can have an edit link that supplies the editor, checks the text and
 * formats it. Typed, pasted and cleared texts go through StoreCellText cell by cell and end in
 * FinishAction, which renews the error display and emits one CellsChanged. The selection model
 * asks SelectCell or SelectBlock before it moves, which keeps the user from walking away from an
 * invalid cell. Differing flags and registered texts are kept in tables of their own, by column
 * and then row. StartRegisteringModifications has to run before CellModified is asked.
 */
#include "controls/vesk_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "controls/component_validator.h"
#include "controls/component_visualizer.h"
#include "controls/validate_edit.h"

namespace {

const char* const kNotPreparedText =
    "Programmer Error: grid not properly prepared to register modifications";
// Registered text of a cell whose differing objects were given one value:
// no cell text equals it, so the cell counts as modified from then on.
const char* const kModifiedMark = "!mod!";
// Cell size of a new grid, as the grids of the pages start.
constexpr int kInitialColCount = 5;
constexpr int kInitialRowCount = 5;
// Pixels above and below the text of a row.
constexpr int kRowPadding = 6;

// Paints every cell with the grid's colours and opens the links' edits.
class TveskGridDelegate : public QStyledItemDelegate {
 public:
  explicit TveskGridDelegate(TveskGrid* Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}

  // A cell without a link gets a plain line edit, frameless so that it fits into the cell.
  QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem&,
                        const QModelIndex& Index) const override {
    if (TveskGridEditLink* Link = FGrid->GetCellEditLink(Index.column(), Index.row())) {
      return Link->CreateEditor(Parent);
    }
    auto* Edit = new QLineEdit(Parent);
    Edit->setFrame(false);
    return Edit;
  }

  void setEditorData(QWidget* Editor, const QModelIndex& Index) const override {
    const QString Text = FGrid->Cells(Index.column(), Index.row());
    if (TveskGridEditLink* Link = FGrid->GetCellEditLink(Index.column(), Index.row())) {
      // The link is asked for anew on each call, so make sure that Editor is its current control
      // before writing through it.
      if (Link->GetEditControl() == Editor) {
        // The settings go in before the text, so that the text enters an edit already prepared for
        // this cell.
        Link->SetProperties();
        Link->SetEditorValue(Text);
        return;
      }
    }
    if (auto* Edit = qobject_cast<QLineEdit*>(Editor)) Edit->setText(Text);
  }

  // Writes through the grid and not the model, so that OnCellValidate, OnEditCellDone and
  // CellsChanged run. An invalid text is stored too; the cell then shows the error colour and
  // holds the selection.
  void setModelData(QWidget* Editor, QAbstractItemModel*, const QModelIndex& Index) const override {
    const int Col = Index.column();
    const int Row = Index.row();
    if (TveskGridEditLink* Link = FGrid->GetCellEditLink(Col, Row)) {
      if (TValidateEdit* Edit = Link->GetEditControl(); Edit == Editor) {
        // The edit is left now: a valid number takes its canonical form.
        Edit->ExitField();
        // An editor left empty means no value: the cell gets its empty text.
        QString Text = Link->GetEditorValue();
        if (Text.isEmpty()) Text = Link->EmptyText();
        FGrid->CommitCellText(Col, Row, Text);
        return;
      }
    }
    if (auto* Edit = qobject_cast<QLineEdit*>(Editor))
      FGrid->CommitCellText(Col, Row, Edit->text());
  }

  bool helpEvent(QHelpEvent* Event, QAbstractItemView* View, const QStyleOptionViewItem& Option,
                 const QModelIndex& Index) override {
    // A hint of the grid goes before a cell's own tool tip, which the base class would show.
    if (Event->type() == QEvent::ToolTip && !FGrid->Hint().isEmpty()) {
      QToolTip::showText(Event->globalPos(), FGrid->Hint(), View);
      return true;
    }
    return QStyledItemDelegate::helpEvent(Event, View, Option, Index);
  }

 protected:
  // Runs whenever a cell is painted, and through CellBackground it calls the OnCanEditCell and
  // OnGetEditLink handlers and the link's IsValid. Keep those quick and free of side effects.
  void initStyleOption(QStyleOptionViewItem* Option, const QModelIndex& Index) const override {
    QStyledItemDelegate::initStyleOption(Option, Index);
    const int Col = Index.column();
    const int Row = Index.row();
    // Colours set on the item itself win over the grid's.
    if (!Index.data(Qt::BackgroundRole).isValid()) {
      Option->backgroundBrush = FGrid->CellBackground(Col, Row);
    }
    if (!Index.data(Qt::ForegroundRole).isValid()) {
      const QColor Text = FGrid->CellTextColor(Col, Row);
      Option->palette.setColor(QPalette::Text, Text);
      if (FGrid->DifferentValues(Col, Row)) {
        // Hidden also while selected.
        Option->palette.setColor(QPalette::HighlightedText,
                                 Option->palette.color(QPalette::Highlight));
      }
    }
    if (!Index.data(Qt::TextAlignmentRole).isValid()) {
      Option->displayAlignment = FGrid->CellAlignment(Col, Row);
    }
  }

 private:
  TveskGrid* FGrid;
};

// Every move of the current cell and every selection asks the grid first.
class TveskGridSelectionModel : public QItemSelectionModel {
 public:
  TveskGridSelectionModel(QAbstractItemModel* Model, TveskGrid* Grid)
      : QItemSelectionModel(Model, Grid), FGrid(Grid) {}

  // An invalid index, which clears the current cell, and the cell that is already current pass
  // without asking the grid.
  void setCurrentIndex(const QModelIndex& Index, SelectionFlags Command) override {
    QModelIndex Target = Index;
    if (Target.isValid() && Target != currentIndex()) {
      // Without a current cell the view starts at the top left, which is
      // a fixed cell; start at the first cell that can be selected.
      if (!currentIndex().isValid() && FGrid->IsFixedCell(Target.column(), Target.row())) {
        // With one fixed row and one fixed column, a start at row 0, column 0 becomes row 1,
        // column 1. If there is no such cell, nothing becomes current.
        Target = model()->index(FGrid->FixedRows(), FGrid->FixedCols());
        if (!Target.isValid()) return;
      }
      if (!FGrid->SelectCell(Target.column(), Target.row())) return;
    }
    QItemSelectionModel::setCurrentIndex(Target, Command);
    // The command did not select anything, so the replacement cell is selected here. The base
    // class is called directly because SelectCell has already agreed.
    if (Target != Index && (Command & (Select | Toggle)) == 0) {
      QItemSelectionModel::select(Target, ClearAndSelect);
    }
  }

  void select(const QItemSelection& Selection, SelectionFlags Command) override {
    // Only commands that add to the selection are asked about; clearing and deselecting always go
    // through.
    if (Command & (Select | Toggle)) {
      const QModelIndexList Indexes = Selection.indexes();
      if (Indexes.size() == 1) {
        const QModelIndex& Index = Indexes.front();
        // Selecting the current cell again is no move, so it is allowed even while the grid has an
        // invalid cell.
        if (Index != currentIndex() && !FGrid->SelectCell(Index.column(), Index.row())) return;
      } else {
        // A block reaching into the fixed cells (select all, shift-arrows
        // up to the header) keeps the part that can be selected.
        const QItemSelection Cells = FGrid->WithoutFixedCells(Selection);
        // On a refusal the old selection stays as it was.
        if (Cells.isEmpty() || !FGrid->SelectBlock(Cells)) return;
        QItemSelectionModel::select(Cells, Command);
        return;
      }
    }
    QItemSelectionModel::select(Selection, Command);
  }

  using QItemSelectionModel::select;

 private:
  TveskGrid* FGrid;
};

}  // namespace

TveskGrid::TveskGrid(QWidget* AOwner) : QTableWidget(AOwner) {
  QItemSelectionModel* Old = selectionModel();
  setSelectionModel(new TveskGridSelectionModel(model(), this));
  // setSelectionModel does not delete the model it replaces, so the old one is deleted here, after
  // the new one is in place.
  delete Old;
  setItemDelegate(new TveskGridDelegate(this));
  // The fixed rows and columns are cells of their own.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Blocks of cells, for copying and clearing.
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(true);
  setWordWrap(false);
  SetDefaultRowHeight(fontMetrics().height() + kRowPadding);
  // Has to be read before the first error changes the highlight colour, because NoInvalidCell goes
  // back to this value.
  FOrgSelectionColor = palette().color(QPalette::Active, QPalette::Highlight);
  FReadOnlyColor = ComponentVisualizer().ReadOnlyColor();
  SetColCount(kInitialColCount);
  SetRowCount(kInitialRowCount);
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
    if (OnColWidthsChanged) OnColWidthsChanged();
  });
  // The application's signal is used because the focus also moves between the grid and its cell
  // editor; it names both widgets, so FocusChanged can tell that move from leaving.
  connect(qApp, &QApplication::focusChanged, this, &TveskGrid::FocusChanged);
}

TveskGrid::~TveskGrid() {
  // Stops IsCellValid from asking for edit links and ResetDifferentValues from touching the
  // viewport.
  FDestroying = true;
  // The base destructor may move the focus; this part is gone by then.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  ResetDifferentValues();
}

void TveskGrid::SetColCount(int Value) {
  setColumnCount(std::max(Value, 0));
}

void TveskGrid::SetRowCount(int Value) {
  setRowCount(std::max(Value, 0));
}

// Only the count changes: the cells stay where they are, but they can no longer be selected or
// edited and their links are not checked.
void TveskGrid::SetFixedCols(int Value) {
  FFixedCols = std::max(Value, 0);
  viewport()->update();
}

void TveskGrid::SetFixedRows(int Value) {
  FFixedRows = std::max(Value, 0);
  viewport()->update();
}

int TveskGrid::DefaultRowHeight() const {
  return verticalHeader()->defaultSectionSize();
}

void TveskGrid::SetDefaultRowHeight(int Value) {
  // The minimum is lowered where needed and never raised: with a minimum of 20, a Value of 16
  // makes it 16 and a Value of 30 leaves it at 20.
  verticalHeader()->setMinimumSectionSize(std::min(Value, verticalHeader()->minimumSectionSize()));
  verticalHeader()->setDefaultSectionSize(Value);
}

// The column comes first here, the row in Qt's own method. The selection model may refuse the move
// or end it elsewhere, so the result is read back from the current cell.
bool TveskGrid::SetCurrentCell(int ACol, int ARow) {
  setCurrentCell(ARow, ACol);
  return currentColumn() == ACol && currentRow() == ARow;
}

bool TveskGrid::CanEditCell(int ACol, int ARow) const {
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return false;
  if (IsFixedCell(ACol, ARow) || !FEditing || !isEnabled()) return false;
  // Asked last, so the handler only sees cells that exist and are not fixed. Without a handler
  // every such cell can be edited.
  return !OnCanEditCell || OnCanEditCell(ACol, ARow);
}

// Links are not stored here, so the handler runs on every request. While a cell is being edited it
// has to return the same link, or the delegate no longer recognizes the editor as that link's
// control.
TveskGridEditLink* TveskGrid::GetCellEditLink(int ACol, int ARow) const {
  return OnGetEditLink ? OnGetEditLink(ACol, ARow) : nullptr;
}

bool TveskGrid::IsCellValid(int ACol, int ARow) {
  QString ErrorStr;
  return IsCellValid(ACol, ARow, ErrorStr);
}

// Fixed cells and cells without a link are valid whatever they hold. If the link has limits, the
// reason shows them around the word for value, as in "0 <= 值 <= 10"; otherwise it is a general
// text.
bool TveskGrid::IsCellValid(int ACol, int ARow, QString& ErrorStr) {
  ErrorStr.clear();
  if (FDestroying || IsFixedCell(ACol, ARow)) return true;
  TveskGridEditLink* Link = GetCellEditLink(ACol, ARow);
  if (Link == nullptr) return true;
  const QString Text = Cells(ACol, ARow);
  if (Link->IsValid(Text)) return true;
  QString Min;
  QString Max;
  if (Link->Limits(&Min, &Max)) {
    const QString Between = QStringLiteral(" <= ") + tr("值") + QStringLiteral(" <= ");
    ErrorStr = Min + Between + Max;
  } else {
    ErrorStr = tr("值无效");
  }
  return false;
}

// Searches column by column, so an error at the bottom of column 0 is reported before one at the
// top of column 1. ACol and ARow are left untouched when nothing is found.
bool TveskGrid::FirstInvalidCell(int& ACol, int& ARow, QString& ErrorStr) {
  for (int Col = 0; Col < ColCount(); ++Col) {
    for (int Row = 0; Row < RowCount(); ++Row) {
      if (!IsCellValid(Col, Row, ErrorStr)) {
        ACol = Col;
        ARow = Row;
        return true;
      }
    }
  }
  return false;
}

bool TveskGrid::IsValid() {
  int Col = 0;
  int Row = 0;
  QString ErrorStr;
  return !FirstInvalidCell(Col, Row, ErrorStr);
}

QString TveskGrid::Cells(int ACol, int ARow) const {
  const QTableWidgetItem* Item = item(ARow, ACol);
  // A cell that was never written has no item and reads as empty text.
  return Item != nullptr ? Item->text() : QString();
}

void TveskGrid::SetBaseCell(int ACol, int ARow, const QString& Value) {
  // Texts for cells outside the grid are dropped without a message.
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount()) return;
  QTableWidgetItem* Item = item(ARow, ACol);
  if (Item == nullptr) {
    Item = new QTableWidgetItem(Value);
    // The table takes ownership of the item.
    setItem(ARow, ACol, Item);
  } else {
    Item->setText(Value);
  }
}

void TveskGrid::SetCells(int ACol, int ARow, const QString& Value) {
  QString Text = Value;
  if (!IsFixedCell(ACol, ARow)) {
    TveskGridEditLink* Link = GetCellEditLink(ACol, ARow);
    // A text the link refuses leaves the old one in the cell, unlike a pasted text, which is
    // stored as it is. Setting a cell this way calls no edit handler and emits no CellsChanged.
    if (Link != nullptr && !Link->Reformat(Text)) return;
  }
  SetBaseCell(ACol, ARow, Text);
}

// A double link reads the text by its own rules; without one, a text that is no number gives 0.
double TveskGrid::Floats(int ACol, int ARow) const {
  if (auto* Double = qobject_cast<TveskGridDoubleEdit*>(GetCellEditLink(ACol, ARow))) {
    return Double->StringToDouble(Cells(ACol, ARow));
  }
  double Value = 0;
  return ParseDouble(Cells(ACol, ARow), &Value) ? Value : 0.0;
}

void TveskGrid::SetFloats(int ACol, int ARow, double Value) {
  if (auto* Double = qobject_cast<TveskGridDoubleEdit*>(GetCellEditLink(ACol, ARow))) {
    // The link writes the number so that its text follows the cell's format; SetCells then still
    // passes it through Reformat.
    SetCells(ACol, ARow, Double->DoubleToString(Value));
  } else {
    SetCells(ACol, ARow, FormatGeneral(Value));
  }
}

int32_t TveskGrid::Ints(int ACol, int ARow) const {
  if (auto* Integer = qobject_cast<TveskGridIntegerEdit*>(GetCellEditLink(ACol, ARow))) {
    return Integer->StringToInteger(Cells(ACol, ARow));
  }
  int32_t Value = 0;
  return ParseInteger(Cells(ACol, ARow), &Value) ? Value : 0;
}

void TveskGrid::SetInts(int ACol, int ARow, int32_t Value) {
  if (auto* Integer = qobject_cast<TveskGridIntegerEdit*>(GetCellEditLink(ACol, ARow))) {
    SetCells(ACol, ARow, Integer->IntegerToString(Value));
  } else {
    SetCells(ACol, ARow, QString::number(Value));
  }
}

bool TveskGrid::DifferentValues(int ACol, int ARow) const {
  // Cells beyond the table of flags do not differ; the table is empty until SetDifferentValues
  // first makes it grow.
  if (ACol < 0 || ARow < 0 || ACol >= FDifCols || ARow >= FDifRows) return false;
  return FDifferentValues[ACol][ARow];
}

// Switches multi-edit mode on even when Value is false, so callers that must not do that check
// FMultiEditMode first.
void TveskGrid::SetDifferentValues(int ACol, int ARow, bool Value) {
  FMultiEditMode = true;
  if (ACol >= FDifCols || ARow >= FDifRows) {
    // The table grows to the grid's size, never shrinks.
    FDifCols = std::max(FDifCols, ColCount());
    FDifRows = std::max(FDifRows, RowCount());
    FDifferentValues.resize(FDifCols);
    // Runs over the old columns as well as the new ones, because the number of rows may have grown
    // too.
    for (std::vector<bool>& Column : FDifferentValues) Column.resize(FDifRows, false);
  }
  // A cell beyond the grid has no flag to store.
  if (ACol < 0 || ARow < 0 || ACol >= FDifCols || ARow >= FDifRows) return;
  // A flag going from on to off means the objects were given one value. If "5" was registered and
  // "5" is entered again, the text is the same, but the mark still makes CellModified return true.
  if (FDifferentValues[ACol][ARow] && !Value && ACol < FOrigCols && ARow < FOrigRows) {
    FOriginalValues[ACol * FOrigRows + ARow] = QString::fromUtf8(kModifiedMark);
  }
  FDifferentValues[ACol][ARow] = Value;
  viewport()->update();
}

void TveskGrid::AddMultiEditValue(int ACol, int ARow, const QString& AValue) {
  // Once a cell differs it stays so, whatever values are added later; the cell's own text has to
  // be set before the first call.
  SetDifferentValues(ACol, ARow, DifferentValues(ACol, ARow) || AValue != Cells(ACol, ARow));
}

void TveskGrid::AddMultiEditValue(int ACol, int ARow, int32_t AValue) {
  SetDifferentValues(ACol, ARow, DifferentValues(ACol, ARow) || AValue != Ints(ACol, ARow));
}

void TveskGrid::AddMultiEditValue(int ACol, int ARow, double AValue) {
  SetDifferentValues(
      ACol, ARow,
      DifferentValues(ACol, ARow) || std::fabs(AValue - Floats(ACol, ARow)) > kDoubleTolerance);
}

void TveskGrid::ResetDifferentValues() {
  FMultiEditMode = false;
  // CellBackground takes a size of zero as the sign that the difference colour is no longer
  // needed.
  FDifCols = 0;
  FDifRows = 0;
  FDifferentValues.clear();
  if (!FDestroying) viewport()->update();
}

// Takes a copy of the texts as they are now, so call it once the cells are filled. Calling it
// again starts afresh and drops the modified marks.
void TveskGrid::StartRegisteringModifications() {
  FOrigCols = ColCount();
  FOrigRows = RowCount();
  FOriginalValues.clear();
  FOriginalValues.reserve(static_cast<size_t>(FOrigCols) * FOrigRows);
  for (int Col = 0; Col < FOrigCols; ++Col) {
    // Stored column after column: with 5 rows, the cell in column 2, row 3 is at 2 * 5 + 3 = 13.
    // SetDifferentValues and CellModified use the same formula with the registered row count.
    for (int Row = 0; Row < FOrigRows; ++Row) FOriginalValues.push_back(Cells(Col, Row));
  }
}

bool TveskGrid::CellModified(int ACol, int ARow) const {
  // Rows or columns added after registering have no registered text, so asking about them throws
  // as well.
  if (ACol < 0 || ARow < 0 || ACol >= FOrigCols || ARow >= FOrigRows) {
    throw EVeskGridException(kNotPreparedText);
  }
  return FOriginalValues[ACol * FOrigRows + ARow] != Cells(ACol, ARow);
}

void TveskGrid::SetReadOnlyColor(const QColor& Value) {
  FReadOnlyColor = Value;
  viewport()->update();
}

void TveskGrid::SetSelectionColor(const QColor& Value) {
  // Runs on every move of the selection; an unchanged colour returns here and spares a palette
  // change.
  if (palette().color(QPalette::Active, QPalette::Highlight) == Value) return;
  QPalette Palette = palette();
  for (const QPalette::ColorGroup Group : {QPalette::Active, QPalette::Inactive}) {
    Palette.setColor(Group, QPalette::Highlight, Value);
  }
  setPalette(Palette);
}

// An invalid cell can always be entered, so the user can reach it to correct it; a valid one only
// while no cell in the grid is invalid. Besides answering, it sets the tool tip and the selection
// colour, which FinishAction relies on.
bool TveskGrid::SelectCell(int ACol, int ARow) {
  // The fixed cells are never selected.
  if (ACol < 0 || ARow < 0 || ACol >= ColCount() || ARow >= RowCount() || IsFixedCell(ACol, ARow)) {
    return false;
  }
  QString ErrorStr;
  if (!IsCellValid(ACol, ARow, ErrorStr)) {
    setToolTip(ErrorStr);
    SetSelectionColor(ComponentVisualizer().ErrorColor());
    return true;
  }
  return NoInvalidCell();
}

// On failure the tool tip gives the reason for the first invalid cell found, which need not be the
// cell the user wanted to go to. On success the normal highlight colour returns and the tool tip
// is emptied.
bool TveskGrid::NoInvalidCell() {
  int InvalidCol = 0;
  int InvalidRow = 0;
  QString ErrorStr;
  if (FirstInvalidCell(InvalidCol, InvalidRow, ErrorStr)) {
    setToolTip(ErrorStr);
    SetSelectionColor(ComponentVisualizer().ErrorColor());
    return false;
  }
  SetSelectionColor(FOrgSelectionColor);
  setToolTip(QString());
  return true;
}

QItemSelection TveskGrid::WithoutFixedCells(const QItemSelection& Block) const {
  QItemSelection Cells;
  for (const QItemSelectionRange& Range : Block) {
    // With one fixed row and one fixed column, rows 0 to 3 and columns 0 to 2 become rows 1 to 3
    // and columns 1 to 2. A range lying wholly in fixed cells is left out.
    const int Top = std::max(Range.top(), FFixedRows);
    const int Left = std::max(Range.left(), FFixedCols);
    if (Top > Range.bottom() || Left > Range.right()) continue;
    Cells.select(model()->index(Top, Left), model()->index(Range.bottom(), Range.right()));
  }
  return Cells;
}

bool TveskGrid::SelectBlock(const QItemSelection& Block) {
  // Fixed cells lie above and left of the others: a block holds one
  // exactly when its top-left cell is one.
  for (const QItemSelectionRange& Range : Block) {
    if (IsFixedCell(Range.left(), Range.top())) return false;
  }
  return NoInvalidCell();
}

// The handler may change the text or refuse it; a refused text leaves the cell alone and adds no
// entry to Changes. The link's rules are not applied here, so an invalid text is stored and stays
// visible for correction.
void TveskGrid::StoreCellText(int ACol, int ARow, const QString& Value,
                              QList<TCellChange>& Changes) {
  QString Text = Value;
  bool Valid = true;
  if (OnCellValidate) OnCellValidate(ACol, ARow, Text, Valid);
  if (!Valid) return;
  // Read before the cell is written, so that the change holds both texts. An entry is added even
  // when the two are equal.
  const QString Old = Cells(ACol, ARow);
  SetBaseCell(ACol, ARow, Text);
  Changes.append(TCellChange{ACol, ARow, Old, Cells(ACol, ARow)});
  if (OnEditCellDone) OnEditCellDone(ACol, ARow);
}

void TveskGrid::FinishAction(TCellsAction Action, const QList<TCellChange>& Changes) {
  // The current cell's hint and selection colour follow its new text.
  if (currentColumn() >= 0 && currentRow() >= 0) SelectCell(currentColumn(), currentRow());
  // One signal covers the whole action, so a pasted block reaches the receivers as one change; if
  // every cell was refused, nothing is emitted.
  if (!Changes.isEmpty()) Q_EMIT CellsChanged(Action, Changes);
}

void TveskGrid::CommitCellText(int ACol, int ARow, const QString& Value) {
  QList<TCellChange> Changes;
  StoreCellText(ACol, ARow, Value, Changes);
  FinishAction(TCellsAction::caEdit, Changes);
}

// Fills the grid from the current cell to the right and down, one line per row and one
// tab-separated field per column; what reaches past the edge is dropped.
void TveskGrid::PasteText(const QString& Text) {
  const int StartCol = currentColumn();
  const int StartRow = currentRow();
  if (StartCol < 0 || StartRow < 0) return;
  QStringList Lines = Text.split(u'\n');
  // A final line break leaves an empty last piece: two lines that both end in a break split into
  // three. Without this the row below would be overwritten with an empty text.
  if (!Lines.isEmpty() && Lines.back().isEmpty()) Lines.removeLast();
  QList<TCellChange> Changes;
  for (int Line = 0; Line < Lines.size() && StartRow + Line < RowCount(); ++Line) {
    QString Fields = Lines[Line];
    // Lines that end in carriage return and line feed keep the carriage return after the split; it
    // would end up in the last field.
    if (Fields.endsWith(u'\r')) Fields.chop(1);
    const QStringList Values = Fields.split(u'\t');
    for (int Field = 0; Field < Values.size() && StartCol + Field < ColCount(); ++Field) {
      const int Col = StartCol + Field;
      const int Row = StartRow + Line;
      // The field is skipped together with its cell, so the following values stay in their
      // columns.
      if (!CanEditCell(Col, Row)) continue;
      QString Value = Values[Field];
      // A number that is valid goes in canonical form; any other text
      // goes as it is and is refused when the grid is checked.
      if (TveskGridEditLink* Link = GetCellEditLink(Col, Row)) {
        // Works on a copy, so the pasted text is kept unchanged when the link refuses it.
        QString Reformatted = Value;
        if (Link->Reformat(Reformatted)) Value = Reformatted;
      }
      // A pasted value is given to all objects of the cell, as a typed one
      // is: the cell no longer differs and counts as modified.
      if (FMultiEditMode) SetDifferentValues(Col, Row, false);
      StoreCellText(Col, Row, Value, Changes);
    }
  }
  FinishAction(TCellsAction::caPaste, Changes);
}

void TveskGrid::ClearSelectedCells() {
  QModelIndexList Selected = selectionModel()->selectedIndexes();
  // Row by row, left to right, as the cells read.
  std::sort(Selected.begin(), Selected.end(), [](const QModelIndex& A, const QModelIndex& B) {
    return A.row() != B.row() ? A.row() < B.row() : A.column() < B.column();
  });
  QList<TCellChange> Changes;
  for (const QModelIndex& Index : Selected) {
    const int Col = Index.column();
    const int Row = Index.row();
    if (!CanEditCell(Col, Row)) continue;
    const TveskGridEditLink* Link = GetCellEditLink(Col, Row);
    // Cleared for all objects of the cell, as a typed value is.
    if (FMultiEditMode) SetDifferentValues(Col, Row, false);
    // The link decides how an empty cell is written; a cell without a link gets empty text.
    StoreCellText(Col, Row, Link != nullptr ? Link->EmptyText() : QString(), Changes);
  }
  FinishAction(TCellsAction::caClear, Changes);
}

QString TveskGrid::SelectedText() const {
  const QModelIndexList Selected = selectionModel()->selectedIndexes();
  if (Selected.isEmpty()) return QString();
  // The limits start at opposite ends, so the first index sets all four and the others widen the
  // box.
  int Left = ColCount();
  int Right = -1;
  int Top = RowCount();
  int Bottom = -1;
  for (const QModelIndex& Index : Selected) {
    Left = std::min(Left, Index.column());
    Right = std::max(Right, Index.column());
    Top = std::min(Top, Index.row());
    Bottom = std::max(Bottom, Index.row());
  }
  QStringList Lines;
  for (int Row = Top; Row <= Bottom; ++Row) {
    QStringList Fields;
    for (int Col = Left; Col <= Right; ++Col) {
      // Unselected cells give an empty field, which keeps the columns lined up when pasting.
      // Differing cells do too, because their hidden text belongs to only some of the objects.
      const bool Shown =
          selectionModel()->isSelected(model()->index(Row, Col)) && !DifferentValues(Col, Row);
      Fields << (Shown ? Cells(Col, Row) : QString());
    }
    Lines << Fields.join(u'\t');
  }
  return Lines.join(u'\n');
}

void TveskGrid::CopySelectedCells() {
  const QString Text = SelectedText();
  // A selection of empty cells is copied as well and replaces the clipboard; with nothing selected
  // the clipboard keeps its content.
  if (!Text.isEmpty() || selectionModel()->hasSelection()) {
    QApplication::clipboard()->setText(Text);
  }
}

QColor TveskGrid::CellBackground(int ACol, int ARow) {
  // Tested first, so a cell that cannot be edited keeps the read-only colour even when its text is
  // invalid. Once any flag has been set, every valid editable cell gets the difference colour, not
  // just the differing ones.
  if (CanEditCell(ACol, ARow)) {
    if (!IsCellValid(ACol, ARow)) return ComponentVisualizer().ErrorColor();
    if (FDifCols == 0 && FDifRows == 0) return palette().color(QPalette::Active, QPalette::Base);
    return ComponentVisualizer().DifferenceColor();
  }
  return FReadOnlyColor;
}

QColor TveskGrid::CellTextColor(int ACol, int ARow) {
  if (DifferentValues(ACol, ARow)) {
    // The colour CellBackground gives a valid cell in the same state, so the text disappears into
    // it.
    return CanEditCell(ACol, ARow) ? ComponentVisualizer().DifferenceColor() : FReadOnlyColor;
  }
  return palette().color(QPalette::Active, QPalette::Text);
}

Qt::Alignment TveskGrid::CellAlignment(int ACol, int ARow) const {
  TAlignment Alignment = taLeftJustify;
  if (!IsFixedCell(ACol, ARow)) {
    TveskGridEditLink* Link = GetCellEditLink(ACol, ARow);
    // qobject_cast returns null for a null link, so a cell without a link falls through to left
    // alignment.
    if (auto* Double = qobject_cast<TveskGridDoubleEdit*>(Link)) {
      Alignment = Double->Alignment();
    } else if (auto* Integer = qobject_cast<TveskGridIntegerEdit*>(Link)) {
      Alignment = Integer->Alignment();
    }
  }
  return (Alignment == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

bool TveskGrid::edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) {
  // Only the current cell is edited: a refused move leaves the editor shut.
  if (!Index.isValid() || Index != currentIndex() || !CanEditCell(Index.column(), Index.row())) {
    return false;
  }
  return QTableWidget::edit(Index, Trigger, Event);
}

void TveskGrid::closeEditor(QWidget* Editor, QAbstractItemDelegate::EndEditHint Hint) {
  if (Hint != QAbstractItemDelegate::EditNextItem &&
      Hint != QAbstractItemDelegate::EditPreviousItem) {
    QTableWidget::closeEditor(Editor, Hint);
    return;
  }
  // The editor is closed without a move and the move is made here, because the selection model may
  // refuse it and the next editor may open only if it did not.
  QTableWidget::closeEditor(Editor, QAbstractItemDelegate::NoHint);
  const QModelIndex Next = moveCursor(
      Hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
  if (!Next.isValid()) return;
  selectionModel()->setCurrentIndex(Next, QItemSelectionModel::ClearAndSelect);
  // Both conditions count: a refused move leaves another cell current, and a cell that cannot be
  // edited is entered without an editor.
  if (currentIndex() == Next && CanEditCell(Next.column(), Next.row())) {
    QTableWidget::edit(Next, AllEditTriggers, nullptr);
  }
}

void TveskGrid::keyPressEvent(QKeyEvent* Event) {
  // While a cell editor is open these keys belong to its text and not to the selected cells.
  if (state() != EditingState) {
    if (Event->matches(QKeySequence::Paste)) {
      PasteText(QApplication::clipboard()->text());
      Event->accept();
      return;
    }
    if (Event->matches(QKeySequence::Copy)) {
      CopySelectedCells();
      Event->accept();
      return;
    }
    // The keypad flag is ignored so that the keypad's Delete clears too; with Shift, Ctrl or Alt
    // held the key goes to the base class.
    const Qt::KeyboardModifiers Modifiers = Event->modifiers() & ~Qt::KeypadModifier;
    if ((Event->key() == Qt::Key_Delete || Event->key() == Qt::Key_Backspace) &&
        Modifiers == Qt::NoModifier) {
      ClearSelectedCells();
      // Handled here so that the key does not reach the AnyKeyPressed trigger and open an editor.
      Event->accept();
      return;
    }
  }
  QTableWidget::keyPressEvent(Event);
}

void TveskGrid::FocusChanged(QWidget* Old, QWidget* Now) {
  // Leaving the grid means the focus goes from the grid or its cell editor
  // to a widget outside it; a popup opening or the window losing
  // activation (no focus widget) is not leaving.
  if (Old == nullptr || Now == nullptr || FDestroying) return;
  // isAncestorOf includes the cell editor, which lies inside the viewport.
  const bool WasInside = Old == this || isAncestorOf(Old);
  const bool IsInside = Now == this || isAncestorOf(Now);
  if (!WasInside || IsInside || Now->window()->windowType() == Qt::Popup) return;
  if (!IsValid() && ComponentValidator().ErrorKeepsFocus()) {
    // The focus has already moved when this signal arrives, so it can only be asked back, not
    // held.
    ComponentValidator().RequestFocusBack(this);
  }
}
