/*
 * Shows and edits the sound power and electrical power of each mode of a product entry, in two
 * grids with one row per mode and one column per wind speed. DisplayItem takes the entry and lets
 * SetGridProps fit both grids to its mode list. In the other direction, a finished cell goes
 * through CellDone and a new wind speed choice through the box's handler, and both end as commands
 * in FDocument.Apply. The document's change report then brings the entry back through DisplayItem.
 * CurrentItem is shared by both paths, and edits are ignored while it is null.
 */
#include "catalogue/ui/pages/product_info_form.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "catalogue/model/model_constants.h"
#include "catalogue/model/turbine_product_information.h"
#include "controls/number_text.h"
#include "controls/vesk_combo_box.h"
// vesk_grid_edit_link.h needs the complete TValidateEdit.
#include "controls/validate_edit.h"
#include "controls/vesk_grid.h"
#include "controls/vesk_grid_edit_link.h"

namespace {

// Input grids: title column, then one column per wind speed 1..25 m/s.
constexpr int kGridColumns = kWindSpeedCount + 1;
constexpr int kTitleColumnWidth = 112;  // px
constexpr int kSpeedColumnWidth = 48;   // px
constexpr int kTitlePadding = 12;       // px around a row title

// These values also serve as item indexes of ResultTypeBox: the index is stored as the input type,
// and DisplayItem sets it from the input type. The order in which the items are added must
// therefore match them.
constexpr int kInputAt10m = itAt10m;
constexpr int kInputAtHubHeight = itAtHubHeight;

// Any input type other than hub height gets the 10 m title, the same fallback that DisplayItem
// uses for the box.
QString SpeedTitle(int InputType) {
  return InputType == kInputAtHubHeight
             ? QCoreApplication::translate("TProductInfoForm", "V 水平轴 [m/s]")
             : QCoreApplication::translate("TProductInfoForm", "V10米 [m/s]");
}

void SetupGrid(TveskGrid* Grid) {
  Grid->SetColCount(kGridColumns);
  // The header and one mode row, until SetGridProps sets the count of the entry shown.
  Grid->SetRowCount(2);
  Grid->SetColWidths(0, kTitleColumnWidth);
  // The column number is the wind speed itself, so column 7 stands for 7 m/s. SetGridProps and
  // CellDone rely on this and use the column directly as the speed.
  for (int col = 1; col < kGridColumns; ++col) {
    Grid->SetColWidths(col, kSpeedColumnWidth);
    Grid->SetCells(col, 0, QString::number(col));
    if (QTableWidgetItem* item = Grid->item(0, col))
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  Grid->SetEditing(true);
  Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Column 0 and row 0 hold titles.
  Grid->OnCanEditCell = [](int Col, int Row) { return Col > 0 && Row > 0; };
}

// Column 0 keeps its width unless the row titles need more in the font of
// this platform.
int TitleWidth(const TveskGrid* Grid) {
  int width = kTitleColumnWidth;
  // The header row counts too, because its title changes with the wind speed choice.
  for (int row = 0; row < Grid->RowCount(); ++row)
    width =
        std::max(width, Grid->fontMetrics().horizontalAdvance(Grid->Cells(0, row)) + kTitlePadding);
  return width;
}

// One grid row per mode and the header row; the extra row's height leaves
// room for the horizontal scroll bar.
void FitHeight(TveskGrid* Grid) {
  // With three modes RowCount() is 4, so the grid gets five row heights plus the frame at top and
  // bottom. Its vertical scroll bar is off, so this must run again whenever the row count changes.
  Grid->setFixedHeight((Grid->RowCount() + 1) * Grid->DefaultRowHeight() + 2 * Grid->frameWidth());
}

}  // namespace

// The pointers do not own their widgets; Qt's parents do. The struct sits on the heap behind
// FControls, so the reference the callbacks capture keeps pointing to the same object while the
// page lives.
struct TProductInfoForm::TControls {
  TveskComboBox* ResultTypeBox = nullptr;
  TveskGrid* LwGrid = nullptr;
  TveskGrid* PowerGrid = nullptr;
  TveskGridDoubleEdit* LwEditor = nullptr;
  TveskGridIntegerEdit* PowerEditor = nullptr;
};

TProductInfoForm::TProductInfoForm(TCatalogueDocument& Document, QWidget* Parent)
    : QWidget(Parent), FDocument(Document), FControls(std::make_unique<TControls>()) {
  setObjectName(QStringLiteral("ProductInfoForm"));
  TControls& c = *FControls;

  auto* speedLabel = new QLabel(QCoreApplication::translate("TProductInfoForm", "风速"), this);
  c.ResultTypeBox = new TveskComboBox(this);
  c.ResultTypeBox->setObjectName(QStringLiteral("ResultTypeBox"));
  c.ResultTypeBox->addItem(QCoreApplication::translate("TProductInfoForm", "V10米"));
  c.ResultTypeBox->addItem(QCoreApplication::translate("TProductInfoForm", "V水平轴"));
  speedLabel->setBuddy(c.ResultTypeBox);

  // Created without a parent; the scroll area takes ownership when setWidget is called below.
  auto* content = new QWidget;
  c.LwGrid = new TveskGrid(content);
  c.LwGrid->setObjectName(QStringLiteral("LwGrid"));
  c.LwGrid->setAccessibleName(QCoreApplication::translate("TProductInfoForm", "Lw"));
  c.PowerGrid = new TveskGrid(content);
  c.PowerGrid->setObjectName(QStringLiteral("PowerGrid"));
  c.PowerGrid->setAccessibleName(QCoreApplication::translate("TProductInfoForm", "功率"));
  SetupGrid(c.LwGrid);
  SetupGrid(c.PowerGrid);

  c.LwEditor = new TveskGridDoubleEdit(c.LwGrid);
  const TValueRange& lw = CellRule(TEntryCell::ModeLw);
  c.LwEditor->SetMinValue(lw.Min);
  c.LwEditor->SetMaxValue(lw.Max);
  c.LwEditor->SetNumberOfDecimals(lw.Decimals);
  c.LwEditor->SetEmptyValue(lw.Empty);
  c.LwEditor->SetEmptyString(QStringLiteral("--"));
  // The rule's numbers are cast because the same rule type also serves the decimal editor, while
  // power is edited in whole numbers.
  const TValueRange& power = CellRule(TEntryCell::ModePower);
  c.PowerEditor = new TveskGridIntegerEdit(c.PowerGrid);
  c.PowerEditor->SetMinValue(static_cast<int>(power.Min));
  c.PowerEditor->SetMaxValue(static_cast<int>(power.Max));
  c.PowerEditor->SetEmptyValue(static_cast<int>(power.Empty));
  c.PowerEditor->SetEmptyString(QStringLiteral("--"));
  // One editor serves all value cells of its grid. Title cells get none.
  c.LwGrid->OnGetEditLink = [&c](int Col, int Row) -> TveskGridEditLink* {
    return Col > 0 && Row > 0 ? c.LwEditor : nullptr;
  };
  c.PowerGrid->OnGetEditLink = [&c](int Col, int Row) -> TveskGridEditLink* {
    return Col > 0 && Row > 0 ? c.PowerEditor : nullptr;
  };

  // The value goes into the entry when the edit of a cell is done, and the
  // hub-height values follow.
  for (TveskGrid* grid : {c.LwGrid, c.PowerGrid}) {
    // Captured by value, so that CellDone knows which grid the edit came from. Inside this loop
    // the name hides the range called lw above.
    const bool lw = grid == c.LwGrid;
    grid->OnEditCellDone = [this, lw](int Col, int Row) { CellDone(lw, Col, Row); };
  }

  auto* top = new QHBoxLayout;
  top->addWidget(speedLabel);
  top->addWidget(c.ResultTypeBox);
  top->addStretch(1);

  auto* grids = new QVBoxLayout(content);
  grids->setContentsMargins(0, 0, 0, 0);
  grids->addWidget(c.LwGrid);
  grids->addWidget(c.PowerGrid);
  grids->addStretch(1);
  // Six modes need more room than the page area has.
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  // Each grid scrolls sideways on its own, so the surrounding area only scrolls vertically.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(content);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(8, 8, 8, 8);
  page->addLayout(top);
  page->addWidget(scroll, 1);

  connect(c.ResultTypeBox, &TveskComboBox::Change, this, [this, &c] {
    // Without an entry the choice has nowhere to go. With one, every choice takes a visit of its
    // own from NewVisit.
    if (CurrentItem == nullptr) return;
    const int index = c.ResultTypeBox->currentIndex();
    FDocument.Apply(*CurrentItem, SetField(*CurrentItem, TEntryField::InputType, index),
                    FDocument.NewVisit());
  });
  // Sets the height for the two starting rows, before an entry has been shown.
  FitHeight(c.LwGrid);
  FitHeight(c.PowerGrid);
  ShowChangesOf(Document, this);
}

TProductInfoForm::~TProductInfoForm() {
  // Nothing the widgets report while they go is an edit: the page shows no
  // entry any more.
  CurrentItem = nullptr;
}

void TProductInfoForm::WriteSpeedTitle() {
  const QString title = SpeedTitle(CurrentItem != nullptr ? CurrentItem->InputType() : kInputAt10m);
  FControls->LwGrid->SetCells(0, 0, title);
  FControls->PowerGrid->SetCells(0, 0, title);
}

void TProductInfoForm::DisplayItem(TTurbineInfo* Item) {
  CurrentItem = dynamic_cast<TTurbineProductInformation*>(Item);
  // For null or an entry of another kind the grids keep their last contents, but edits no longer
  // have a target.
  if (CurrentItem == nullptr) return;
  // The title has to be in place before SetGridProps, which measures the title column to find its
  // width.
  WriteSpeedTitle();
  const int inputType = CurrentItem->InputType();
  FControls->ResultTypeBox->setCurrentIndex(inputType == kInputAtHubHeight ? kInputAtHubHeight
                                                                           : kInputAt10m);
  SetGridProps(*CurrentItem);
}

void TProductInfoForm::SetGridProps(TTurbineProductInformation& Item) {
  TControls& c = *FControls;
  // The mode list is the truth; a damaged file may store another count.
  const TModeInformationList& modes = Item.ModeInformationList();
  const int count = modes.Count();
  // Both grids get their rows before the loop writes into them: one per mode plus the header. With
  // no modes only the header remains.
  c.LwGrid->SetRowCount(count + 1);
  c.PowerGrid->SetRowCount(count + 1);
  // Modes are numbered from 0 in the titles while row 0 is the header, so mode 0 stands in row 1
  // and mode 2 in row 3.
  for (int mode = 0; mode < count; ++mode) {
    const int row = mode + 1;
    const QString number = QString::number(mode);
    c.LwGrid->SetCells(0, row,
                       QStringLiteral("Lw ") + QStringLiteral(" ") +
                           QCoreApplication::translate("TProductInfoForm", "模式") +
                           QStringLiteral(" ") + number + QStringLiteral(" ") +
                           QStringLiteral("[dB(A)]"));
    c.PowerGrid->SetCells(
        0, row,
        QCoreApplication::translate("TProductInfoForm", "功率") + QStringLiteral(" ") +
            QCoreApplication::translate("TProductInfoForm", "模式") + QStringLiteral(" ") + number +
            QStringLiteral(" ") + QStringLiteral("kW"));
    const TModeInfo& info = modes[mode];
    // The speed is both the grid column and the index into the mode's values, so no offset is
    // applied.
    for (int speed = kMinWindSpeed; speed <= kMaxWindSpeed; ++speed) {
      c.LwGrid->SetFloats(speed, row, info.Lw()[speed]);
      c.PowerGrid->SetInts(speed, row, info.Power()[speed]);
    }
  }
  // Both grids keep their wind-speed columns one above the other.
  const int titleWidth = std::max(TitleWidth(c.LwGrid), TitleWidth(c.PowerGrid));
  for (TveskGrid* grid : {c.LwGrid, c.PowerGrid}) {
    grid->SetColWidths(0, titleWidth);
    // Follows the row count set above, which may differ from that of the entry shown before.
    FitHeight(grid);
  }
}

// Turns a finished cell into a command for one value of one mode. Sound power is rounded to the
// editor's number of decimals, so the entry stores what the cell can show: with one decimal,
// 103.27 becomes 103.3. Power is read as an integer and only widened to double, because both kinds
// share SetModeValue.
void TProductInfoForm::CellDone(bool Lw, int Col, int Row) {
  if (CurrentItem == nullptr) return;
  TControls& c = *FControls;
  TveskGrid* grid = Lw ? c.LwGrid : c.PowerGrid;
  const int mode = Row - 1;
  // Leaves out the title cells and rows without a mode. Row 3 is mode 2, which needs a list of at
  // least three modes.
  if (Col < kMinWindSpeed || Col > kMaxWindSpeed || mode < 0 ||
      mode >= CurrentItem->ModeInformationList().Count())
    return;
  // An invalid text stays marked in the cell; the entry keeps its value.
  if (!grid->IsCellValid(Col, Row)) return;
  // Cells of one paste make one command.
  const double value = Lw ? RoundToDecimals(c.LwGrid->Floats(Col, Row), c.LwEditor->NumberOfDecimals())
                          : c.PowerGrid->Ints(Col, Row);
  // Col is passed as the wind speed, and the flag selects which of the mode's two value rows is
  // changed.
  FDocument.Apply(*CurrentItem,
                  SetModeValue(*CurrentItem, mode, Col, Lw ? TModeValue::Lw : TModeValue::Power,
                               value),
                  FDocument.TurnVisit());
}

// ShowChangesOf compares this pointer with the changed entry, so changes to other entries do not
// redraw the page. Null matches no entry.
const TTurbineInfo* TProductInfoForm::Shown() const {
  return CurrentItem;
}
